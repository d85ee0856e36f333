/*
 * Has the base class split the line, then adds one entry to each of the four lists, keeping their
 * indexes aligned.
 */
#include "engine/TFTPUnixList.h"

void TFTPUnixList::ParseLine(const QByteArray& Line)
{
    TFTPDirectoryList::ParseLine(Line);
    int n = ColumnCount;
    if (n <= 7)
        return;
    auto column = [this](int number) { return Columns[size_t(number - 1)]; };
    NameList.append(column(n));
    SizeList.append(column(n - 4));
    DateList.append(column(n - 3) + ' ' + column(n - 2) + ' ' + column(n - 1));
    AttributeList.append(column(1));
}
