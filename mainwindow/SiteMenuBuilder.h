#pragma once

#include "mainwindow/SiteMenuModel.h"

#include <QString>
#include <functional>

class QMenu;

// Fills a side's Connect drop-down: the fixed "Quick Connect" item and a separator, then the
// stored sites of the model, its columns one after the other with a separator between them.
// Captions show "&" as typed; a chosen item hands over the full stored site name.
class SiteMenuBuilder {
public:
    using Chosen = std::function<void(const QString& siteName)>;

    static void fill(QMenu& menu, const SiteMenuModel& model, const std::function<void()>& quickConnect,
                     const Chosen& chosen);
};
