#include "platform/base/WeakSelf.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/TableView.h"

#include "platform/ui/Label.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

constexpr double kTitleHeaderHeight = 22;
constexpr double kGroupedSectionSpacing = 10;

} // namespace

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& table, IndexPath)
{
    return table.rowHeight();
}

double TableViewDelegate::tableViewHeightForHeaderInSection(TableView& table, int)
{
    return table.sectionHeaderHeight();
}

double TableViewDelegate::tableViewHeightForFooterInSection(TableView& table, int)
{
    return table.sectionFooterHeight();
}

TableView::TableView(const gfx::Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style)
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Grouped ? gfx::Color::white(0.94) : gfx::Color::whiteColor());
    if (style == TableViewStyle::Grouped)
        sectionFooterHeight_ = kGroupedSectionSpacing;
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_)
        addSubview(tableHeaderView_);
    if (loaded_) {
        computeLayout();
        tile();
    }
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_)
        addSubview(tableFooterView_);
    if (loaded_) {
        computeLayout();
        tile();
    }
}

void TableView::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        insertSubview(backgroundView_, 0);
    }
}

// ---- cells and reuse

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier)
{
    if (auto cell = reusePool_.dequeue(identifier, rowBeingMade_))
        return cell;
    auto nib = registeredNibs_.find(identifier);
    if (nib != registeredNibs_.end())
        return TableViewCell::cellWithNibName(nib->second, identifier);
    return nullptr;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, IndexPath)
{
    auto cell = dequeueReusableCell(identifier);
    if (!cell)
        throw std::logic_error("unable to dequeue a cell with identifier " + identifier +
                               " - must register a nib for the identifier");
    return cell;
}

void TableView::registerNib(const std::string& nibName, const std::string& identifier)
{
    registeredNibs_[identifier] = nibName;
}

std::size_t TableView::reusableCellCount() const { return reusePool_.count(); }

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell)
{
    if (deleteConfirmationCell_.lock() == cell)
        hideDeleteConfirmation();
    cell->removeFromSuperview();
    cell->setAlpha(1);
    reusePool_.enqueue(cell);
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath indexPath)
{
    auto ds = dataSource();
    rowBeingMade_ = indexPath;
    auto cell = ds ? ds->tableViewCellForRowAtIndexPath(*this, indexPath) : nullptr;
    rowBeingMade_.reset();
    if (!cell)
        throw std::logic_error("TableView: the data source must return a cell for row (" +
                               indexPath.description() + ")");
    cell->setFrame(rectForRowAtIndexPath(indexPath));
    // Cells go below headers and the table's own header and footer views.
    insertSubview(cell, backgroundView_ ? 1 : 0);
    cell->setSelected(selected_ == indexPath);
    return cell;
}

// ---- layout

void TableView::computeLayout()
{
    auto ds = dataSource();
    auto d = tableDelegate();
    const int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    sections_.assign(size_t(count), Section{});
    double y = tableHeaderView_ ? tableHeaderView_->bounds().height() : 0;
    if (tableHeaderView_)
        tableHeaderView_->setFrame({0, 0, bounds().width(), y});
    for (int s = 0; s < count; ++s) {
        Section& section = sections_[size_t(s)];
        section.top = y;
        double header = d ? d->tableViewHeightForHeaderInSection(*this, s) : sectionHeaderHeight_;
        if (header <= 0 && !ds->tableViewTitleForHeaderInSection(*this, s).empty())
            header = kTitleHeaderHeight;
        section.headerHeight = std::max(0.0, header);
        y += section.headerHeight;
        const int rows = std::max(0, ds->tableViewNumberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            const double h = d ? d->tableViewHeightForRowAtIndexPath(*this, IndexPath::forRow(r, s)) : rowHeight_;
            section.rowTops.push_back(y);
            section.rowHeights.push_back(std::max(0.0, h));
            y += section.rowHeights.back();
        }
        y += std::max(0.0, d ? d->tableViewHeightForFooterInSection(*this, s) : sectionFooterHeight_);
        section.bottom = y;
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame({0, y, bounds().width(), tableFooterView_->bounds().height()});
        y += tableFooterView_->bounds().height();
    }
    setContentSize({bounds().width(), y});
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(sections_[size_t(section)].rowTops.size());
}

