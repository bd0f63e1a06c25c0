#pragma once

#include "Libraries/VSMItemScrollView.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/Observable.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

// The library's item grid: lays out the items of a data source as pages of
// rows x columns, side by side (horizontal) or one below the other, creates
// only the items that can be seen when recycling is on, and hands items
// that leave the visible area back for reuse by identifier. Items take no
// touches while the grid scrolls. Observable key: "currentPage".
// Main thread.
class VSMScrollView : public ui::ScrollView, public base::ObservableObject {
public:
    using ItemList = std::vector<std::shared_ptr<VSMItemScrollView>>;

    VSMScrollView();
    explicit VSMScrollView(const gfx::Rect& frame);
    ~VSMScrollView() override;

    // The data source; not retained.
    std::shared_ptr<VSMScrollViewDelegate> autocompleteScrollDelegate() const { return dataSource_.lock(); }
    void setAutocompleteScrollDelegate(std::weak_ptr<VSMScrollViewDelegate> dataSource);
    // One item per page, paged sideways, every page built once and kept (a
    // page holds its own countdowns and pictures): the strips of packs,
    // tournaments, awards and staff.
    void setUpKeptPagesStrip(std::weak_ptr<VSMScrollViewDelegate> dataSource);

    const ItemList& visibleViews() const { return visibleViews_; }
    const ItemList& recycledViews() const { return recycledViews_; }

    int numberOfVisibleRows() const { return rows_; }
    void setNumberOfVisibleRows(int rows) { rows_ = rows; }
    int numberOfVisibleColumns() const { return columns_; }
    void setNumberOfVisibleColumns(int columns) { columns_ = columns; }
    int numberOfTotalItems() const { return totalItems_; }

    int currentPage() const { return currentPage_.get(); }
    // Stores the page and tells the observers of "currentPage" (also when it
    // did not change); does not scroll.
    void setCurrentPage(int page) { currentPage_.set(page); }
    // The page the content offset shows (nearest, within the pages there
    // are), whatever page was last stored.
    int pageShown() const;

    bool scrollRecycling() const { return scrollRecycling_; }
    void setScrollRecycling(bool on) { scrollRecycling_ = on; }
    bool isHorizontal() const { return isHorizontal_; }
    void setIsHorizontal(bool on) { isHorizontal_ = on; }
    int itemSizeHeight() const { return itemSizeHeight_; }
    void setItemSizeHeight(int height) { itemSizeHeight_ = height; }
    bool doNoAnimate() const { return doNoAnimate_; }
    void setDoNoAnimate(bool on) { doNoAnimate_ = on; }
    bool areItemsEnabled() const { return areItemsEnabled_; }

    // Asks the data source again and lays out the items.
    void reloadData();
    // The first recycled item with the identifier (any item for an empty
    // one), taken out of the recycled list; null when there is none.
    std::shared_ptr<VSMItemScrollView> dequeueRecycledViewWithReuseIdentifier(const std::string& identifier = {});

    // 0 when rows or columns are 0, else ceil(N / (rows x columns)).
    int calculateNumberOfPages() const;
    gfx::Point calculateCenterOfItemAtPosition(int position) const;
    gfx::Point calculateOriginOfItemAtPosition(int position) const;
    // The item's area meets the visible area.
    bool shouldBeShowedItemAtPosition(int position) const;
    std::shared_ptr<VSMItemScrollView> isDisplayingViewWithPosition(int position) const;

    // Recycles the items that left the visible area and places those that
    // entered it; runs at every scroll.
    void tileViews();
    // Moves every placed item to its centre (animated in 0.5 s) and sets the
    // content size.
    void reordenateViewAnimated(bool animated);
    void sendViewToRecycled(const std::shared_ptr<VSMItemScrollView>& item);
    void moveAllVisibleToRecycled();
    // Later reloads place the items at the point first and then animate them
    // to their places (never switched off again).
    void setOriginOfViewsInReload(gfx::Point origin);
    // Extra length along the scroll direction; sets the content size at once.
    void setScrollOffset(double offset);
    // Sets one row per page, then paging on or off.
    void setPagingEnabled(bool on) override;
    void disableItems();
    void enableItems();
    // Places a view without a data source at the next position (centre of
    // position N, then N grows by one), taking it from any former parent; it
    // is not added to the placed list.
    void putItemInside(const std::shared_ptr<ui::View>& view);

    bool setNibProperty(const std::string& name, const Json& value) override;

protected:
    // The grid is its own scroll delegate.
    void didScroll() override;
    void didEndDecelerating() override;
    void didEndScrollingAnimation() override;
    void didEndTouch() override;

private:
    struct Cell {
        int row, column;
    };
    Cell cellOfPosition(int position) const;
    gfx::Size contentSizeForPages() const;
    // Positions that may be visible now (a superset of those to be shown).
    std::pair<int, int> candidatePositions() const;
    void placeItem(const std::shared_ptr<VSMItemScrollView>& item, int position);
    void moveItemsToCentres();

    std::weak_ptr<VSMScrollViewDelegate> dataSource_;
    ItemList visibleViews_;
    ItemList recycledViews_;
    int rows_ = 1;
    int columns_ = 1;
    int totalItems_ = 0;
    base::Observable<int> currentPage_{*this, "currentPage", 0};
    bool scrollRecycling_ = true;
    bool isHorizontal_ = true;
    double scrollOffset_ = 0;
    bool areItemsEnabled_ = true;
    bool enableInteractionInSubviews_ = false;
    gfx::Point originOfItemsAnimation_;
    bool shouldChangeOriginOfViews_ = false;
    int itemSizeHeight_ = 0;
    bool doNoAnimate_ = false;
};
