#pragma once

#include "platform/FontSetting.h"

#include <QLabel>

// A sample panel that shows a font with its colour and keeps it for the settings file.
class FontSample : public QLabel {
    Q_OBJECT
public:
    explicit FontSample(const QString& caption, QWidget* parent = nullptr);

    const platform::FontSetting& fontSetting() const { return setting_; }
    void setFontSetting(const platform::FontSetting& setting);

private:
    platform::FontSetting setting_;
};
