#pragma once

#include <QString>
#include <variant>
#include <vector>

class QWidget;
struct Settings;

// Which control of the preferences dialog edits which key of "Tarnwick.ini". Keys that only
// the menus and the window geometry set are not among them.
struct PreferenceControl {
    const char* section;
    const char* key;
    const char* control;  // the control's object name
};
const std::vector<PreferenceControl>& preferenceControls();

// A key's value as the settings hold it and as a control shows it.
using PreferenceValue = std::variant<bool, int, QString>;

// The current value of a key from the settings (the key must be one of the settings' keys).
PreferenceValue settingValue(const Settings& settings, const PreferenceControl& row);
// A control's value: a check box gives a flag, a spin box its number, a colour box its colour,
// a list or radio group its index, an edit its text, a font sample its font text.
PreferenceValue controlValue(const QWidget* control);
void setControlValue(QWidget* control, const PreferenceValue& value);
