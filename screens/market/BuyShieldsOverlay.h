#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>
#include <vector>

class VSMScrollView;

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class PageControl;
} // namespace ui

// The store where shields (type 1) or cash (type 2) are bought with real
// money, made from the interface file "BuyShieldsOverlay": the balance, and
// one page per pack in a horizontal strip ("shieldcash" "dame_datos", priced
// by the store manager); the shields store adds the beginner offer while it
// runs and the free-shields page while the offer wall is on. When a balance
// rises while the store is open it thanks the user. Main thread only.
class BuyShieldsOverlay : public ScreenOverlay,
                          public VSMScrollViewDelegate,
                          public VSMImageManagerDelgate,
                          public VSMCountdownTimerLabelDelegate {
public:
    static constexpr const char* kNibName = "BuyShieldsOverlay";
    static constexpr const char* kScript = "shieldcash";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kIconUserInfo = "icoShield";
    static constexpr int kBuyShields = 1;
    static constexpr int kBuyCash = 2;
    static constexpr int kThanksMessageType = 99;
    static constexpr double kOfferScrollDelay = 0.5;
    static constexpr double kScrollLockSeconds = 0.6;

    // Where the header's parts go for each type of store: the interface
    // file gives one place per type ("shieldsHeader", "cashHeader", each
    // with the keys of the fields below).
    struct HeaderLayout {
        double captionX, captionWidth, captionHeight;
        double iconX, iconY;
        double balanceX, balanceWidth;
        double titleWidth;
        bool operator==(const HeaderLayout&) const = default;
    };
    const HeaderLayout& headerLayout(int type) const { return type == kBuyCash ? cashHeader_ : shieldsHeader_; }
    bool setNibProperty(const std::string& name, const Json& value) override;
    // The balance caption keeps this far from the header's right edge.
    static constexpr double kHeaderEdgeMargin = 10;

    // A new store from its interface file.
    static std::shared_ptr<BuyShieldsOverlay> make();

    // Fills the header, asks for the packs, starts the beginner offer's
    // hidden countdown in the shields store, and shows.
    void showWithBuyType(int buyType);
    // Scroll to the offer pack once the packs arrive.
    void setShowOffer(bool showOffer) { showOffer_ = showOffer; }
    bool showOffer() const { return showOffer_; }
    void loadProductsWithType(int type);
    void loadProducts() { loadProductsWithType(type_); }
    void productsReceived(const Json& answer);
    // Rebuilds the strip with the packs held.
    void storeKitFinishedLoading();
    void repareViewPisitions();
    bool isShieldType() const { return type_ == kBuyShields; }
    void showCongratulationsMessage();
    void scrollToPage(int page);

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    int buyType() const { return type_; }
    int type() const { return type_; }
    const Json& arrayProducts() const { return arrayProducts_; }
    double dateReadedFromDatabase() const { return dateReadedFromDatabase_; }
    int offerPosition() const { return offerPosition_; }
    int lastShields() const { return lastShields_; }
    int lastBudget() const { return lastBudget_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::Label>& txtShieldsCash() const { return txtShieldsCash_; }
    const std::shared_ptr<ui::Label>& lblAmountShieldsCash() const { return lblAmountShieldsCash_; }
    const std::shared_ptr<ui::Label>& txtBuyShieldsCash() const { return txtBuyShieldsCash_; }
    const std::shared_ptr<ui::ImageView>& icoShieldCash() const { return icoShieldCash_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgBackShieldCash() const { return imgBackShieldCash_; }
    const std::shared_ptr<ui::ImageView>& imgBackLeft() const { return imgBackLeft_; }
    const std::shared_ptr<ui::ImageView>& imgBackRight() const { return imgBackRight_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimerHidden() const { return lblTimerHidden_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    // The pages built by the last reload, in page order.
    std::vector<std::shared_ptr<class BuyShieldsCell>> pages() const;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void showBalance();
    void shieldsChanged();
    void budgetChanged();
    void pageChanged();
    void askPicture(const std::string& cdnName, const std::string& userInfo);

    std::shared_ptr<ui::Label> txtShieldsCash_, lblAmountShieldsCash_, txtBuyShieldsCash_;
    std::shared_ptr<ui::ImageView> icoShieldCash_, imgBackground_, imgBackShieldCash_, imgBackLeft_, imgBackRight_;
    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTimerHidden_;
    std::shared_ptr<ui::Button> btnClose_;

    int lastShields_ = 0;
    int lastBudget_ = 0;
    int type_ = kBuyShields;
    int offerPosition_ = 0;
    bool showOffer_ = false;
    Json arrayProducts_ = Json::array();
    double dateReadedFromDatabase_ = 0;
    std::string iconURL_;

    std::vector<base::Subscription> observations_;
    base::DelayedCalls calls_;
    HeaderLayout shieldsHeader_{}, cashHeader_{};
};
