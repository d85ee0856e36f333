/*
 * Handles how the two remote lists look and react: input routing, column widths, sorting,
 * summaries, find, the console and queue splitters, menu states and name filters.
 * setUpListPresentation installs a SideInputFilter on each side's widgets, which turns focus,
 * clicks, keys and drops into calls on the main window. The handlers share the active side, the
 * settings and the window actions, and the check marks of those actions decide which columns and
 * panes are shown. Summary updates are delayed through MultiTimer, so quick clicks and key presses
 * lead to one recount.
 */
#include "mainwindow/TForm1.h"
#include "mainwindow/TForm1Hosts.h"
#include "platform/gui/ColorPaint.h"

#include "core/listing/ColumnSizing.h"
#include "core/listing/ListSummary.h"
#include "core/listing/ListingSort.h"
#include "core/settings/NamePatternList.h"
#include "core/settings/Settings.h"
#include "mainwindow/DragOverAnswer.h"
#include "mainwindow/PaneSplitter.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/WindowActions.h"
#include "platform/ExceptionGuard.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

// How the panes present their lists: active side, columns, summaries, row colours, pane
// toggles, find.

// Routes focus, clicks and keys of a side's widgets to the main window's handlers.
class SideInputFilter : public QObject {
public:
    // The form is the QObject parent, so it deletes the filter and the form_ reference cannot
    // outlive it.
    SideInputFilter(TForm1& form, Side side) : QObject(&form), form_(form), side_(side) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const SidePane& p = form_.pane(side_);
        switch (event->type()) {
        // The event is still passed on to the widget after this, because the function returns
        // false for focus, clicks and keys. Handlers run inside platform::guarded, as Qt does not
        // support exceptions leaving an event handler.
        case QEvent::FocusIn: platform::guarded(&form_, [&] { form_.SetActiveSide(side_); }); break;
        case QEvent::MouseButtonRelease:
            // An item view receives mouse events on its viewport, while key events go to the view
            // itself; hence the different comparison in the key cases below.
            if (watched == p.list->viewport())
                platform::guarded(&form_, [&] { form_.ListClick(side_); });
            break;
        case QEvent::KeyPress:
            if (watched == p.list) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                platform::guarded(&form_, [&] {
                    form_.LvKeyDown();
                    if (key == Qt::Key_Return || key == Qt::Key_Enter)
                        side_ == Side::Left ? form_.LLvKeyPress() : form_.RlvKeyPress();
                });
            }
            break;
        case QEvent::KeyRelease:
            if (watched == p.list) {
                auto* key = static_cast<QKeyEvent*>(event);
                platform::guarded(&form_, [&] { form_.ListViewKeyUp(side_, key->key(), key->modifiers()); });
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            answerDragOver(&form_, drag, [&] { return form_.RemoteDragAccepted(side_, drag->source()); });
            // Returning true consumes the event, so the view's own drag handling cannot overrule
            // the answer just given.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QObject* source = drop->source();
            bool taken = false;
            platform::guarded(&form_, [&] {
                // A drop on the tree needs the position, because the folder under the pointer
                // matters there. Any other drop passes this side's list as the target, which is
                // how LvQueueDragDrop tells it from a drop on the queue.
                taken = watched == p.tree->viewport() ? form_.TreeDragDrop(side_, drop->position().toPoint(), source)
                                                      : form_.LvQueueDragDrop(form_.pane(side_).list, source);
            });
            answerDrop(drop, taken);
            return true;
        }
        default: break;
        }
        return false;
    }

private:
    TForm1& form_;
    Side side_;
};

namespace {}  // namespace

