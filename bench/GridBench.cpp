// Scrolling the paged recycling grid: a 10,000-item grid (3 rows x 4
// columns per page on a 320x480 phone) moved through all its pages in steps
// of a third of a page, horizontally and vertically. Counters: the peak
// number of item views in existence (placed plus waiting for reuse) and the
// number the data source had to make.
#include "Libraries/VSMScrollView.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

class Source : public VSMScrollViewDelegate {
public:
    int made = 0;
    int getNumberOfItemsInDragAndDropScroll(VSMScrollView&) override { return 10000; }
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int) override
    {
        auto item = grid.dequeueRecycledViewWithReuseIdentifier("item");
        if (!item) {
            item = std::make_shared<VSMItemScrollView>(gfx::Rect(0, 0, 80, 160));
            item->setReuseIdentifier("item");
            ++made;
        }
        return item;
    }
};

void scrollAllPages(benchmark::State& state, bool horizontal)
{
    base::RunLoop::installMain(std::make_unique<base::ManualClock>());
    size_t peak = 0;
    int made = 0;
    for (auto _ : state) {
        auto source = std::make_shared<Source>();
        auto grid = std::make_shared<VSMScrollView>(gfx::Rect(0, 0, 320, 480));
        grid->setIsHorizontal(horizontal);
        if (!horizontal)
            grid->setPagingEnabled(true);
        grid->setNumberOfVisibleRows(3);
        grid->setNumberOfVisibleColumns(4);
        grid->setAutocompleteScrollDelegate(source);
        grid->reloadData();
        const double page = horizontal ? 320 : 480;
        const double end = grid->calculateNumberOfPages() * page - page;
        for (double offset = 0; offset <= end; offset += page / 3) {
            grid->setContentOffset(horizontal ? gfx::Point{offset, 0} : gfx::Point{0, offset});
            peak = std::max(peak, grid->visibleViews().size() + grid->recycledViews().size());
        }
        made = source->made;
    }
    state.counters["peak_item_views"] = double(peak);
    state.counters["items_made"] = double(made);
    base::RunLoop::resetMain();
}

void BM_GridScrollHorizontal(benchmark::State& state) { scrollAllPages(state, true); }
void BM_GridScrollVertical(benchmark::State& state) { scrollAllPages(state, false); }

} // namespace

BENCHMARK(BM_GridScrollHorizontal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScrollVertical)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
