#pragma once

#include "core/Side.h"
#include "core/sites/SiteRecord.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The site manager: lists the stored sites, edits one at a time, stores, renames and deletes
// them, shows and resets their statistics, and hands a site to the main window to connect.
class TFrmSite : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSite(QWidget* owner);

    // What the window needs of the main window; set by whoever opens it.
    std::function<bool(Side)> isSideConnected = [](Side) { return false; };
    std::function<void(Side, const QString& siteName)> connectLater = [](Side, const QString&) {};
    // Picks a folder starting at the given one; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& start)> pickFolder;

    QString iniPath;    // "Tarnwick.ini"
    QString statsPath;  // "Stats.dat"

    void LoadSiteList();
    void LSiteClick();
    void LSiteDblClick();
    void bNewClick();
    void bSaveClick();
    void bDeleteClick();
    void bCloseClick();
    void bRenameClick();
    void PropertyChange();
    void cAnonymousClick();
    void bLpathClick();
    void PageControl1Change();
    void bResetClick();
    void bResetTotalClick();
    void ShowSiteStats();
    QString NotesToText();

    // The site as the boxes show it, password scrambled.
    SiteRecord siteFromBoxes() const;

    QListWidget* LSite;
    QPushButton *bNew, *bSave, *bDelete, *bClose;
    QTabWidget* PageControl1;
    QLineEdit *tSiteName, *tIP, *tPort, *tUser, *tPass, *tPath, *tLpath;
    QToolButton *bRename, *bLpath;
    QCheckBox *cAnonymous, *cFXPMethod, *cPasvList;
    QPlainTextEdit* Notes;
    QLabel *Lstat1, *Lstat2, *Lstat3, *Lstat4, *Lstat5, *Lstat6, *Lstat7, *Lstat8;
    QPushButton *bReset, *bResetTotal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGeneralPage(QWidget* page);
    void buildAdvancedPage(QWidget* page);
    void buildStatsPage(QWidget* page);
    void clearSiteBoxes();
    void maskPassword();
    QListWidgetItem* addToList(const QString& name);
    void removeFromList(const QString& name);
    bool refuse(int refusal, const QString& name);
    QString selectedSite() const;

    QString lastFolder_;
    bool fillingList_ = false;
};
