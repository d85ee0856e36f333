#include "mainwindow/StatusPanels.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("StatusBar3");
    setSizeGripEnabled(true);
    for (int i = 0; i < 2; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
        labels_[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        addWidget(labels_[i]);
    }
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName("Gauge1");
    gauge_->setTextVisible(true);
    addWidget(gauge_);
    setPanelWidth(0, 325);
    setPanelWidth(1, 325);
    setPanelWidth(2, 0);
    fixPanelHeights();
}

// A panel of fixed size takes a new text without laying out the window again: a queue run
// writes the panels for every file, and each new layout of the main window costs more than
// moving a small file.
void StatusPanels::fixPanelHeights()
{
    for (QLabel* label : labels_) {
        const QString text = label->text();
        label->setMinimumHeight(0);
        label->setMaximumHeight(QWIDGETSIZE_MAX);
        label->setText(QStringLiteral("Xg"));
        const int height = label->sizeHint().height();
        label->setText(text);
        label->setFixedHeight(height);
    }
}

void StatusPanels::changeEvent(QEvent* event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fixPanelHeights();
}

QWidget* StatusPanels::panelWidget(int panel) const
{
    if (panel == 2)
        return gauge_;
    return panel >= 0 && panel < 2 ? labels_[panel] : nullptr;
}

void StatusPanels::setPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < 2)
        labels_[panel]->setText(text);
}

QString StatusPanels::panelText(int panel) const
{
    return panel >= 0 && panel < 2 ? labels_[panel]->text() : QString();
}

void StatusPanels::setPanelWidth(int panel, int width)
{
    QWidget* w = panelWidget(panel);
    if (!w)
        return;
    // A negative width is stored as 0 and hides the panel.
    width = std::max(0, width);
    widths_[panel] = width;
    w->setFixedWidth(width);
    w->setVisible(width > 0);
}

int StatusPanels::panelWidth(int panel) const
{
    return panel >= 0 && panel < kPanelCount ? widths_[panel] : 0;
}
