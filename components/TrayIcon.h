#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>


// The program's icon in the notification area: a picture with a tool tip, click events, a
// pop-up menu, and hiding the owner window to the tray and back. Where the desktop has no
// notification area, hiding minimises the owner instead, so the window can always come back.
class TTrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxToolTipChars = 62;

    explicit TTrayIcon(QWidget* owner);
    ~TTrayIcon() override;

    bool AutoRestore() const { return autoRestore_; }  // a left click restores a hidden owner
    void setAutoRestore(bool on) { autoRestore_ = on; }
    bool Enabled() const { return enabled_; }  // the icon is shown permanently
    void setEnabled(bool on);
    bool ShowDesigning() const { return showDesigning_; }  // kept for the form's settings; no design time here
    void setShowDesigning(bool on) { showDesigning_ = on; }
    QIcon Icon() const { return icon_; }
    void setIcon(const QIcon& icon);
    QString ToolTip() const { return toolTip_; }
    void setToolTip(const QString& text);  // cut to MaxToolTipChars characters
    QMenu* PopupMenu() const { return popupMenu_; }
    void setPopupMenu(QMenu* menu);

    void SetHiddenInTray(bool hidden);
    bool HiddenInTray() const { return hidden_; }
    bool Added() const { return tray_->isVisible(); }  // the icon is in the notification area

    // The notification-area icon itself (tests simulate clicks through its activated signal).
    QSystemTrayIcon* systemTrayIcon() const { return tray_; }

    // Whether the desktop has a notification area; tests replace the probe (empty: the real one).
    static bool Available();
    static void setAvailabilityProbe(std::function<bool()> probe);

signals:
    void OnClick();
    void OnDblClick();
    // Only when a pop-up menu is set; the menu itself is shown by the notification area.
    void OnRightClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void add();
    void remove();
    QIcon shownIcon() const;

    QPointer<QWidget> owner_;
    QSystemTrayIcon* tray_;
    QPointer<QMenu> popupMenu_;
    QIcon icon_;
    QString toolTip_;
    bool autoRestore_ = false;
    bool enabled_ = false;
    bool showDesigning_ = false;
    bool hidden_ = false;
};
