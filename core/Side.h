#pragma once

// The two panes of the main window. Everything that has a left and a right twin takes a Side.
enum class Side { Left = 0, Right = 1 };

inline constexpr Side other(Side s)
{
    return s == Side::Left ? Side::Right : Side::Left;
}
inline constexpr int sideIndex(Side s)
{
    return static_cast<int>(s);
}
inline constexpr Side bothSides[] = {Side::Left, Side::Right};
