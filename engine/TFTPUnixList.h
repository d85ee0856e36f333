#pragma once

#include "engine/TFTPDirectoryList.h"

// Unix listing lines: with more than 7 columns (n), the name is column n, the size n-4, the
// date columns n-3..n-1 joined by blanks, the attributes column 1. Shorter lines (the
// "total" line) add nothing.
class TFTPUnixList : public TFTPDirectoryList {
public:
    void ParseLine(const QByteArray& Line) override;
};
