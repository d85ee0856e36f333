#pragma once

#include "core/sites/SiteMenuModel.h"

#include <QString>
#include <functional>

class QMenu;

// Rebuilds the site items of the Connect drop-down. Its first two items ("Quick Connect" and a
// separator) stay; everything after them is replaced by the stored sites of the model, its
// columns one after the other with a separator between them. Captions show "&" as typed; a
// chosen item hands over the full stored site name.
class SiteMenuBuilder {
public:
    using Chosen = std::function<void(const QString& siteName)>;

    static constexpr int kFixedItems = 2;

    static void fill(QMenu& menu, const SiteMenuModel& model, const Chosen& chosen);
};