void TForm1::setUpListPresentation()
{
    for (Side s : bothSides) {
        listings_[sideIndex(s)] = new RemoteListing(*hosts_, s, this);
        // A side may have no client yet at this point; its listing is then created without being
        // attached.
        if (ftpClients_[sideIndex(s)])
            listings_[sideIndex(s)]->attach(ftpClients_[sideIndex(s)]);
    }
    setUpFolderTrees();
    // Hiding the console or the queue moves a splitter to its end; each pane may shrink to one
    // pixel there, whatever its contents would like.
    for (QWidget* w : {static_cast<QWidget*>(topSplit_), static_cast<QWidget*>(bottomSplit_),
                       static_cast<QWidget*>(queueArea_), static_cast<QWidget*>(consoleArea_)})
        w->setMinimumSize(1, 1);
    for (Side s : bothSides) {
        SidePane& p = pane(s);
        auto* filter = new SideInputFilter(*this, s);
        sideInputFilters_[sideIndex(s)] = filter;
        // Widgets and viewports both get the filter: focus and keys arrive at the widget, mouse
        // and drop events at the viewport.
        for (QWidget* w : {static_cast<QWidget*>(p.list), static_cast<QWidget*>(p.tree),
                           static_cast<QWidget*>(p.localList), static_cast<QWidget*>(p.summaryPanel)})
            w->installEventFilter(filter);
        p.list->viewport()->installEventFilter(filter);
        p.tree->viewport()->installEventFilter(filter);
        p.list->viewport()->setAcceptDrops(true);
        p.tree->viewport()->setAcceptDrops(true);
        // A panel takes no focus by default; with ClickFocus a click on it sends FocusIn to the
        // filter and so makes its side active.
        p.summaryPanel->setFocusPolicy(Qt::ClickFocus);
        p.list->header()->setSectionsClickable(true);
        platform::connectGuarded(p.list->header(), &QHeaderView::sectionClicked, this,
                                 [this, s](int column) { ListColumnClick(s, column); });
        platform::connectGuarded(p.list, &QAbstractItemView::doubleClicked, this,
                                 [this, s] { s == Side::Left ? LlvDblClick() : RlvDblClick(); });
        platform::connectGuarded(p.pathBox->lineEdit(), &QLineEdit::returnPressed, this,
                                 [this, s] { s == Side::Left ? LcbKeyPress() : rcbKeyPress(); });
        // The model is given a callback, not fixed colours, so the current settings are read
        // whenever it asks.
        p.list->rows()->setMarkColorSource([] {
            const Settings& st = settings();
            return RemoteListModel::MarkColors{st.skip, platform::toQColor(st.skipColor), platform::toQColor(st.fColor)};
        });
    }
}

bool TForm1::listingSideConnected(Side s) const
{
    // The login state the connection events keep; a lost connection clears it.
    return sides_[sideIndex(s)].LoggedIn;
}

// ---- Columns --------------------------------------------------------------------------------

void TForm1::AutoSizeColumns(RemoteListView* list)
{
    const Settings& s = settings();
    const WindowActions& a = windowActions();
    // Owner, group and attributes need both their setting and their check mark, while size and
    // date depend on the check mark alone.
    const ColumnVisibility shown{a.sizeColumn->isChecked(), a.dateColumn->isChecked(),
                                 s.owner && a.ownerColumn->isChecked(), s.group && a.groupColumn->isChecked(),
                                 s.attrib && a.attribColumn->isChecked()};
    const RemoteListModel* rows = list->rows();
    // With no row or a single one there is too little text to measure, so the list's width is
    // shared out among the shown columns instead.
    if (rows->count() < 2) {
        const std::array<int, 6> widths = shareOutColumnWidths(list->width(), shown);
        for (int c = 0; c < ListingColumn::Count; ++c)
            list->setShownWidth(c, widths[size_t(c)]);
        return;
    }
    // Measured as the list draws its texts; a long listing is sampled the way the header
    // samples rows when it sizes a column to its contents.
    const QFontMetrics metrics(list->font());
    ColumnMeasure widest;
    widest.sizeHeader = QFontMetrics(list->header()->font()).horizontalAdvance(QStringLiteral("Size"));
    const int n = rows->count();
    // Up to 3999 rows the step is 1 and every row is measured. With 10000 rows it is 5, so 2000
    // rows are measured and a longer text in a skipped row does not count.
    const int step = std::max(1, n / 2000);
    for (int i = 0; i < n; i += step) {
        const ListingItem& r = rows->item(i);
        widest.name = std::max(widest.name, metrics.horizontalAdvance(r.name));
        widest.size = std::max(widest.size, metrics.horizontalAdvance(r.sizeText()));
        widest.date = std::max(widest.date, metrics.horizontalAdvance(r.dateText()));
        widest.owner = std::max(widest.owner, metrics.horizontalAdvance(r.owner));
        widest.group = std::max(widest.group, metrics.horizontalAdvance(r.group));
    }
    const std::array<ColumnPlan, 6> plan = planColumnWidths(widest, shown);
    for (int c = 0; c < ListingColumn::Count; ++c) {
        // The plan decides column by column: keep the width, set a computed one, fit the contents
        // or fit the caption.
        switch (plan[size_t(c)].fit) {
        case ColumnFit::Keep: break;
        case ColumnFit::Width: list->setShownWidth(c, plan[size_t(c)].width); break;
        case ColumnFit::Contents:
            // The column must be visible again before it is fitted, or the new width would not
            // show.
            list->setColumnHidden(c, false);
            list->resizeColumnToContents(c);
            break;
        case ColumnFit::Header: list->setShownWidth(c, list->header()->sectionSizeHint(c)); break;
        }
    }
}

