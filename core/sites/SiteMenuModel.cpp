#include "core/sites/SiteMenuModel.h"

#include <algorithm>

namespace {

constexpr int kMaxColumns = 7;

}

SiteMenuModel SiteMenuModel::build(QStringList displayNames, int itemCount)
{
    std::stable_sort(displayNames.begin(), displayNames.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    SiteMenuModel model;
    model.columns.append(QList<Item>());
    int topLevel = 0;
    // Where each group sits, so its later sites join it whatever column it began in.
    QList<std::pair<int, qsizetype>> groupPlaces;
    for (const QString& name : displayNames) {
        if (name.isEmpty())
            continue;
        QString group;
        QString caption = name;
        if (name.startsWith(QLatin1Char('<'))) {
            const int close = name.indexOf(QLatin1Char('>'));
            if (close < 0)
                continue;
            group = name.mid(1, close - 1);
            caption = name.mid(close + 1).trimmed();
            if (caption.isEmpty() || group.isEmpty()) {
                group.clear();
                caption = name;
            }
        }
        Item site{caption, name, {}};
        if (!group.isEmpty()) {
            auto found = std::find_if(groupPlaces.begin(), groupPlaces.end(), [&](const auto& place) {
                return model.columns[place.first][place.second].caption.compare(group, Qt::CaseInsensitive) == 0;
            });
            if (found != groupPlaces.end()) {
                model.columns[found->first][found->second].children.append(site);
                continue;
            }
        }
        if (itemCount > 0 && topLevel > 0 && topLevel % itemCount == 0 && model.columns.size() < kMaxColumns)
            model.columns.append(QList<Item>());
        QList<Item>& column = model.columns.last();
        if (group.isEmpty()) {
            column.append(site);
        } else {
            column.append(Item{group, QString(), {site}});
            groupPlaces.append({int(model.columns.size() - 1), column.size() - 1});
        }
        ++topLevel;
    }
    if (model.columns.size() == 1 && model.columns.first().isEmpty())
        model.columns.clear();
    return model;
}
