/*
 * Shows a data source's items as a scrolling grid while keeping cells just for the items in view.
 * reloadData asks for the counts, computeLayout turns them into one frame per item, and tile gives
 * a cell to each frame that meets the visible bounds. Scrolling and layout run tile again; cells
 * that leave go to reusePool_, from which dequeueReusableCell serves the data source. Taps and
 * index path queries use the same stored frames, so they describe the last computed layout. Until
 * the first reload sets loaded_, tile does nothing.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/NibLoader.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace ui {

CollectionView::CollectionView(const gfx::Rect& frame, CollectionViewFlowLayout layout)
    : ScrollView(frame), layout_(layout)
{
    setAlwaysBounceVertical(true);
}

// The delegate is stored twice: here under its own type for the selection calls, and in ScrollView
// for the scroll calls. Both have to be set together.
void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate)
{
    collectionDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void CollectionView::setLayout(const CollectionViewFlowLayout& layout)
{
    layout_ = layout;
    // Before the first load the layout is just stored, so several properties can be set in a row
    // without asking the data source for anything. Afterwards each change costs a full reload,
    // which also clears the selection.
    if (loaded_)
        reloadData();
}

void CollectionView::registerNib(const std::string& nibName, const std::string& identifier)
{
    // The names are captured by value because the factory runs later, each time a cell is wanted
    // and the pool has none.
    factories_[identifier] = [nibName, identifier] {
        auto cell = std::dynamic_pointer_cast<CollectionViewCell>(NibLoader::loadView(nibName));
        if (!cell)
            throw std::logic_error("Interface file \"" + nibName + "\" holds no collection view cell");
        // Set after loading, so the registered identifier wins over a reuseIdentifier given in the
        // file itself.
        cell->setReuseIdentifier(identifier);
        return cell;
    };
}

void CollectionView::registerClass(std::function<std::shared_ptr<CollectionViewCell>()> factory,
                                   const std::string& identifier)
{
    factories_[identifier] = [factory = std::move(factory), identifier] {
        auto cell = factory();
        // A null cell passes through here and through dequeueReusableCell; tile throws if the data
        // source then returns it.
        if (cell)
            cell->setReuseIdentifier(identifier);
        return cell;
    };
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        IndexPath indexPath)
{
    if (auto cell = reusePool_.dequeue(identifier, indexPath))
        return cell;
    auto factory = factories_.find(identifier);
    if (factory == factories_.end())
        throw std::logic_error("could not dequeue a view with identifier " + identifier +
                               " - must register a nib or a class for the identifier");
    return factory->second();
}

void CollectionView::registerNibForSupplementaryView(const std::string& nibName, const std::string& kind,
                                                     const std::string& identifier)
{
    // The kind is part of the key, so one identifier can stand for different files under different
    // kinds.
    supplementaryNibs_[kind + "/" + identifier] = nibName;
}

std::shared_ptr<View> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                       const std::string& identifier, IndexPath)
{
    auto it = supplementaryNibs_.find(kind + "/" + identifier);
    if (it == supplementaryNibs_.end())
        throw std::logic_error("could not dequeue a supplementary view of kind " + kind + " with identifier " +
                               identifier);
    // Supplementary views are not pooled: each call loads the interface file again, and the index
    // path is ignored.
    return NibLoader::loadView(it->second);
}

// Null takes the header away. A loaded collection has to reload because the header's height shifts
// the frames of every section below it.
void CollectionView::setHeaderView(std::shared_ptr<View> view)
{
    if (headerView_)
        headerView_->removeFromSuperview();
    headerView_ = std::move(view);
    if (headerView_)
        addSubview(headerView_);
    if (loaded_)
        reloadData();
}

// ---- layout

void CollectionView::computeLayout()
{
    auto ds = dataSource();
    // Negative counts are treated as 0. Without a data source there are no sections, so the loop
    // below never uses the null ds.
    const int sections = ds ? std::max(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
    frames_.assign(size_t(sections), {});
    headerFrames_.assign(size_t(sections), {});
    const double width = bounds().width();
    const auto& l = layout_;
    double y = 0;
    if (headerView_) {
        // The header is stretched to the full width but keeps its own height, and the first
        // section starts right beneath it.
        headerView_->setFrame({0, 0, width, headerView_->bounds().height()});
        y = headerView_->bounds().height();
    }
    const double available = width - l.sectionInset.left - l.sectionInset.right;
    // A row of n items has n - 1 gaps, so one extra gap is added to the width before dividing.
    // With 320 available, items 50 wide and a minimum gap of 10, 330 / 60 gives 5 per row; the gap
    // then grows to (320 - 250) / 4 = 17.5, and the fifth item ends exactly at 320. The lower
    // limit of 1 keeps an item wider than the view in a column of its own and keeps the divisions
    // by perRow valid.
    const int perRow = std::max(
        1, int(std::floor((available + l.minimumInteritemSpacing) / (l.itemSize.width + l.minimumInteritemSpacing))));
    // Rows are spread over the width as the flow layout does (evenly spaced).
    const double spacing =
        perRow > 1 ? std::max(l.minimumInteritemSpacing, (available - perRow * l.itemSize.width) / (perRow - 1)) : 0;
    for (int s = 0; s < sections; ++s) {
        headerFrames_[size_t(s)] = {0, y, width, l.headerReferenceSize.height};
        y += l.headerReferenceSize.height + l.sectionInset.top;
        const int items = std::max(0, ds->collectionViewNumberOfItemsInSection(*this, s));
        for (int i = 0; i < items; ++i) {
            const int row = i / perRow, column = i % perRow;
            frames_[size_t(s)].push_back({l.sectionInset.left + column * (l.itemSize.width + spacing),
                                          y + row * (l.itemSize.height + l.minimumLineSpacing), l.itemSize.width,
                                          l.itemSize.height});
        }
        // Rounds up so that a partly filled row counts: 7 items at 5 per row give (7 + 4) / 5 = 2
        // rows, which at height 50 and line spacing 10 take 110. An empty section has 0 rows, and
        // the max keeps its spacing from becoming -10; its insets and header height still count.
        const int rows = (items + perRow - 1) / perRow;
        y += rows * l.itemSize.height + std::max(0, rows - 1) * l.minimumLineSpacing + l.sectionInset.bottom;
    }
    // The content is as wide as the view was during this layout; layoutSubviews compares the two
    // widths to notice that rows must be wrapped again.
    setContentSize({width, y});
}

// Answers from the stored frames, not the data source, so the count stays in step with frames_
// when the data has changed but no new layout has run. A section out of range has 0 items.
int CollectionView::numberOfItemsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(frames_[size_t(section)].size());
}

// An index path outside the layout gives an empty rectangle; a bad section is caught too, since
// its item count is 0.
gfx::Rect CollectionView::frameForItemAtIndexPath(IndexPath ip) const
{
    if (ip.row < 0 || ip.row >= numberOfItemsInSection(ip.section))
        return {};
    return frames_[size_t(ip.section)][size_t(ip.row)];
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell)
{
    cell->removeFromSuperview();
    reusePool_.enqueue(cell);
}

std::size_t CollectionView::reusableCellCount() const { return reusePool_.count(); }

void CollectionView::tile()
{
    if (!loaded_)
        return;
    // Item frames are in content coordinates and are compared with bounds() directly, so this
    // relies on the bounds' origin following the scroll offset.
    const gfx::Rect visible = bounds();
    std::set<IndexPath> wanted;
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItemsInSection(s); ++i)
            if (frames_[size_t(s)][size_t(i)].intersects(visible))
                wanted.insert(IndexPath::forItem(i, s));
    // Cells that went out of view are recycled before new ones are requested, so the data source
    // can get them back in this same pass.
    recycleVisibleCellsExcept(visible_, wanted, [this](const auto& cell) { recycle(cell); });
    auto ds = dataSource();
    for (const IndexPath& ip : wanted) {
        // An item that already has a cell keeps it untouched; the data source is asked just for
        // items that came into view.
        if (visible_.count(ip) || !ds)
            continue;
        auto cell = ds->collectionViewCellForItemAtIndexPath(*this, ip);
        if (!cell)
            throw std::logic_error("the collection view's data source did not return a valid cell for " +
                                   ip.description());
        cell->setFrame(frameForItemAtIndexPath(ip));
        // Selection belongs to the index path, not to the cell, so it is applied whenever a cell
        // is placed; a reused cell may have served another item.
        cell->setSelected(selected_ == ip);
        // Index 0 puts the cell behind the subviews already there, so headers are not covered by
        // cells added later.
        insertSubview(cell, 0);
        visible_[ip] = cell;
    }
    // Without a data source no header shows.
    headers_.place(
        *this, numberOfSections(), visible,
        [this, &ds](int s) { return ds ? headerFrames_[size_t(s)] : gfx::Rect{}; },
        [this, &ds](int s) {
            return ds->collectionViewViewForSupplementaryElementOfKind(*this, kElementKindSectionHeader,
                                                                       IndexPath::forItem(0, s));
        });
}

void CollectionView::reloadData()
{
    // The pool is shown the old rows before the cells are recycled, while visible_ still pairs
    // index paths with cells. It forgets them once tile has requested the new cells, so the record
    // lasts for this reload alone.
    reusePool_.rememberRows(visible_);
    recycleAllVisibleCells(visible_, [this](const auto& cell) { recycle(cell); });
    headers_.removeAll();
    // After a reload the same index path may stand for another item, so the selection is dropped,
    // without telling the delegate.
    selected_.reset();
    computeLayout();
    // Has to be set before tile, which returns at once while it is false.
    loaded_ = true;
    tile();
    reusePool_.forgetRows();
}

void CollectionView::layoutSubviews()
{
    // The first layout pass with a data source does the first load, so callers need not call
    // reloadData themselves. Without a data source each pass ends here.
    if (!loaded_) {
        if (dataSource())
            reloadData();
        return;
    }
    // A new width can change the number of items per row, so the frames are computed again, but
    // the cells are moved rather than reloaded and the selection survives. If the data source now
    // reports fewer items, a cell without an item gets an empty frame and tile recycles it. A
    // change of height alone needs just tile.
    if (contentSize().width != bounds().width()) {
        computeLayout();
        for (auto& [ip, cell] : visible_)
            cell->setFrame(frameForItemAtIndexPath(ip));
    }
    tile();
}

void CollectionView::didScroll() { tile(); }

// ---- queries and selection

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath indexPath) const
{
    return visibleCellAt(visible_, indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const
{
    return indexPathOfVisibleCell(visible_, cell);
}

// Searches all items, in view or not. A point in a gap, an inset or a section header belongs to no
// item and gives nullopt.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(gfx::Point point) const
{
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItemsInSection(s); ++i)
            if (frames_[size_t(s)][size_t(i)].contains(point))
                return IndexPath::forItem(i, s);
    return std::nullopt;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const
{
    return visibleCellList(visible_);
}

void CollectionView::selectItemAtIndexPath(std::optional<IndexPath> indexPath, bool)
{
    if (selected_)
        if (auto cell = cellForItemAtIndexPath(*selected_))
            cell->setSelected(false);
    // Stored even when the item is out of view and has no cell; tile marks the cell when the item
    // scrolls in. The delegate is not told, and nullopt just clears the selection.
    selected_ = indexPath;
    if (indexPath)
        if (auto cell = cellForItemAtIndexPath(*indexPath))
            cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(IndexPath indexPath, bool)
{
    // Does nothing unless this very item is selected, so a stale index path cannot clear a newer
    // selection.
    if (selected_ != indexPath)
        return;
    selected_.reset();
    if (auto cell = cellForItemAtIndexPath(indexPath))
        cell->setSelected(false);
}

void CollectionView::didTapContent(gfx::Point point, const TouchSet&, const Event&)
{
    const auto ip = indexPathForItemAtPoint(point);
    if (!ip || !allowsSelection_)
        return;
    // Holds a reference for the whole call, since a delegate method may release the last other
    // owner of this view.
    auto self = shared_from_this();
    auto d = collectionDelegate();
    // The old item is deselected and reported before the new one is selected. Tapping the item
    // that is already selected skips this step but still reports a selection again.
    if (selected_ && *selected_ != *ip) {
        const IndexPath old = *selected_;
        deselectItemAtIndexPath(old, false);
        if (d)
            d->collectionViewDidDeselectItemAtIndexPath(*this, old);
    }
    selectItemAtIndexPath(ip, false);
    if (d)
        d->collectionViewDidSelectItemAtIndexPath(*this, *ip);
}

bool CollectionView::setNibProperty(const std::string& name, const Json& value)
{
    // Each entry copies the current layout, changes one field and passes the copy to setLayout, so
    // the properties can come in any order without undoing one another.
    static const NibProperties<CollectionView> properties {
        {"itemSize", [](CollectionView& view, const Json& value, const std::string& name) {
             const gfx::Point p = nib::point(value, name); // [width, height]
             auto layout = view.layout();
             layout.itemSize = {p.x, p.y};
             view.setLayout(layout);
         }},
        {"minimumInteritemSpacing", [](CollectionView& view, const Json& value, const std::string& name) {
             auto layout = view.layout();
             layout.minimumInteritemSpacing = nib::number(value, name);
             view.setLayout(layout);
         }},
        {"minimumLineSpacing", [](CollectionView& view, const Json& value, const std::string& name) {
             auto layout = view.layout();
             layout.minimumLineSpacing = nib::number(value, name);
             view.setLayout(layout);
         }},
        {"sectionInset", [](CollectionView& view, const Json& value, const std::string& name) {
             auto layout = view.layout();
             layout.sectionInset = nib::insets(value, name);
             view.setLayout(layout);
         }},
    };
    // Names not in the table go on to ScrollView, whose result tells whether the property was
    // known at all.
    return properties.apply(*this, name, value) || ScrollView::setNibProperty(name, value);
}

} // namespace ui
