/*
 * Fills a WindowActions by looking menu commands up by object name through a function the caller
 * supplies. Two tables drive the work: one pairs a single pointer field with one name, the other
 * pairs a list field with several names. find() walks the first table, then the second, and
 * returns the struct by value. A name that yields no action ends in an exception, so the caller
 * gets a struct with every table row resolved or none at all.
 */
#include "mainwindow/WindowActions.h"

#include <stdexcept>

namespace {

// The pointer to member says which field a row fills, so one loop can serve fields with different
// names.
struct Named {
    QAction* WindowActions::*handle;
    const char* name;
};

// Each single QAction* field has its row here. A field added without one would stay nullptr, and
// find() would not notice.
const Named kNamed[] = {
    {&WindowActions::idleWhenDone, "Idle1"},
    {&WindowActions::disconnectWhenDone, "Disconnect1"},
    {&WindowActions::overwriteExisting, "OverWrite1"},
    {&WindowActions::skipExisting, "Skip1"},
    {&WindowActions::nonRecursiveDelete, "NonRecursive1"},
    {&WindowActions::recursiveDelete, "Recursive1"},
    {&WindowActions::exactMatch, "ExactMatch1"},
    {&WindowActions::partialMatch, "PartialMatch1"},
    {&WindowActions::antiIdle, "AntiIdle1"},
    {&WindowActions::skipList, "SkipListEnabled1"},
    {&WindowActions::autoRefreshSeparator, "N26"},
    {&WindowActions::autoRefresh, "AutoRefresh1"},
    {&WindowActions::dupeAfterRefresh, "DupeAfterRefresh1"},
    {&WindowActions::raceSeparator, "N31"},
    {&WindowActions::race, "Race1"},
    {&WindowActions::sizeColumn, "Size1"},
    {&WindowActions::dateColumn, "Date1"},
    {&WindowActions::ownerColumn, "Owner1"},
    {&WindowActions::groupColumn, "group1"},
    {&WindowActions::attribColumn, "Attrib1"},
    {&WindowActions::leftTree, "LeftTree1"},
    {&WindowActions::rightTree, "RightTree1"},
    {&WindowActions::treesSideBySide, "Vertical1"},
    {&WindowActions::treesStacked, "Horizontal1"},
    {&WindowActions::showStatus, "Status1"},
    {&WindowActions::showQueue, "Queue2"},
    {&WindowActions::lowerSideBySide, "VerticalLayout1"},
    {&WindowActions::lowerStacked, "HorizontalLayout1"},
    {&WindowActions::twoDayFilterMenu, "N2DayFilterDupes1"},
    {&WindowActions::cacheDirectories, "CacheDirectories1"},
    {&WindowActions::checkForUpdate, "Checkfornewerbeta1"},
    {&WindowActions::viewFile, "View1"},
    {&WindowActions::deleteRemote, "Delete1"},
    {&WindowActions::runQueue, "Transfer1"},
    {&WindowActions::editTarget, "ChangeTo1"},
    {&WindowActions::deleteEntry, "Delete2"},
    {&WindowActions::moveUp, "MoveUp1"},
    {&WindowActions::moveDown, "MoveDown1"},
    {&WindowActions::clearQueue, "ClearQueue1"},
    {&WindowActions::restore, "Restore1"},
};

struct NamedGroup {
    std::vector<QAction*> WindowActions::*group;
    std::vector<const char*> names;
};

// View1 and Delete1 stand in kNamed as well, so a state set on all of needActiveSide also reaches
// the commands held in viewFile and deleteRemote. Code that gives those two a narrower condition
// has to apply it after the group's.
const std::vector<NamedGroup>& groups()
{
    static const std::vector<NamedGroup> all = {
        {&WindowActions::needBothSidesFree, {"Transfer2", "Transfer3", "TransferAs1"}},
        {&WindowActions::needBothSides, {"Queue1", "Queue3"}},
        {&WindowActions::needActiveSide,
         {"View1", "Download1", "UploadFile1", "Delete1", "Delete3", "Rename1", "Rename2", "SavePath1",
          "ChangeDirectory1", "ChangeDirectory2", "CopyDirectory1", "MakeDirectory1", "MakeDirectory2", "Move1",
          "Move2", "Refresh1"}},
        {&WindowActions::needSelection, {"Attributes1", "chmod1", "LocalQueue1"}},
    };
    return all;
}

// Turns a null result into an exception that carries the name, so a misspelt or renamed command
// shows up during the lookup and not later as a null pointer in use.
QAction* found(const std::function<QAction*(const QString&)>& byName, const char* name)
{
    QAction* action = byName(QString::fromLatin1(name));
    if (!action)
        throw std::logic_error(std::string("the menus hold no command named ") + name);
    return action;
}

}

WindowActions WindowActions::find(const std::function<QAction*(const QString& name)>& byName)
{
    WindowActions actions;
    for (const Named& row : kNamed)
        actions.*row.handle = found(byName, row.name);
    for (const NamedGroup& row : groups())
        for (const char* name : row.names)
            (actions.*row.group).push_back(found(byName, name));
    return actions;
}
