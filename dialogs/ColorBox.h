#pragma once

#include "platform/Color.h"

#include <QComboBox>

// A drop-down of the standard colours, each shown with its swatch; a stored colour that is not
// among them is added as an entry of its own, so every value comes back as it was.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    TColor Selected() const;
    void setSelected(TColor color);

private:
    void addColor(TColor color);
};
