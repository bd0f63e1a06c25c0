#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/ui/CollectionView.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <vector>

class FantasyTeam;

namespace ui {
class Label;
} // namespace ui

// The intro's shields of the official clubs over the whole screen: they stay
// 1.5 s, fade out in 1.0 s, and then the block runs, whatever the number of
// clubs. Main thread only.
class LoadingFakeLicensesOverlay : public ScreenOverlay,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegate {
public:
    static constexpr const char* kNibName = "LoadingFakeLicensesOverlay";
    static constexpr const char* kCellNibName = "LoadingFakeFranchiseCell";
    static constexpr const char* kHeaderNibName = "headerCollectionViewCell";
    static constexpr const char* kHeaderIdentifier = "headerCell";
    static constexpr double kStillDuration = 1.5;
    static constexpr double kFadeDuration = 1.0;

    // A new overlay from its interface file with the registry's real clubs
    // (true) or invented ones (false), showing and already on its way out.
    static std::shared_ptr<LoadingFakeLicensesOverlay> showWithRealTeams(bool realTeams, std::function<void()> onHide);

    // Zooms in, lies on top of the window, then hide.
    void show() override;
    // 1.5 s later a 1.0-s fade, then the block, then the overlay closes.
    void hide() override;
    // Closes at once; no block.
    void silentHide();

    const std::vector<std::shared_ptr<FantasyTeam>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::CollectionView>& franchiseCollection() const { return franchiseCollection_; }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }

    int collectionViewNumberOfItemsInSection(ui::CollectionView& collection, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(ui::CollectionView& collection,
                                                                               ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void fadeOut();

    std::shared_ptr<ui::CollectionView> franchiseCollection_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::vector<std::shared_ptr<FantasyTeam>> dataSource_;
    std::function<void()> hideBlock_;
    base::OneShotTimer fadeTimer_;
};
