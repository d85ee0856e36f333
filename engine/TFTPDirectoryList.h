#pragma once

#include <QByteArrayList>
#include <vector>

// Splits listing lines into columns and collects them in four lists. The base class only
// splits; TFTPUnixList sorts Unix "ls -l" lines into the lists.
class TFTPDirectoryList {
public:
    virtual ~TFTPDirectoryList() = default;

    QByteArrayList AttributeList, NameList, DateList, SizeList;
    std::vector<QByteArray> Columns;  // every column of the last line (1-based column n is Columns[n-1])
    int ColumnCount = 0;

    // A blank starts the next column and the blanks after it are skipped: a leading blank
    // gives an empty first column, trailing blanks an empty last one.
    virtual void ParseLine(const QByteArray& Line);
    void Clear();
};

// Vendor codes found with SYST.
int vendorFromSystReply(const QByteArray& reply);
