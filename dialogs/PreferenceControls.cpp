#include "dialogs/PreferenceControls.h"

#include "core/settings/Settings.h"
#include "dialogs/ColorBox.h"
#include "dialogs/FontSample.h"
#include "dialogs/TRadioGroup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <stdexcept>

const std::vector<PreferenceControl>& preferenceControls()
{
    using namespace settingsfile;
    static const std::vector<PreferenceControl> table = {
        // General
        {kMain, "Email", "Email"},
        {kMain, "Download Directory", "tFileDirectory"},
        {kMain, "File Viewer", "tFileViewer"},
        {kMain, "View", "cView"},
        {kMain, "Use Temp", "cTemp"},
        {kMain, "Log Name", "tname"},
        {kMain, "Logging", "cLog"},
        {kMain, "ConnectTimeout", "ConnectTimeout"},
        {kMain, "Status Size", "tBufferSize"},
        {kMain, "RetryDelay", "tRetryDelay"},
        {kMain, "RetryCount", "tRetryCount"},
        {kMain, "Anti-Idle", "cIdle"},
        {kMain, "Idle Time", "tidle"},
        // Options
        {kMain, "On DragDrop", "cDragDrop"},
        {kMain, "On Double Click", "cDoubleClick"},
        {kMain, "On Local Duplicate", "cLocalDupe"},
        {kMain, "Wait", "cWait"},
        {kMain, "Alt List", "cAltList"},
        {kMain, "Show214", "cNfo"},
        {kConfirm, "ExitEmptyQueue", "cEmptyQueue"},
        {kMain, "RestoreResume", "cRestoreResume"},
        {kMain, "CleanUp", "cCleanup"},
        {kMain, "List Method", "ListType"},
        {kMain, "List Custom Text", "tCustom"},
        // Skip list and favourites
        {kMain, "Skip", "cSkip"},
        {kMain, "Skip null files", "SkipNullFile"},
        {kMain, "Skip Empty Dirs", "SkipEmptyDir"},
        {kMain, "Skip List Applies to Dirs", "SkipListDir"},
        {kMain, "Show Skip", "cSkipRed"},
        {kMain, "SkipColor", "gSkip"},
        {kMain, "Favorites", "cFavorite"},
        {kMain, "FColor", "gfavorite"},
        // Sounds
        {kSounds, "Connect Sound", "bConnect"},
        {kSounds, "Connect Wav", "tSndConnect"},
        {kSounds, "Disconnect Sound", "bDisconnect"},
        {kSounds, "Disconnect Wav", "tSndDisconnect"},
        {kSounds, "Error Sound", "bError"},
        {kSounds, "Error Wav", "tSndError"},
        {kSounds, "Queue Sound", "bQueue"},
        {kSounds, "Queue Wav", "tSndQueue"},
        // Ident server and firewall
        {kMain, "Identd Server", "Identd"},
        {kMain, "Identd User", "IdentNick"},
        {kMain, "Identd Only", "cIdentOnly"},
        {kMain, "Proxy", "cProxy"},
        {kMain, "Proxy Host", "tProxyIP"},
        {kMain, "Proxy Port", "tProxyPort"},
        // Display
        {kMain, "AutoSort", "AutoSort"},
        {kMain, "Owner", "cOwner"},
        {kMain, "Group", "cGroup"},
        {kMain, "Attrib", "cAttrib"},
        {kMain, "Directories", "Directories"},
        {kMain, "Sort", "Sort"},
        {kMain, "Font", "pFont"},
        {kMain, "StatusFont", "pFont2"},
        {kMain, "Item Count", "tMenuCount"},
    };
    return table;
}

PreferenceValue settingValue(const Settings& settings, const PreferenceControl& row)
{
    // A linear search: section and name must both match, without regard to case, and the first
    // match wins.
    for (const settingsfile::Key& key : settingsfile::keys()) {
        if (QString::compare(key.section, row.section, Qt::CaseInsensitive) != 0
            || QString::compare(key.name, row.key, Qt::CaseInsensitive) != 0)
            continue;
        // The key's field is a variant of pointers to members of Settings, and the visit reads
        // whichever one it holds. A bool member becomes the bool alternative and a QString member
        // the text one, so the type of the result follows the declaration in Settings.
        return std::visit([&](auto member) { return PreferenceValue(settings.*member); }, key.field);
    }
    throw std::logic_error(std::string("no setting for the key ") + row.key);
}

PreferenceValue controlValue(const QWidget* control)
{
    if (auto* box = qobject_cast<const QCheckBox*>(control))
        return box->isChecked();
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        return spin->value();
    // Tested ahead of QComboBox: a ColorBox stands for its selected colour, and a match on the
    // general combo box would give a list position instead.
    if (auto* colors = qobject_cast<const ColorBox*>(control))
        return int(colors->Selected());
    if (auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentIndex();
    if (auto* group = qobject_cast<const TRadioGroup*>(control))
        return group->ItemIndex();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* sample = qobject_cast<const FontSample*>(control))
        return platform::FontToString(sample->fontSetting());
    throw std::logic_error("not a preferences control: " + control->objectName().toStdString());
}

// Expects the alternative that controlValue returns for the same kind of control; std::get throws
// std::bad_variant_access for any other, for instance an int offered to a check box. The kinds are
// tested in the same order as there.
void setControlValue(QWidget* control, const PreferenceValue& value)
{
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(std::get<bool>(value));
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(std::get<int>(value));
    else if (auto* colors = qobject_cast<ColorBox*>(control))
        colors->setSelected(TColor(std::get<int>(value)));
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(std::get<int>(value));
    else if (auto* group = qobject_cast<TRadioGroup*>(control))
        group->setItemIndex(std::get<int>(value));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(std::get<QString>(value));
    else if (auto* sample = qobject_cast<FontSample*>(control)) {
        // An empty text leaves the dialog's own font.
        const QString text = std::get<QString>(value);
        // Text that does not parse is passed over as well, so the sample keeps the font it has.
        if (const auto setting = platform::StringToFont(text); setting && !text.isEmpty())
            sample->setFontSetting(*setting);
    } else
        throw std::logic_error("not a preferences control: " + control->objectName().toStdString());
}
