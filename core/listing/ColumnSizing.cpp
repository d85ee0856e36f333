/*
 * Computes sizes for six list columns, the name at index 0 and Attrib at 5, by sharing out a width
 * or by judging measured texts.
 */
#include "core/listing/ColumnSizing.h"

#include <cstddef>
#include <utility>

std::array<int, 6> shareOutColumnWidths(int w, const ColumnVisibility& shown)
{
    std::array<int, 6> widths{};
    int n = 6;
    if (shown.attrib)
        widths[5] = w / 5 - 1;
    else
        --n;
    const std::pair<int, bool> order[] = {{4, shown.group}, {3, shown.owner}, {2, shown.date}, {1, shown.size}};
    // Each hidden column lowers n before the next division, and the name keeps n at 1 or more.
    // With w = 600 and only date and size shown, n falls to 3: both get 199, the name 200.
    for (const auto& [column, isShown] : order) {
        if (isShown)
            widths[std::size_t(column)] = w / n - 1;
        else
            --n;
    }
    widths[0] = w / n;
    return widths;
}

std::array<ColumnPlan, 6> planColumnWidths(const ColumnMeasure& widest, const ColumnVisibility& shown)
{
    std::array<ColumnPlan, 6> plan{};
    // A widest name of 61 gives a width of 121; 62 switches to contents.
    plan[0] = widest.name > 61 ? ColumnPlan{ColumnFit::Contents, 0} : ColumnPlan{ColumnFit::Width, widest.name + 60};
    if (shown.size) {
        const int h = 4 * widest.sizeHeader;
        plan[1] = h < widest.size ? ColumnPlan{ColumnFit::Contents, 0} : ColumnPlan{ColumnFit::Width, h};
    }
    if (shown.date)
        plan[2] = widest.date > 80 ? ColumnPlan{ColumnFit::Contents, 0} : ColumnPlan{ColumnFit::Width, 91};
    if (shown.owner)
        plan[3] = {widest.owner > 50 ? ColumnFit::Contents : ColumnFit::Header, 0};
    if (shown.group)
        plan[4] = {widest.group > 50 ? ColumnFit::Contents : ColumnFit::Header, 0};
    return plan;
}