namespace {

// Shows or hides one column in both lists: hidden is width 0, shown is shownWidth (0: as it is).
void toggleColumn(TForm1& form, QAction* check, int column, int shownWidth, bool* setting)
{
    check->setChecked(!check->isChecked());
    // The setting has to follow the check mark before AutoSizeColumns runs below, because that
    // method shows owner, group and attributes only when both are on.
    if (setting)
        *setting = check->isChecked();
    for (Side s : bothSides) {
        RemoteListView* list = form.pane(s).list;
        if (!check->isChecked())
            list->setShownWidth(column, 0);
        else if (shownWidth > 0)
            list->setShownWidth(column, shownWidth);
        else
            list->setColumnHidden(column, false);
    }
    // Switching one column changes the room left for the others, so both lists are laid out again.
    form.AutoSizeColumns(form.pane(Side::Right).list);
    form.AutoSizeColumns(form.pane(Side::Left).list);
}

}  // namespace

void TForm1::Size1Click()
{
    toggleColumn(*this, windowActions().sizeColumn, ListingColumn::Size, 0, nullptr);
}

void TForm1::Date1Click()
{
    toggleColumn(*this, windowActions().dateColumn, ListingColumn::Date, 0, nullptr);
}

void TForm1::Owner1Click()
{
    // An explicit width of 50 is passed because switching the column off sets its width to 0;
    // merely unhiding it would not state a usable width.
    toggleColumn(*this, windowActions().ownerColumn, ListingColumn::Owner, 50, &settings().owner);
}

void TForm1::group1Click()
{
    toggleColumn(*this, windowActions().groupColumn, ListingColumn::Group, 50, &settings().group);
}

void TForm1::Attrib1Click()
{
    toggleColumn(*this, windowActions().attribColumn, ListingColumn::Attributes, 70, &settings().attrib);
}

// ---- Sorting --------------------------------------------------------------------------------

void TForm1::SortRemoteList(Side s)
{
    const Settings& st = settings();
    // The last argument is true when the directories setting is 0; column and direction come from
    // settings shared by both lists.
    pane(s).list->rows()->sortBy(st.autoSort, st.sort, st.directories == 0);
}

void TForm1::ListColumnClick(Side s, int column)
{
    Settings& st = settings();
    st.autoSort = column;  // for both lists, in memory only
    // There are toggles for columns 0 to 4 only, and the check keeps the index inside the array. A
    // click on a later column changes the sort column but keeps the last direction.
    if (column >= 0 && column < 5) {
        bool& toggle = side(s).sortToggle[size_t(column)];
        toggle = !toggle;
        // If the toggle was false, the first click makes it true and sort 1; the next click on
        // that column gives 0. Toggles are kept per side, although the resulting direction is
        // shared.
        st.sort = toggle ? 1 : 0;
    }
    // Only the clicked list is sorted now. The other one takes up the shared column and direction
    // the next time it is sorted.
    SortRemoteList(s);
}

// ---- Summary and the active side ------------------------------------------------------------

void TForm1::ShowListSummary(RemoteListView* list, QLabel* panel)
{
    const Side s = list == pane(Side::Left).list ? Side::Left : Side::Right;
    // The panel keeps its previous text when the side is not logged in or its list is empty.
    if (!listingSideConnected(s) || list->rows()->count() == 0)
        return;
    panel->setText(listSummaryText(list->rows()->items(), list->selectedRowNumbers()));
}

void TForm1::MultiTimerTimer()
{
    // Stopping the timer makes it act once; the next click or key press starts it again.
    MultiTimer()->stop();
    const SidePane& p = pane(ActiveSide());
    // The summary is for the list being worked in, so nothing is recounted if the focus has moved
    // elsewhere during the delay.
    if (p.list->hasFocus())
        ShowListSummary(p.list, p.summaryPanel);
}

void TForm1::ListClick(Side s)
{
    // The summary is left to the timer instead of being computed here, since counting a large
    // selection on every click would be slow.
    MultiTimer()->start();
    if (ActiveSide() != s)
        SetActiveSide(s);
}

void TForm1::LvKeyDown()
{
    MultiTimer()->start();
}

