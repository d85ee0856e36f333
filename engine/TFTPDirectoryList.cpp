#include "engine/TFTPDirectoryList.h"

void TFTPDirectoryList::ParseLine(const QByteArray& Line)
{
    Columns.assign(1, QByteArray());
    qsizetype i = 0;
    while (i < Line.size()) {
        char c = Line[i];
        if (c == ' ') {
            Columns.emplace_back();
            while (i < Line.size() && Line[i] == ' ')
                ++i;
            continue;
        }
        Columns.back() += c;
        ++i;
    }
    ColumnCount = int(Columns.size());
}

void TFTPDirectoryList::Clear()
{
    AttributeList.clear();
    NameList.clear();
    DateList.clear();
    SizeList.clear();
}

int vendorFromSystReply(const QByteArray& reply)
{
    static const struct {
        const char* text;
        int vendor;
    } kSystems[] = {
        {"UNIX", 2400}, {"NETWARE", 2416}, {"DOS", 2401},   {"VMS", 2406},
        {"MVS", 2408},  {"VM", 2402},      {"MACOS", 2404}, {"OS/400", 2414},
    };
    for (const auto& s : kSystems) {
        if (reply.contains(s.text))
            return s.vendor;
    }
    return 2410;
}
