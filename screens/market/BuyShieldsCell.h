#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ErrorMessageOverlay;
class LoadingOverlay;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One page of the shields and cash store, made from the interface file
// "BuyShieldsCell": a pack with its picture, amounts, countdown and price,
// the beginner offer, or the page that leads to the free shields. The store
// and its pages share one rule for which page shows what (pageContent).
// Buying queues the pack's product with the store manager and covers the
// screen with the loading overlay until the store manager's purchase state
// says the purchase ended. Main thread only.
class BuyShieldsCell : public VSMItemScrollView,
                       public VSMImageManagerDelgate,
                       public VSMCountdownTimerLabelDelegate {
public:
    static constexpr const char* kNibName = "BuyShieldsCell";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr int kShieldsType = 1;
    static constexpr int kCashType = 2;
    // Countdown format of the pages (hours, minutes and seconds).
    static constexpr int kCountdownFormat = 8;

    enum class PageKind { BeginnerOffer, FreeShields, Pack };
    struct PageContent {
        PageKind kind;
        // The pack shown (pack 0 for the beginner offer); -1 for the
        // free-shields page.
        int packIndex;
        bool operator==(const PageContent&) const = default;
    };
    // Which page shows what, by purchase type, whether the beginner offer
    // runs and whether the offer wall is on.
    static PageContent pageContent(int page, int type, bool offerRuns, bool offerWall);
    // The packs, plus the free-shields page in the shields store with the
    // offer wall on.
    static int numberOfPages(int packCount, int type, bool offerWall);
    // The pack picture's name: the product id's second-to-last part at ".";
    // none for an id without a dot.
    static std::optional<std::string> imageNameOfProduct(const std::string& productId);
    // What is left of a pack's countdown `elapsed` seconds after the packs
    // were read, never below zero.
    static int secondsLeft(std::int64_t countdown, double elapsed);
    // The built-in picture of a pack whose product names no picture.
    static std::string defaultPackImage(int type);
    static bool offerWallIsOn();
    static bool beginnerOfferRuns();

    // A new page from its interface file.
    static std::shared_ptr<BuyShieldsCell> make();
    ~BuyShieldsCell() override;

    void fillWithArray(const Json& packs, int position, double dateReaded, int type);
    // The popular mark of pack `index`.
    void checkSpecialCell(int index);
    void buyTapped();
    // Hides the loading overlay once no purchase runs.
    void purchaseStateChanged();
    bool isShieldType() const { return type_ == kShieldsType; }

    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    int position() const { return position_; }
    int type() const { return type_; }
    const Json& arrayProducts() const { return arrayProducts_; }
    // What the page shows, for the store and tests.
    PageContent content() const { return content_; }
    // The background picture shown: a built-in name or a content-network URL.
    const std::string& backgroundName() const { return backgroundName_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblAmount() const { return lblAmount_; }
    const std::shared_ptr<ui::Label>& lblRealAmount() const { return lblRealAmount_; }
    const std::shared_ptr<ui::Label>& lblFreeAmount() const { return lblFreeAmount_; }
    const std::shared_ptr<ui::Label>& lblCost() const { return lblCost_; }
    const std::shared_ptr<ui::Label>& lblPopular() const { return lblPopular_; }
    const std::shared_ptr<ui::Button>& btnBuy() const { return btnBuy_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgPopular() const { return imgPopular_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimerMegaPremio() const { return lblTimerMegaPremio_; }
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return loading_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void resetLooks();
    void fillBeginnerOffer();
    void fillFreeShields();
    void fillPack(int index, double dateReaded);
    // A content-network picture of the page: set at once when cached, else
    // the built-in one until it arrives.
    void askBackground(const std::string& cdnName, const std::string& builtIn);
    void setBackground(const gfx::ImageRef& image, const std::string& name);
    void setBuiltInBackground(const std::string& name);
    void openFreeShields();
    void freeShieldsMessageClosed();
    void stopCountdown();

    std::shared_ptr<ui::Label> lblName_, lblAmount_, lblRealAmount_, lblFreeAmount_, lblCost_, lblPopular_;
    std::shared_ptr<ui::Button> btnBuy_;
    std::shared_ptr<ui::ImageView> imgBackground_, imgPopular_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTimerMegaPremio_;

    int position_ = 0;
    int type_ = kShieldsType;
    Json arrayProducts_ = Json::array();
    PageContent content_{PageKind::Pack, 0};
    std::string backgroundName_;
    // The content-network pictures this page waits for; an offer pack waits
    // for two, and either replaces the background.
    std::string awaitedURL_, awaitedOfferURL_;

    std::shared_ptr<LoadingOverlay> loading_;
    base::Subscription purchaseObservation_; // while this page's purchase runs
    std::shared_ptr<ErrorMessageOverlay> freeShieldsMessage_;
    base::Subscription messageClosed_;
};
