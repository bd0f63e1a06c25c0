#pragma once

#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/Subscription.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <vector>

class TournamentAward;
class VSMScrollView;

namespace ui {
class PageControl;
} // namespace ui

// The prize tiers of a tournament as pages (gold, silver, bronze), opened by
// a tournament page's prize button: setArrayAwards, then show. Each page
// takes the tier of its position, so its name becomes the tier's. Main
// thread only.
class TournamentAwardsOverlay : public ScreenOverlay, public VSMScrollViewDelegate {
public:
    static constexpr const char* kNibName = "TournamentAwardsOverlay";
    using Awards = std::vector<std::shared_ptr<TournamentAward>>;

    static std::shared_ptr<TournamentAwardsOverlay> make();
    // Made from its interface file and shown with the tiers in order.
    static std::shared_ptr<TournamentAwardsOverlay> showWithAwards(Awards awards);

    void setArrayAwards(Awards awards) { arrayAwards_ = std::move(awards); }
    const Awards& arrayAwards() const { return arrayAwards_; }
    int getNumberOfAwards() const { return int(arrayAwards_.size()); }
    void show() override;
    void requestFinishedLoading() {}

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;

    int selectedAward() const { return selectedAward_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void pageChanged(int page);

    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    Awards arrayAwards_;
    int selectedAward_ = 0;
    base::Subscription pageObservation_;
};
