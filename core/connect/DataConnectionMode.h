#pragma once

// How a side makes its data connections: the first digit of its site's options. The numbers are
// stored in the sites file, so they never change; any other number makes no data connection.
inline constexpr int dcmPort = 1;       // active: the engine listens and sends PORT
inline constexpr int dcmPassive = 2;    // passive: PASV
inline constexpr int dcmByAltList = 3;  // passive when "Alt List" is on, else active

inline constexpr bool isDataConnectionMode(int mode)
{
    return mode >= dcmPort && mode <= dcmByAltList;
}

inline constexpr bool passiveFor(int mode, bool altList)
{
    return mode == dcmPassive || (mode == dcmByAltList && altList);
}
