#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Quick connect: a server typed in, a stored site or an earlier quick connection picked from
// the history. "Connect" leaves the address and the site options in QuickIP and QuickOptions
// for the main window, which reads them with the dialog's fields once it closed with OK.
class TfrmQuick : public QDialog {
    Q_OBJECT
public:
    explicit TfrmQuick(QWidget* owner);

    // The hand-off; empty at start, set only by Connect, kept from one use to the next.
    static inline QString QuickIP;
    static inline QString QuickOptions;

    QString iniPath;      // "Tarnwick.ini"
    QString historyPath;  // "History.dat"

    void FormShow();  // loads the sites and the history
    void LoadSites();
    void LoadHistory();
    void cbHostClick();
    void cbHistoryClick();
    void cAnonClick();
    void bConnectClick();
    void bCloseClick();
    void AddHistory();

    QComboBox *cbHistory, *cbHost;
    QLineEdit *tPort, *tUser, *tPass, *tDir;
    QCheckBox *cPasvList, *cAnon, *cFXP;
    QPushButton *bConnect, *bClose;

    QStringList QuickHistory;  // plain entries, in file order

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loaded_ = false;
};
