#pragma once

#include <QStatusBar>
#include <array>

class QLabel;
class QProgressBar;

// The main window's status bar "StatusBar3": panel 0 tells about the left side, panel 1 about
// the right side, panel 2 hosts the progress gauge "Gauge1". A panel of width 0 is not shown.
class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget* parent = nullptr);

    static constexpr int kPanelCount = 3;

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setPanelWidth(int panel, int width);
    int panelWidth(int panel) const;

    QProgressBar* gauge() const { return gauge_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* panelWidget(int panel) const;
    void fixPanelHeights();

    std::array<QLabel*, 2> labels_{};
    QProgressBar* gauge_ = nullptr;
    std::array<int, kPanelCount> widths_{};
};