gfx::Rect TableView::rectForRowAtIndexPath(IndexPath ip) const
{
    if (ip.row < 0 || ip.row >= numberOfRowsInSection(ip.section))
        return {};
    const Section& s = sections_[size_t(ip.section)];
    return {0, s.rowTops[size_t(ip.row)], bounds().width(), s.rowHeights[size_t(ip.row)]};
}

gfx::Rect TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section& s = sections_[size_t(section)];
    return {0, s.top, bounds().width(), s.headerHeight};
}

std::vector<IndexPath> TableView::rowsInRect(const gfx::Rect& rect) const
{
    std::vector<IndexPath> rows;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = sections_[size_t(s)];
        if (section.bottom <= rect.minY() || section.top >= rect.maxY())
            continue;
        // The first row whose bottom is below the top of the rectangle.
        auto it = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), rect.minY());
        size_t r = it == section.rowTops.begin() ? 0 : size_t(it - section.rowTops.begin()) - 1;
        for (; r < section.rowTops.size() && section.rowTops[r] < rect.maxY(); ++r)
            if (section.rowTops[r] + section.rowHeights[r] > rect.minY() && section.rowHeights[r] > 0)
                rows.push_back(IndexPath::forRow(int(r), s));
    }
    return rows;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(gfx::Point point) const
{
    for (const IndexPath& ip : rowsInRect({0, point.y, 1, 1e-9}))
        if (rectForRowAtIndexPath(ip).contains({0, point.y}))
            return ip;
    return std::nullopt;
}

void TableView::tile(const std::set<IndexPath>& slideIn)
{
    if (!loaded_)
        return;
    const auto wanted = rowsInRect(bounds());
    const std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
    recycleVisibleCellsExcept(visible_, wantedSet, [this](const auto& cell) { recycle(cell); });
    auto d = tableDelegate();
    for (const IndexPath& ip : wanted) {
        if (visible_.count(ip))
            continue;
        auto cell = makeCell(ip);
        visible_[ip] = cell;
        if (slideIn.count(ip)) {
            const gfx::Rect place = cell->frame();
            cell->setFrame(place.offsetBy(place.width(), 0));
            View::animate(kUpdateAnimationDuration, [cell, place] { cell->setFrame(place); });
        }
        if (d)
            d->tableViewWillDisplayCell(*this, *cell, ip);
    }
    placeHeaders();
}

std::shared_ptr<View> TableView::makeHeader(int section)
{
    if (auto d = tableDelegate())
        if (auto view = d->tableViewViewForHeaderInSection(*this, section))
            return view;
    auto ds = dataSource();
    const std::string title = ds ? ds->tableViewTitleForHeaderInSection(*this, section) : std::string();
    if (title.empty())
        return nullptr;
    auto label = Label::make();
    label->setText(title);
    label->setFont(gfx::Font::boldSystemFont(17));
    label->setBackgroundColor(gfx::Color::white(0.85));
    return label;
}

