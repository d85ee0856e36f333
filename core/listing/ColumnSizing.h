#pragma once

#include <array>

// Which columns of a remote list are shown (Owner, Group and Attrib need both their setting and
// their check mark).
struct ColumnVisibility {
    bool size = true;
    bool date = true;
    bool owner = true;
    bool group = true;
    bool attrib = false;
};

// Widths for a list with fewer than two rows: the list's width shared out over the shown
// columns (Attrib first with a fifth, then Group, Owner, Date, Size with a share of the columns
// still counted, the name taking the rest). A hidden column gets 0.
std::array<int, 6> shareOutColumnWidths(int listWidth, const ColumnVisibility& shown);

// For a list with rows: the widest texts measured over its rows, and the header width of "Size".
struct ColumnMeasure {
    int name = 0;
    int size = 0;
    int date = 0;
    int owner = 0;
    int group = 0;
    int sizeHeader = 0;
};

enum class ColumnFit { Keep, Width, Contents, Header };
struct ColumnPlan {
    ColumnFit fit = ColumnFit::Keep;
    int width = 0;
};

// How each column is sized from the measures: to a width, to its contents or to its header;
// hidden columns and Attrib keep their width.
std::array<ColumnPlan, 6> planColumnWidths(const ColumnMeasure& widest, const ColumnVisibility& shown);
