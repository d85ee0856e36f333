#pragma once

#include <QPointer>
#include <QWidget>

// Disables a widget for a while without losing the keyboard focus to the next control: Qt
// hands a disabled widget's focus on (to the other side's path box, for a list), where keys
// meant for it would act on the other connection. The focus waits on the widget's parent and
// comes back when the widget is enabled again, unless the user went elsewhere meanwhile.
class DisabledKeepingFocus {
public:
    explicit DisabledKeepingFocus(QWidget* widget);
    ~DisabledKeepingFocus();  // enables the widget again
    DisabledKeepingFocus(const DisabledKeepingFocus&) = delete;
    DisabledKeepingFocus& operator=(const DisabledKeepingFocus&) = delete;

private:
    QPointer<QWidget> widget_;
    QPointer<QWidget> holder_;  // set while the widget had the focus
};
