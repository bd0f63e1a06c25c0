#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Subscription.h"
#include "screens/tournaments/SelectionWorldProtocol.h"
#include "screens/tournaments/TournamentsViewControllerCore.h"

#include <memory>
#include <string>
#include <vector>

class TournamentWorldSelectionOverlay;
class VSMScrollView;

namespace ui {
class ImageView;
class Label;
class PageControl;
class View;
} // namespace ui

// The entry of the tournaments, on the home tab: the worlds are asked for on
// every appearance and foreground return; with several worlds the user picks
// one once (the choice is kept while the screen lives), then the world's
// packs show as horizontal pages over the trophy bar, each page bringing its
// own background. Main thread only.
class TournamentPackViewController : public TournamentsViewControllerCore,
                                     public VSMScrollViewDelegate,
                                     public SelectionWorldProtocol,
                                     public VSMImageManagerDelgate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "TournamentPackViewController";
    static constexpr const char* kBackgroundUserInfo = "pack_background";
    static constexpr double kScrollDelay = 0.5;
    static constexpr double kEnableItemsDelay = 0.5;
    static constexpr double kBarDuration = 0.8;
    static constexpr double kPageMarkerDuration = 0.2;
    // Cups on the trophy bar's scale that fill it.
    static constexpr double kBarScale = 10;

    explicit TournamentPackViewController(const std::string& nibName = kNibName);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    // The worlds answer: the chooser, or the chosen world.
    void requestFinishedLoading() override;
    void worldSelectionIndex(int index) override;
    void fillPackControllerWithArrayPacks(const Json& packs) override;
    void scrollToLastPack();

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    int selectedPack() const { return selectedPack_; }
    int worldSelected() const { return worldSelected_; }
    // The chooser this screen showed last, while it lives.
    std::shared_ptr<TournamentWorldSelectionOverlay> worldOverlay() const { return worldOverlay_.lock(); }
    // The trophy bar's width once its animation ends.
    double progressWidth() const;

    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::Label>& lblNoTournaments() const { return lblNoTournaments_; }
    const std::shared_ptr<ui::ImageView>& imgNoTournaments() const { return imgNoTournaments_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::View>& containterProgressView() const { return containterProgressView_; }
    const std::shared_ptr<ui::View>& progressView() const { return progressView_; }
    const std::shared_ptr<ui::ImageView>& imgProgressMarker() const { return imgProgressMarker_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayNumberPacks() const { return arrayNumberPacks_; }
    const std::shared_ptr<ui::ImageView>& imgMarkerPage() const { return imgMarkerPage_; }

private:
    void showWorldChooser();
    void fillTrophyBar(const Json& world);
    void pageChanged(int page);

    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::Label> lblNoTournaments_;
    std::shared_ptr<ui::ImageView> imgNoTournaments_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::View> containterProgressView_;
    std::shared_ptr<ui::View> progressView_;
    std::shared_ptr<ui::ImageView> imgProgressMarker_;
    std::vector<std::shared_ptr<ui::Label>> arrayNumberPacks_;
    std::shared_ptr<ui::ImageView> imgMarkerPage_;
    int selectedPack_ = 0;
    int worldSelected_ = -1;
    std::weak_ptr<TournamentWorldSelectionOverlay> worldOverlay_;
    base::DelayedCalls calls_;
    base::Subscription pageObservation_;
    base::Subscription foregroundReload_;
};
