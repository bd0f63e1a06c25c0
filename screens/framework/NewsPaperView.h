#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/NewsDataView.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>
#include <vector>

class VSMScrollView;

namespace ui {
class Button;
class ImageView;
class Label;
class PageControl;
} // namespace ui

// The newspaper: horizontally paged news items under the club's paper name,
// with a banner. The home screen shows it with the news of its answer; the
// more menu asks the server for them ("noticias"). Choosing an item or the
// banner runs its deep-link action and closes the paper; closing it without
// a choice (its close button, or the return to the foreground) shows the
// "Cerrar Periodico" interstitial to users who see them. Made fresh for each
// showing from its wide interface file. Main thread only.
class NewsPaperView : public ScreenOverlay,
                      public VSMImageManagerDelgate,
                      public VSMScrollViewDelegate,
                      public NewsDataDelegate {
public:
    static constexpr const char* kNibName = "NewsPaperView";
    static constexpr const char* kScriptName = "noticias";
    static constexpr const char* kBannerUserInfo = "banner";
    static constexpr const char* kShieldUserInfo = "imgNewsShield";
    static constexpr const char* kDefaultShieldImage = "logo_newspaper.png";
    static constexpr const char* kInterstitialLocation = "Cerrar Periodico";
    static constexpr const char* kEnterForegroundNotification = "kEnterForegroundReceivedNotification";

    static std::shared_ptr<NewsPaperView> make();

    // The home screen's road: shows these news (nothing without any).
    void showWithNews(const Json& news, const Json& banner);
    // The more menu's road: asks the server and shows what it sends.
    void showAndLoadNews();
    // The answer of "noticias".
    void fillNewsWithDictionary(const Json& answer);
    void loadNewspaperViewWithArray(const Json& news, const Json& banner);

    // Run the action of the page on screen, or of the banner, and close.
    void goToSelectedNew();
    void goToBanner();
    void bannerLinkPress(const Json& newsRecord) override;
    void hide() override;

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::vector<NewsPaperNew>& arrayNewsNew() const { return arrayNewsNew_; }
    const Json& arrayNews() const { return arrayNews_; }
    const NewsPaperNew& myBanner() const { return myBanner_; }
    int numberOfPages() const { return numberOfPages_; }
    int selectedMessage() const { return selectedMessage_; }
    bool showChartboost() const { return showChartboost_; }

    const std::shared_ptr<ui::Label>& lblNewsPapaerTeam() const { return lblNewsPapaerTeam_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::Button>& btnBanner() const { return btnBanner_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::ImageView>& imgNewsShield() const { return imgNewsShield_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    // The news records among `news` (anything else is left out).
    static Json newsRecords(const Json& news);
    void showFilled(const Json& news, const Json& banner);
    // The banner's content-network picture on the banner button.
    void loadBanner();
    void loadShield();
    std::string newspaperName() const;

    std::shared_ptr<ui::Label> lblNewsPapaerTeam_;
    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::Button> btnBanner_, btnClose_;
    std::shared_ptr<ui::ImageView> imgNewsShield_;

    Json arrayNews_ = Json::array();
    std::vector<NewsPaperNew> arrayNewsNew_;
    int numberOfPages_ = 0;
    int selectedMessage_ = 0;
    NewsPaperNew myBanner_;
    std::string bannerURL_, shieldURL_;
    bool showChartboost_ = true;

    base::Subscription pageChanged_;
    base::Subscription enterForeground_;
};
