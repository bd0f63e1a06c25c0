/*
 * Lays out the item views of a data source in a scrolling grid of pages, each page holding rows
 * times columns slots. Geometry methods turn a position into a cell, a cell into a point, and the
 * scroll offset into the positions worth asking about. reloadData clears the grid and fills it
 * afresh, while tileViews, run on each scroll event, recycles what has left the view and requests
 * what has entered it. A placed item sits in visibleViews_ and a spare one in recycledViews_, from
 * which the data source may dequeue it. Items lose their touches when a scroll starts and regain
 * them when it ends.
 */
#include "Libraries/VSMScrollView.h"

#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kArrangeDuration = 0.5;

// Removes each entry equal to `item` and does nothing when there is none. The reference must not
// point into `list` itself, since std::remove shifts the elements while still comparing against
// it.
template <typename List, typename Item>
void eraseItem(List& list, const Item& item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

VSMScrollView::VSMScrollView() = default;

VSMScrollView::VSMScrollView(const gfx::Rect& frame) : ui::ScrollView(frame) {}

VSMScrollView::~VSMScrollView() = default;

// Held weakly, so somebody else must keep the data source alive. Setting it loads nothing; the
// items come with the next reloadData or tileViews.
void VSMScrollView::setAutocompleteScrollDelegate(std::weak_ptr<VSMScrollViewDelegate> dataSource)
{
    dataSource_ = std::move(dataSource);
}

// With one slot per page, the page count equals the item count. Recycling is off, so a reload
// requests every position at once and scrolling never sends an item back to the pool.
void VSMScrollView::setUpKeptPagesStrip(std::weak_ptr<VSMScrollViewDelegate> dataSource)
{
    setNumberOfVisibleColumns(1);
    setNumberOfVisibleRows(1);
    setPagingEnabled(true);
    setIsHorizontal(true);
    setScrollRecycling(false);
    setAutocompleteScrollDelegate(std::move(dataSource));
}

// ---- geometry

int VSMScrollView::calculateNumberOfPages() const
{
    if (rows_ <= 0 || columns_ <= 0)
        return 0;
    const int perPage = rows_ * columns_;
    // Rounds up so that a partly filled last page counts: 7 items in 2 rows of 3 give (7 + 5) / 6
    // = 2 pages.
    return (totalItems_ + perPage - 1) / perPage;
}

// Pages lie side by side when horizontal and below one another otherwise. With 2 rows of 3,
// position 7 is slot 1 of page 1: row 0, column 4 when horizontal, row 2, column 1 when vertical.
// Callers check first that rows and columns are positive, as both are divisors here.
VSMScrollView::Cell VSMScrollView::cellOfPosition(int position) const
{
    const int perPage = rows_ * columns_;
    const int page = position / perPage;
    const int i = position % perPage;
    if (isHorizontal_)
        return {i / columns_, page * columns_ + i % columns_};
    return {page * rows_ + i / columns_, position % columns_};
}

gfx::Point VSMScrollView::calculateOriginOfItemAtPosition(int position) const
{
    if (rows_ <= 0 || columns_ <= 0)
        return {};
    const Cell cell = cellOfPosition(position);
    const double w = frame().size.width, h = frame().size.height;
    const double x = cell.column * w / columns_;
    if (isHorizontal_ || isPagingEnabled())
        return {x, cell.row * h / rows_};
    // Only a vertical grid without paging takes its row height from the items; the other layouts
    // divide the frame's height by the rows.
    return {x, double(cell.row) * itemSizeHeight_};
}

gfx::Point VSMScrollView::calculateCenterOfItemAtPosition(int position) const
{
    if (rows_ <= 0 || columns_ <= 0)
        return {};
    const Cell cell = cellOfPosition(position);
    const double w = frame().size.width, h = frame().size.height;
    // Cut to a whole number: in a frame 320 wide with 3 columns, the first centre is 53, not
    // 53.33.
    const double x = std::trunc((cell.column + 0.5) * w / columns_);
    if (isHorizontal_ || isPagingEnabled())
        return {x, std::trunc((cell.row + 0.5) * h / rows_)};
    return {x, (cell.row + 0.5) * itemSizeHeight_};
}

bool VSMScrollView::shouldBeShowedItemAtPosition(int position) const
{
    if (rows_ <= 0 || columns_ <= 0)
        return false;
    const int pages = calculateNumberOfPages();
    const gfx::Point origin = calculateOriginOfItemAtPosition(position);
    if (isHorizontal_) {
        const double w = frame().size.width;
        // The offset is held between the first and the last page, so pulling the content past an
        // end does not make the items there count as gone.
        const double start = std::max(0.0, std::min(bounds().x(), pages * w - w));
        // Both comparisons are strict: an item that only touches the edge is out. At offset 0 in a
        // 320 wide page, an item starting at 320 is not shown.
        return origin.x < start + w && origin.x + w / columns_ > start;
    }
    const double h = frame().size.height;
    const double start = std::max(0.0, std::min(bounds().y(), pages * h - h));
    return origin.y < start + h && origin.y + h / rows_ > start;
}

// Narrows the positions to a range that callers then test one by one with
// shouldBeShowedItemAtPosition, so it may be too wide but must not be too narrow. Both ends are
// inclusive, and an empty grid gives {0, -1}, which their loops skip.
std::pair<int, int> VSMScrollView::candidatePositions() const
{
    const std::pair<int, int> all{0, totalItems_ - 1};
    if (!scrollRecycling_ || rows_ <= 0 || columns_ <= 0)
        return all;
    const int perPage = rows_ * columns_;
    const int pages = calculateNumberOfPages();
    const bool horizontal = isHorizontal_;
    const double extent = horizontal ? frame().size.width : frame().size.height;
    if (extent <= 0)
        return all;
    const double offset = horizontal ? bounds().x() : bounds().y();
    const double start = std::max(0.0, std::min(offset, pages * extent - extent));
    long first = 0, last = 0;
    if (horizontal || isPagingEnabled()) {
        // Items of a page lie within that page's extent along the axis.
        const long firstPage = long(std::floor(start / extent));
        // Resting exactly on page 1 of a 320 wide strip gives (320 + 320) / 320 = 2, so page 2 is
        // a candidate too; the strict visibility test drops it.
        const long lastPage = long(std::floor((start + extent) / extent));
        first = firstPage * perPage;
        last = (lastPage + 1) * perPage - 1;
    } else {
        if (itemSizeHeight_ <= 0)
            return all;
        // Rows of itemSizeHeight, each reaching extent / rows down.
        const double reach = extent / rows_;
        // One spare row is added at each end against rounding. With start 100, extent 400, 4 rows
        // and item height 50, reach is 100 and the rows run from -1 to 11; the negative one is
        // raised to 0 below.
        const long firstRow = long(std::floor((start - reach) / itemSizeHeight_)) - 1;
        const long lastRow = long(std::ceil((start + extent) / itemSizeHeight_)) + 1;
        first = std::max(0L, firstRow) * columns_;
        last = (lastRow + 1) * columns_ - 1;
    }
    // Clamped while still long, before narrowing to int. A `first` beyond the items becomes
    // totalItems_, which is above `last`, so the loops run zero times.
    return {int(std::clamp(first, 0L, long(totalItems_))), int(std::min(last, long(totalItems_) - 1))};
}

std::shared_ptr<VSMItemScrollView> VSMScrollView::isDisplayingViewWithPosition(int position) const
{
    for (const auto& item : visibleViews_)
        if (item->positionInScroll() == position)
            return item;
    return nullptr;
}

gfx::Size VSMScrollView::contentSizeForPages() const
{
    const int pages = calculateNumberOfPages();
    const double w = frame().size.width, h = frame().size.height;
    if (isHorizontal_)
        return {pages * w + scrollOffset_, h};
    if (isPagingEnabled())
        return {w, pages * h + scrollOffset_};
    // Counts whole pages, including empty slots: 7 items in 2 rows of 3 at height 50 give 2 * 2 *
    // 50 = 200, though only three rows are filled. scrollOffset_ is extra length past the last
    // page.
    return {w, double(itemSizeHeight_) * rows_ * pages + scrollOffset_};
}

// ---- reloading and tiling

void VSMScrollView::reloadData()
{
    auto self = shared_from_this(); // the data source may drop us
    const int pagesBefore = calculateNumberOfPages();
    // Done before the data source is asked for views, so that it can dequeue the items just taken
    // off.
    moveAllVisibleToRecycled();

    if (auto dataSource = dataSource_.lock()) {
        totalItems_ = std::max(0, dataSource->getNumberOfItemsInDragAndDropScroll(*this));
        // Fewer pages: the strip glides back to the start, begun before the
        // content shrinks so the scroll view does not cut it short.
        if (calculateNumberOfPages() < pagesBefore)
            setContentOffset({0, 0}, true);
        const auto [first, last] = candidatePositions();
        for (int position = first; position <= last; ++position) {
            if (scrollRecycling_ && !shouldBeShowedItemAtPosition(position))
                continue;
            auto item = dataSource->getViewForScroll(*this, position);
            if (!item)
                continue;
            // The first item supplied fixes the row height when none was set. This has to precede
            // placeItem, whose centre depends on it in a vertical grid without paging; the
            // fraction is dropped.
            if (itemSizeHeight_ == 0)
                itemSizeHeight_ = int(item->frame().size.height);
            placeItem(item, position);
        }
        if (rows_ != 0 && columns_ != 0)
            reordenateViewAnimated(false);
    }

    if (!areItemsEnabled_)
        enableItems();
}

// The caller makes sure the position is free and the item is not yet in visibleViews_, because it
// is appended without a check.
void VSMScrollView::placeItem(const std::shared_ptr<VSMItemScrollView>& item, int position)
{
    // A data source that hands back a recycled item without dequeuing it
    // must not leave it in both lists.
    eraseItem(recycledViews_, item);
    item->setCenter(calculateCenterOfItemAtPosition(position));
    item->setPositionInScroll(position);
    visibleViews_.push_back(item);
    addSubview(item);
}

void VSMScrollView::tileViews()
{
    auto self = shared_from_this();
    if (scrollRecycling_ && totalItems_ > 0) {
        // Iterate a copy: the data source hears each recycling and may call
        // back into the grid.
        const ItemList placed = visibleViews_;
        ItemList leaving;
        for (const auto& item : placed)
            if (!shouldBeShowedItemAtPosition(item->positionInScroll()))
                leaving.push_back(item);
        for (const auto& item : leaving)
            sendViewToRecycled(item);
        // Taken out one by one by identity, since the callbacks above may have changed
        // visibleViews_ since the copy was made.
        for (const auto& item : leaving)
            eraseItem(visibleViews_, item);
    }

    auto dataSource = dataSource_.lock();
    if (!dataSource)
        return;
    const auto [first, last] = candidatePositions();
    for (int position = first; position <= last; ++position) {
        if (scrollRecycling_ && !shouldBeShowedItemAtPosition(position))
            continue;
        // Items still in place are kept; without this test every scroll event would add a second
        // view for the same position.
        if (isDisplayingViewWithPosition(position))
            continue;
        auto item = dataSource->getViewForScroll(*this, position);
        if (!item)
            continue;
        if (doNoAnimate_)
            ui::View::commitAnimations();
        placeItem(item, position);
    }
}

// Takes the first match, the one recycled longest ago, and an empty identifier matches any item.
// The item is then in neither list until placeItem puts it in the grid.
std::shared_ptr<VSMItemScrollView> VSMScrollView::dequeueRecycledViewWithReuseIdentifier(const std::string& identifier)
{
    auto it = std::find_if(recycledViews_.begin(), recycledViews_.end(), [&](const auto& item) {
        return identifier.empty() || item->reuseIdentifier() == identifier;
    });
    if (it == recycledViews_.end())
        return nullptr;
    auto item = *it;
    recycledViews_.erase(it);
    return item;
}

void VSMScrollView::sendViewToRecycled(const std::shared_ptr<VSMItemScrollView>& item)
{
    // The data source hears of it while the item is still in its superview and not yet in the
    // pool, so it cannot dequeue this item during the call. Removal from visibleViews_ is left to
    // the caller.
    if (auto dataSource = dataSource_.lock())
        dataSource->scrollView(*this, item);
    recycledViews_.push_back(item);
    item->removeFromSuperview();
}

void VSMScrollView::moveAllVisibleToRecycled()
{
    // Emptied before the callbacks, so a data source that calls back finds no visible items. The
    // explicit clear is needed because a moved-from list has unspecified contents.
    const ItemList placed = std::move(visibleViews_);
    visibleViews_.clear();
    for (const auto& item : placed)
        sendViewToRecycled(item);
}

// ---- arranging

void VSMScrollView::moveItemsToCentres()
{
    for (const auto& item : visibleViews_)
        item->setCenter(calculateCenterOfItemAtPosition(item->positionInScroll()));
}

// Without `animated` the items still glide if setOriginOfViewsInReload was called: they are first
// gathered at that point without animation, then sent to their centres. With `animated` they start
// from where they are. The content size is refreshed in each case.
void VSMScrollView::reordenateViewAnimated(bool animated)
{
    if (animated) {
        ui::View::animate(kArrangeDuration, [this] { moveItemsToCentres(); });
    } else if (shouldChangeOriginOfViews_) {
        ui::View::performWithoutAnimation([this] {
            for (const auto& item : visibleViews_)
                item->setCenter(originOfItemsAnimation_);
        });
        ui::View::animate(kArrangeDuration, [this] { moveItemsToCentres(); });
    } else {
        moveItemsToCentres();
    }
    setContentSize(contentSizeForPages());
}

// Takes effect at the next unanimated arrangement, such as the one in reloadData. That arrangement
// reads the flag without clearing it, so later ones start from this point as well.
void VSMScrollView::setOriginOfViewsInReload(gfx::Point origin)
{
    originOfItemsAnimation_ = origin;
    shouldChangeOriginOfViews_ = true;
}

void VSMScrollView::setScrollOffset(double offset)
{
    scrollOffset_ = offset;
    setContentSize(contentSizeForPages());
}

void VSMScrollView::setPagingEnabled(bool on)
{
    // Happens for `on` false too, so a grid of several rows must set its row count after this
    // call.
    rows_ = 1;
    ui::ScrollView::setPagingEnabled(on);
}

void VSMScrollView::putItemInside(const std::shared_ptr<ui::View>& view)
{
    view->removeFromSuperview();
    addSubview(view);
    // Uses the count before it is raised: with 5 items at positions 0 to 4, the view goes to slot
    // 5. It is not entered in visibleViews_, so arranging and recycling leave it alone.
    view->setCenter(calculateCenterOfItemAtPosition(totalItems_));
    ++totalItems_;
}

// ---- touches of the items

void VSMScrollView::disableItems()
{
    areItemsEnabled_ = false;
    for (const auto& item : visibleViews_) {
        // One flag serves the whole grid: a single visible item that accepts touches is enough for
        // enableItems to turn them on for all items. It must be read before the next statement
        // switches the item off.
        if (item->isUserInteractionEnabled())
            enableInteractionInSubviews_ = true;
        item->setUserInteractionEnabled(false);
        item->setIsScrolling(true);
    }
    for (const auto& item : recycledViews_) {
        item->setUserInteractionEnabled(false);
        item->setIsScrolling(true);
    }
}

// Covers the pool too, so an item recycled during the scroll does not come back without touches.
void VSMScrollView::enableItems()
{
    areItemsEnabled_ = true;
    for (const ItemList& list : {visibleViews_, recycledViews_}) {
        for (const auto& item : list) {
            item->setUserInteractionEnabled(enableInteractionInSubviews_);
            item->setIsScrolling(false);
        }
    }
}

// ---- scrolling

int VSMScrollView::pageShown() const
{
    const double w = frame().size.width;
    // Written as a negation so that a NaN width also returns here, before the division.
    if (!(w > 0))
        return 0;
    // Rounds to the nearest page, halves upwards: at width 320, offset 500 gives floor(340 / 320)
    // + 1 = 2, and offset 479 gives 1.
    const double raw = std::floor((contentOffset().x - w * 0.5) / w) + 1;
    return int(std::clamp(raw, 0.0, double(std::max(0, calculateNumberOfPages() - 1))));
}

void VSMScrollView::didScroll()
{
    tileViews();
    if (isPagingEnabled()) {
        const int page = pageShown();
        if (page != currentPage())
            setCurrentPage(page);
    }
    // Comes after tileViews so that items placed by this event are switched off as well. Later
    // events of the same scroll find the flag already false and skip it.
    if (areItemsEnabled_)
        disableItems();
}

void VSMScrollView::didEndDecelerating()
{
    if (!areItemsEnabled_)
        enableItems();
}

void VSMScrollView::didEndScrollingAnimation()
{
    if (!areItemsEnabled_)
        enableItems();
}

void VSMScrollView::didEndTouch()
{
    // A drag that stops without decelerating would leave the items without
    // touches until the next scroll: give them back now.
    if (!areItemsEnabled_ && !isDecelerating() && !isScrollAnimating())
        enableItems();
}

bool VSMScrollView::setNibProperty(const std::string& name, const Json& value)
{
    using ui::nib::boolean;
    using ui::nib::number;
    static const ui::NibProperties<VSMScrollView> properties {
        {"numberOfVisibleRows", [](VSMScrollView& view, const Json& value, const std::string& name) {
             view.rows_ = int(number(value, name));
         }},
        {"numberOfVisibleColumns", [](VSMScrollView& view, const Json& value, const std::string& name) {
             view.columns_ = int(number(value, name));
         }},
        {"scrollRecycling", [](VSMScrollView& view, const Json& value, const std::string& name) {
             view.scrollRecycling_ = boolean(value, name);
         }},
        {"isHorizontal", [](VSMScrollView& view, const Json& value, const std::string& name) {
             view.isHorizontal_ = boolean(value, name);
         }},
        {"itemSizeHeight", [](VSMScrollView& view, const Json& value, const std::string& name) {
             view.itemSizeHeight_ = int(number(value, name));
         }},
        {"doNoAnimate", [](VSMScrollView& view, const Json& value, const std::string& name) {
             view.doNoAnimate_ = boolean(value, name);
         }},
    };
    // The grid's own names are tried first, and the base class is asked only when none matches.
    // The entries write the fields directly, without arranging anything again.
    return properties.apply(*this, name, value) || ui::ScrollView::setNibProperty(name, value);
}
