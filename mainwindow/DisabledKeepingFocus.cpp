#include "mainwindow/DisabledKeepingFocus.h"

DisabledKeepingFocus::DisabledKeepingFocus(QWidget* widget) : widget_(widget)
{
    if (!widget)
        return;
    // The window's focus widget, not the application's: it counts while another program is
    // active too.
    QWidget* parent = widget->parentWidget();
    if (parent && widget->window()->focusWidget() == widget) {
        holder_ = parent;
        parent->setFocus(Qt::OtherFocusReason);
    }
    widget->setEnabled(false);
}

DisabledKeepingFocus::~DisabledKeepingFocus()
{
    if (!widget_)
        return;
    widget_->setEnabled(true);
    if (!holder_)
        return;
    QWidget* focus = widget_->window()->focusWidget();
    if (focus == holder_ || !focus)
        widget_->setFocus(Qt::OtherFocusReason);
}
