#pragma once

#include "platform/DataFolder.h"
#include "platform/IniFile.h"

#include <QStringList>

// Writes a name-pattern list file of the data folder with `entries` patterns; `shuffled` puts
// them out of order, as a list edited over the years stands.
inline void writePatternFile(const QString& file, const QString& section, int entries, bool shuffled = false)
{
    platform::IniFile ini(platform::dataFile(file));
    QStringList values;
    for (int i = 0; i < entries; ++i)
        values.append(QString("*pattern%1*").arg(shuffled ? (i * 7919) % entries : i));
    ini.writeList(section, values);
    ini.save();
}
