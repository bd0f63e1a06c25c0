#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "platform/ui/CollectionView.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LoadingOverlay;
class RealTeam;

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace ui

// The licence overlay: a club's kit over its background with twinkling
// stars, its title and text, its players, the discount and the price, and
// the button that buys the licence through the store (or equips an owned
// one through the licence block). A licence is the user's only once the
// store's purchase succeeded, the server having credited its receipt; until
// then a tap on buy does nothing more. Interface file "LicenseBuyOverlay".
// Main thread only.
class LicenseBuyOverlay : public ScreenOverlay,
                          public VSMImageManagerDelgate,
                          public ui::CollectionViewDataSource,
                          public ui::CollectionViewDelegate {
public:
    using LicenseBlock = std::function<void(int idTeam)>;

    static constexpr const char* kNibName = "LicenseBuyOverlay";
    static constexpr const char* kCellIdentifier = "LicensePlayerCell";
    static constexpr const char* kScript = "licencias";
    static constexpr int kPurchaseType = 3;
    static constexpr double kSkinDelay = 0.5;
    static constexpr double kFlashDuration = 0.1;
    static constexpr double kSecondFlashDelay = 1.0;
    static constexpr const char* kSkinUserInfo = "skin";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kBuyButtonUserInfo = "btnBuy";

    // A new overlay from its interface file that calls `block` with a club
    // id to equip it.
    static std::shared_ptr<LicenseBuyOverlay> returnOnLicense(LicenseBlock block);

    void setTheTeam(std::shared_ptr<RealTeam> team);
    const std::shared_ptr<RealTeam>& theTeam() const { return theTeam_; }
    bool isDirectBuy() const { return isDirectBuy_; }
    void setIsDirectBuy(bool directBuy) { isDirectBuy_ = directBuy; }

    // Fills from the licence (texts, price, pictures, marks, players), starts
    // the stars and shows.
    void show() override;
    // The stars stop with the overlay.
    void hide() override;

    // Equips an owned licence, buys an available one (once at a time),
    // ignores the one in use.
    void btnBuyPressed();
    // Told by the store at each step of the purchase: once it ended, hides
    // the loading overlay; a purchase the game credited is paid.
    void checkStatus();
    // The licence is owned now and equipped through the block.
    void paymentDone();
    void animateSkinTeam();
    void starsAnimation();
    void flashAnimation(const std::shared_ptr<ui::View>& star);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    int collectionViewNumberOfItemsInSection(ui::CollectionView& collection, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(ui::CollectionView& collection,
                                                                               ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;
    // The interface file gives the y the kit rises to ("skinRisenY"); the
    // kit waits below the panel until its picture comes.
    bool setNibProperty(const std::string& name, const Json& value) override;
    double skinRisenY() const { return skinRisenY_; }
    void awakeFromNib() override;

    // Whether a payment is being prepared or made (further taps wait).
    bool isBuying() const { return buying_; }
    const std::vector<int>& arrayFlashes() const { return arrayFlashes_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& imgFlashes() const { return imgFlashes_; }
    const std::shared_ptr<ui::Label>& txtTeamName() const { return txtTeamName_; }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::TextView>& txtDesc() const { return txtDesc_; }
    const std::shared_ptr<ui::Label>& lblDiscount() const { return lblDiscount_; }
    const std::shared_ptr<ui::Button>& btnEquipBuy() const { return btnEquipBuy_; }
    const std::shared_ptr<ui::Button>& btnPrize() const { return btnPrize_; }
    const std::shared_ptr<ui::ImageView>& imgPurchased() const { return imgPurchased_; }
    const std::shared_ptr<ui::ImageView>& imgTeamSkin() const { return imgTeamSkin_; }
    const std::shared_ptr<ui::ImageView>& imgBackTeam() const { return imgBackTeam_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return loadingOverlay_; }

private:
    void fillTexts();
    void loadPictures();
    void askPicture(const char* format, const char* userInfo);
    void placePicture(const std::string& userInfo, const gfx::ImageRef& image);
    void callLicenseBlock();

    // Buying, step by step.
    void preparePayment();
    void paymentPrepared(const Json& answer);
    void purchase();
    void stopBuying();
    static void showWaitForProducts();

    bool isDirectBuy_ = false;
    std::shared_ptr<ui::Label> txtTeamName_, txtTitle_, lblDiscount_;
    std::shared_ptr<ui::ImageView> imgBackTeam_, imgTeamSkin_, imgPurchased_;
    std::shared_ptr<ui::TextView> txtDesc_;
    std::shared_ptr<ui::Button> btnEquipBuy_, btnPrize_;
    std::vector<std::shared_ptr<ui::ImageView>> imgFlashes_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::vector<int> arrayFlashes_;
    std::shared_ptr<RealTeam> theTeam_;
    LicenseBlock licenseBlock_;

    // The pictures asked for, by user info.
    std::map<std::string, std::string> pictureURLs_;
    bool buying_ = false;
    // The store's purchase state, while this overlay's purchase runs.
    base::Subscription purchaseObservation_;
    std::shared_ptr<LoadingOverlay> loadingOverlay_;
    base::DelayedCalls calls_;
    double skinRisenY_ = 0;
};