void TForm1::ListViewKeyUp(Side s, int key, Qt::KeyboardModifiers modifiers)
{
    RemoteListView* list = pane(s).list;
    if (key == Qt::Key_A && (modifiers & Qt::ControlModifier)) {
        list->selectAll();
        // Without rows the index would be -1, so scrolling to the last row is skipped for an empty
        // list.
        if (list->rows()->count() > 0)
            list->scrollTo(list->rows()->index(list->rows()->count() - 1, 0));
        return;
    }
    // Del deletes on the active side, and never while that side's connection is in use.
    const Side active = ActiveSide();
    if (key == Qt::Key_Delete && !LVdelete()->isVisible() && listingSideConnected(active) && !side(active).SideBusy)
        Delete1Click();
}

// ---- Find -----------------------------------------------------------------------------------

void TForm1::Find1Click()
{
    QString text = programState().FindText;
    if (platform::ui()->inputBox(this, QStringLiteral("Find"), QStringLiteral("Find what:"), text)) {
        // The text is stored only when the box is confirmed; a cancelled box leaves the old text
        // for Find Next.
        programState().FindText = text;
        FindInList(false);
    }
}

void TForm1::FindNext1Click()
{
    FindInList(true);
}

void TForm1::FindInList(bool continueSearch)
{
    const Side s = ActiveSide();
    RemoteListView* list = pane(s).list;
    // The position is kept per side and held by reference, so the assignments below are what the
    // next Find Next on this side starts from.
    int& position = side(s).FindPosition;
    const RemoteListModel* rows = list->rows();
    // A new search starts at the top, and so does one that has run past the end. With 10 rows and
    // a hit in row 9 the position becomes 10, which is above 9, so the next search begins at 0.
    if (!continueSearch || position > rows->count() - 1)
        position = 0;
    const int found = findRowContaining(rows->items(), programState().FindText, position);
    if (found < 0) {
        platform::ui()->messageBox(this, windowTitle(), QStringLiteral("Search not found!"), QMessageBox::Ok,
                                   QMessageBox::Information);
        return;
    }
    const QModelIndex index = rows->index(found, 0);
    list->scrollTo(index);
    // Select adds the found row to what is already selected. The current index is then moved with
    // NoUpdate, since otherwise that call could change the selection again.
    list->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // Stepping past the hit keeps Find Next from returning the same row.
    position = found + 1;
}

// ---- Console and queue panes ----------------------------------------------------------------

void TForm1::Status1Click()
{
    // Two splitters work together. BottomSplit divides queue and console: position 0 collapses the
    // queue, its full extent collapses the console. ClientSplit at its full extent hides that
    // whole lower area, which is done only when neither pane is wanted.
    QAction* status = windowActions().showStatus;
    const bool queueShown = windowActions().showQueue->isChecked();
    if (status->isChecked()) {
        status->setChecked(false);
        // The position must be saved before the collapse below overwrites it, as it is what
        // showing the console again restores.
        savedClientSplit_ = ClientSplit()->position();
        BottomSplit()->setPosition(BottomSplit()->extent());  // console collapsed
        if (!queueShown)
            ClientSplit()->setPosition(ClientSplit()->extent());
    } else {
        status->setChecked(true);
        // Zero means that no position has been saved yet.
        if (savedClientSplit_ == 0)
            savedClientSplit_ = 320;
        ClientSplit()->setPosition(savedClientSplit_);
        if (queueShown)
            BottomSplit()->setPosition(BottomSplit()->extent() / 2);
        else
            BottomSplit()->setPosition(0);  // the hidden queue stays collapsed
    }
}

void TForm1::Queue2Click()
{
    QAction* queue = windowActions().showQueue;
    const bool statusShown = windowActions().showStatus->isChecked();
    if (queue->isChecked()) {
        queue->setChecked(false);
        BottomSplit()->setPosition(0);  // queue collapsed
        // Taken before ClientSplit may collapse, so the saved value is a position with the lower
        // area open.
        savedClientSplit_ = ClientSplit()->position();
        if (!statusShown)
            ClientSplit()->setPosition(ClientSplit()->extent());
    } else {
        queue->setChecked(true);
        if (savedClientSplit_ == 0)
            savedClientSplit_ = ClientSplit()->height() / 7;
        ClientSplit()->setPosition(320);
        if (statusShown)
            BottomSplit()->setPosition(BottomSplit()->extent() / 2);
        else
            BottomSplit()->setPosition(BottomSplit()->extent());  // the hidden console stays collapsed
    }
}