void TableView::placeHeaders()
{
    headers_.place(
        *this, numberOfSections(), bounds(), [this](int s) { return rectForHeaderInSection(s); },
        [this](int s) { return makeHeader(s); });
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const { return headers_.viewForSection(section); }

void TableView::reloadData()
{
    hideDeleteConfirmation();
    reusePool_.rememberRows(visible_);
    recycleAllVisibleCells(visible_, [this](const auto& cell) { recycle(cell); });
    headers_.removeAll();
    selected_.reset();
    computeLayout();
    loaded_ = true;
    tile();
    reusePool_.forgetRows();
}

void TableView::layoutSubviews()
{
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
    if (!loaded_) {
        if (dataSource())
            reloadData();
        return;
    }
    if (contentSize().width != bounds().width()) {
        computeLayout();
        for (auto& [ip, cell] : visible_)
            cell->setFrame(rectForRowAtIndexPath(ip));
    }
    tile();
}

void TableView::didScroll() { tile(); }

// ---- queries

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const
{
    return visibleCellAt(visible_, indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const
{
    return indexPathOfVisibleCell(visible_, cell);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const
{
    return visibleCellList(visible_);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> rows;
    for (const auto& [ip, cell] : visible_)
        rows.push_back(ip);
    return rows;
}

// ---- scrolling and selection

void TableView::scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated)
{
    const gfx::Rect rect = rectForRowAtIndexPath(indexPath);
    if (rect.isEmpty())
        return;
    const double height = bounds().height();
    gfx::Point target = contentOffset();
    switch (position) {
    case TableViewScrollPosition::Top: target.y = rect.minY(); break;
    case TableViewScrollPosition::Middle: target.y = rect.midY() - height / 2; break;
    case TableViewScrollPosition::Bottom: target.y = rect.maxY() - height; break;
    case TableViewScrollPosition::None: scrollRectToVisible(rect, animated); return;
    }
    setContentOffset(clampedOffset(target), animated);
}

void TableView::selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                                     TableViewScrollPosition position)
{
    if (selected_)
        if (auto cell = cellForRowAtIndexPath(*selected_))
            cell->setSelected(false, animated);
    selected_ = indexPath;
    if (!indexPath)
        return;
    if (auto cell = cellForRowAtIndexPath(*indexPath))
        cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(*indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated)
{
    if (selected_ != indexPath)
        return;
    selected_.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::didTapContent(gfx::Point point, const TouchSet&, const Event&)
{
    if (indexPathShowingDeleteConfirmation()) {
        hideDeleteConfirmation(); // a tap elsewhere closes the delete button
        return;
    }
    const auto ip = indexPathForRowAtPoint(point);
    if (!ip || !allowsSelection_)
        return;
    auto self = shared_from_this(); // the delegate may drop the table
    auto d = tableDelegate();
    if (selected_ && *selected_ != *ip) {
        const IndexPath old = *selected_;
        deselectRowAtIndexPath(old, false);
        if (d)
            d->tableViewDidDeselectRowAtIndexPath(*this, old);
    }
    selectRowAtIndexPath(ip, false);
    if (d)
        d->tableViewDidSelectRowAtIndexPath(*this, *ip);
}

// ---- swipe-to-delete

bool TableView::shouldHandleHorizontalSwipe(gfx::Point start, double dx)
{
    if (dx > 0) {
        if (!indexPathShowingDeleteConfirmation())
            return false;
        hideDeleteConfirmation();
        return true;
    }
    const auto ip = indexPathForRowAtPoint(start);
    auto ds = dataSource();
    if (!ip || !ds || !ds->tableViewCanEditRowAtIndexPath(*this, *ip))
        return false;
    auto d = tableDelegate();
    if (d && d->tableViewEditingStyleForRowAtIndexPath(*this, *ip) != TableViewCellEditingStyle::Delete)
        return false;
    auto cell = cellForRowAtIndexPath(*ip);
    if (!cell)
        return false;
    hideDeleteConfirmation();
    const std::string title = d ? d->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, *ip) : systemText(SystemText::Delete);
    auto weakTable = base::weakSelf(this);
    std::weak_ptr<TableViewCell> weakCell = cell;
    cell->showDeleteConfirmation(title, [weakTable, weakCell] {
        if (auto table = weakTable.lock())
            table->commitDelete(weakCell);
    });
    deleteConfirmationCell_ = cell;
    return true;
}

void TableView::commitDelete(const std::weak_ptr<TableViewCell>& weakCell)
{
    auto cell = weakCell.lock();
    if (!cell)
        return;
    const auto ip = indexPathForCell(*cell);
    endDeleteConfirmation(false);
    auto ds = dataSource();
    if (ip && ds)
        ds->tableViewCommitEditingStyle(*this, TableViewCellEditingStyle::Delete, *ip);
    if (auto d = tableDelegate())
        d->tableViewDidEndEditingRowAtIndexPath(*this, ip);
}

std::optional<IndexPath> TableView::indexPathShowingDeleteConfirmation() const
{
    auto cell = deleteConfirmationCell_.lock();
    if (!cell || !cell->isShowingDeleteConfirmation())
        return std::nullopt;
    return indexPathForCell(*cell);
}

void TableView::hideDeleteConfirmation() { endDeleteConfirmation(true); }

void TableView::endDeleteConfirmation(bool tell)
{
    auto cell = deleteConfirmationCell_.lock();
    deleteConfirmationCell_.reset();
    if (!cell)
        return;
    const bool wasShowing = cell->isShowingDeleteConfirmation();
    cell->hideDeleteConfirmation();
    if (!tell || !wasShowing)
        return;
    if (auto d = tableDelegate())
        d->tableViewDidEndEditingRowAtIndexPath(*this, indexPathForCell(*cell));
}

// ---- updates

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates()
{
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0)
        applyUpdate();
}

void TableView::noteUpdate(TableViewRowAnimation animation)
{
    pending_.animation = animation;
    if (updateDepth_ == 0)
        applyUpdate();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    pending_.changes.insertedRows.insert(indexPaths.begin(), indexPaths.end());
    noteUpdate(animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    pending_.changes.deletedRows.insert(indexPaths.begin(), indexPaths.end());
    noteUpdate(animation);
}

void TableView::insertSections(const std::set<int>& sections, TableViewRowAnimation animation)
{
    pending_.changes.insertedSections.insert(sections.begin(), sections.end());
    noteUpdate(animation);
}

void TableView::deleteSections(const std::set<int>& sections, TableViewRowAnimation animation)
{
    pending_.changes.deletedSections.insert(sections.begin(), sections.end());
    noteUpdate(animation);
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation)
{
    if (!loaded_)
        return;
    computeLayout();
    for (const IndexPath& ip : indexPaths) {
        auto it = visible_.find(ip);
        if (it == visible_.end())
            continue;
        auto cell = it->second;
        visible_.erase(it);
        recycle(cell);
    }
    for (auto& [ip, cell] : visible_)
        cell->setFrame(rectForRowAtIndexPath(ip));
    tile();
}

std::vector<int> TableView::rowCounts() const
{
    std::vector<int> counts;
    for (int s = 0; s < numberOfSections(); ++s)
        counts.push_back(numberOfRowsInSection(s));
    return counts;
}

void TableView::applyUpdate()
{
    PendingUpdate update = std::move(pending_);
    pending_ = PendingUpdate{};
    if (!loaded_) {
        reloadData();
        return;
    }
    if (!update.changes.any())
        return;
    const std::vector<int> oldCounts = rowCounts();
    hideDeleteConfirmation();
    computeLayout();
    const std::vector<int> newCounts = rowCounts();
    try {
        update.changes.checkCounts(oldCounts, newCounts);
    } catch (...) {
        reloadData(); // never leave cells on rows that no longer match the model
        throw;
    }

    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::vector<std::shared_ptr<TableViewCell>> removed;
    for (auto& [ip, cell] : visible_) {
        if (auto now = update.changes.mapIndexPath(ip))
            kept[*now] = cell;
        else
            removed.push_back(cell);
    }
    visible_ = std::move(kept);
    if (selected_)
        selected_ = update.changes.mapIndexPath(*selected_);
    headers_.removeAll();

    const auto animation = update.animation;
    const bool animate = animation != TableViewRowAnimation::None && View::areAnimationsEnabled();
    auto moveCells = [this, &removed, animation] {
        for (auto& [ip, cell] : visible_)
            cell->setFrame(rectForRowAtIndexPath(ip));
        for (auto& cell : removed) {
            const gfx::Rect f = cell->frame();
            if (animation == TableViewRowAnimation::Right)
                cell->setFrame(f.offsetBy(f.width(), 0));
            else if (animation == TableViewRowAnimation::Left || animation == TableViewRowAnimation::Automatic)
                cell->setFrame(f.offsetBy(-f.width(), 0));
            cell->setAlpha(0);
        }
    };
    if (!animate) {
        moveCells();
        for (auto& cell : removed)
            recycle(cell);
        tile();
        return;
    }
    auto weak = base::weakSelf(this);
    View::animate(kUpdateAnimationDuration, moveCells, [weak, removed](bool) {
        auto table = weak.lock();
        for (auto& cell : removed) {
            if (table)
                table->recycle(cell);
            else
                cell->removeFromSuperview();
        }
    });
    tile(update.changes.rowsBroughtIn(newCounts));
}

// ---- interface files

bool TableView::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<TableView> properties {
        {"rowHeight", nib::setter(&TableView::setRowHeight, nib::number)},
        {"sectionHeaderHeight", nib::setter(&TableView::setSectionHeaderHeight, nib::number)},
        {"sectionFooterHeight", nib::setter(&TableView::setSectionFooterHeight, nib::number)},
        {"allowsSelection", nib::setter(&TableView::setAllowsSelection, nib::boolean)},
        {"separatorColor", nib::setter(&TableView::setSeparatorColor, nib::color)},
        {"style", [](TableView& table, const Json& value, const std::string& name) {
             table.style_ = nib::string(value, name) == "grouped" ? TableViewStyle::Grouped : TableViewStyle::Plain;
             if (table.style_ == TableViewStyle::Grouped)
                 table.sectionFooterHeight_ = kGroupedSectionSpacing;
         }},
    };
    return properties.apply(*this, name, value) || ScrollView::setNibProperty(name, value);
}

} // namespace ui
