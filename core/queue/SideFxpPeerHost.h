#pragma once

#include "core/Side.h"
#include "core/listing/ListingItem.h"
#include "platform/Color.h"

#include <QString>
#include <vector>

class TFtpClient;
struct SideState;

// What a side needs of the main window to act as a site-to-site peer: its connection, state,
// list and console, and a fresh listing of its folder.
class SideFxpPeerHost {
public:
    virtual ~SideFxpPeerHost() = default;

    virtual TFtpClient& ftpClient(Side side) = 0;
    virtual SideState& sideState(Side side) = 0;
    virtual const std::vector<ListingItem>& listedItems(Side side) = 0;  // the rows of the side's list
    virtual void relist(Side side) = 0;                                  // without the cache
    virtual void console(const QString& text, TColor color) = 0;
};