// ---- Pop-up menus ---------------------------------------------------------------------------

void TForm1::PopUpPopup()
{
    const WindowActions& a = windowActions();
    auto enable = [](const std::vector<QAction*>& group, bool on) {
        for (QAction* action : group)
            action->setEnabled(on);
    };
    // All groups are switched off first, so the steps below only need to enable what currently
    // applies and nothing stays on from an earlier opening.
    for (const auto* group : {&a.needBothSidesFree, &a.needBothSides, &a.needActiveSide, &a.needSelection})
        enable(*group, false);
    const bool leftOpen = listingSideConnected(Side::Left), rightOpen = listingSideConnected(Side::Right);
    if (!side(Side::Left).SideBusy && !side(Side::Right).SideBusy && leftOpen && rightOpen)
        enable(a.needBothSidesFree, true);
    // This group needs both logins but, unlike the one before it, stays available while a side is
    // busy.
    if (leftOpen && rightOpen)
        enable(a.needBothSides, true);
    const Side s = ActiveSide();
    if (listingSideConnected(s) && !side(s).SideBusy) {
        enable(a.needActiveSide, true);
        const int row = pane(s).list->firstSelectedRow();
        // A current folder in the tree is enough for the selection commands, even when no list row
        // is selected.
        if (row >= 0 || pane(s).tree->currentItem())
            enable(a.needSelection, true);
        // This comes after the groups are enabled so that it has the last word: viewing is offered
        // for a file but not for a folder. Without a selected row there is no item to ask.
        if (row >= 0)
            a.viewFile->setEnabled(pane(s).list->rows()->item(row).kind == ListingKind::File);
    }
    // This stays last, because an earlier step may have enabled the delete command while the
    // delete list is showing.
    if (LVdelete()->isVisible())
        a.deleteRemote->setEnabled(false);
}

// ---- Skip list and favourites ---------------------------------------------------------------

const NamePatternList& TForm1::skipPatterns()
{
    if (!skipPatterns_)
        skipPatterns_ = std::make_unique<NamePatternList>();
    // The pattern object is kept between calls and reloaded only when the stored list differs,
    // because this runs for each name tested. The returned reference stays with the same object,
    // whose contents may change on a later call.
    if (skipPatterns_->patterns() != programState().SkipList)
        skipPatterns_->setPatterns(programState().SkipList);
    return *skipPatterns_;
}

const NamePatternList& TForm1::favoritePatterns()
{
    if (!favoritePatterns_)
        favoritePatterns_ = std::make_unique<NamePatternList>();
    // Compared on every call, so an edited favourites list takes effect without any notice to this
    // object.
    if (favoritePatterns_->patterns() != programState().FavoriteList)
        favoritePatterns_->setPatterns(programState().FavoriteList);
    return *favoritePatterns_;
}

bool TForm1::MatchesSkipList(const QString& name, int kind, const QString& sizeText, bool ignore)
{
    if (ignore)
        return false;
    const Settings& st = settings();
    // A size text without digits is an unknown size, never an empty file.
    QString digits;
    // Grouping marks are dropped, so "1,234" is read as 1234. The limit of 128 keeps out digits of
    // other scripts, which isDigit() also accepts.
    for (QChar c : sizeText)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    std::optional<qint64> size;
    if (!digits.isEmpty()) {
        bool ok = false;
        const qint64 value = digits.toLongLong(&ok);
        // A number too large for 64 bits fails to convert and leaves the size unknown, as if there
        // had been no digits.
        if (ok)
            size = value;
    }
    return skipPatterns().matchesSkip(name, kind, size, SkipRules{st.skip, st.skipListAppliesToDirs, st.skipNullFiles});
}

bool TForm1::MatchesFavoriteList(const QString& name)
{
    // The setting is tested first, so the patterns are neither loaded nor compared while
    // favourites are off.
    return settings().favorites && favoritePatterns().matchesFavorite(name);
}

void TForm1::SetActiveSide(Side s)
{
    // The new side is stored before UpdateCommandStates is called, so that anything asking for the
    // active side from there gets the new one.
    activeSide_ = s;
    for (Side each : bothSides) {
        QLabel* caption = pane(each).captionPanel;
        // palette() gives a read-only reference, so a copy is changed and set back. Both captions
        // are painted each time, which leaves exactly one in yellow.
        QPalette palette = caption->palette();
        palette.setColor(QPalette::Window, platform::toQColor(each == s ? clYellow : clBtnFace));
        caption->setPalette(palette);
    }
    UpdateCommandStates();
}
