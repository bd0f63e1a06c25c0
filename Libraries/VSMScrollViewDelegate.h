#pragma once

#include <memory>

class VSMScrollView;
class VSMItemScrollView;

// The data source of a VSMScrollView grid. Not retained by the grid.
class VSMScrollViewDelegate {
public:
    virtual ~VSMScrollViewDelegate() = default;
    // The number of items.
    virtual int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) = 0;
    // The item for a position (from 0), or null for none. Build it by asking
    // grid.dequeueRecycledViewWithReuseIdentifier first, else from its
    // interface file; fill it for the position.
    virtual std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) = 0;
    // The item is about to leave the grid for reuse (viewWillBeRecycled).
    virtual void scrollView(VSMScrollView& /*grid*/, const std::shared_ptr<VSMItemScrollView>& /*item*/) {}
};
