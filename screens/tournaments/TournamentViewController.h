#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Subscription.h"
#include "screens/tournaments/TournamentsViewControllerCore.h"

#include <memory>
#include <string>

class VSMScrollView;

namespace ui {
class ImageView;
class PageControl;
} // namespace ui

// The tournaments of one pack as horizontal pages, one TournamentView each,
// on the home tab. The pack and the page to ask for first are class-wide:
// the class-level constructors set them and every later appearance (back
// from the play screen, say) asks for the same pack and page again.
// Main thread only.
class TournamentViewController : public TournamentsViewControllerCore,
                                 public VSMScrollViewDelegate,
                                 public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TournamentViewController";
    static constexpr const char* kBackgroundFormat = "personalizada.background_tournaments_%d.jpg";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr double kScrollDelay = 0.5;
    static constexpr double kEnableItemsDelay = 0.5;
    // No page asked for: the server picks.
    static constexpr int kNoPage = -1;

    explicit TournamentViewController(const std::string& nibName = kNibName);

    // Keep the pack (and the page) class-wide, then open the screen as
    // KLViewController does: back to one already in the tab's stack, else a
    // new one pushed.
    static std::shared_ptr<TournamentViewController> createControllerAutomaticallyWithNibName(
        const std::string& nibName, const std::string& idPack);
    static std::shared_ptr<TournamentViewController> createControllerAutomaticallyWithNibName(
        const std::string& nibName, const std::string& idPack, int lastTournament);
    // The class-wide pack and page.
    static std::string classWidePack();
    static int classWidePage();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    void requestFinishedLoading() override;
    void scrollToLastPack();
    // Every tournament, whatever its state (`wanted` is never set).
    int getNumberOfTournamentsWithStatus(int status) const;

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::string& idPack() const { return idPack_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }

private:
    void pageChanged(int page);

    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    int wanted_ = 0;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::string idPack_;
    base::DelayedCalls calls_;
    base::Subscription pageObservation_;
};
