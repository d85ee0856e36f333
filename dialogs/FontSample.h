#pragma once

#include "platform/FontSpec.h"

#include <QLabel>

// A sample panel that shows a font with its colour and keeps it for the settings file.
class FontSample : public QLabel {
    Q_OBJECT
public:
    explicit FontSample(const QString& caption, QWidget* parent = nullptr);

    const platform::FontSpec& Spec() const { return spec_; }
    void setSpec(const platform::FontSpec& spec);

private:
    platform::FontSpec spec_;
};
