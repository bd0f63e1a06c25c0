#pragma once

#include "Libraries/VSMBackgroundImagesResizerDelegate.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Color.h"
#include "screens/squad/FootballerCardProtocol.h"
#include "screens/squad/FootballerCardTouchReceiver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The view that shows one footballer wherever the game shows a player. One
// class draws every card; the interface file it is loaded from decides its
// look (which pieces exist: any outlet may be missing and is then skipped)
// and its class (the line-up files hold FootballerCardAlign). It never
// talks to the server: it draws the footballer, redraws when his range,
// level, playing state, attack or defence change, loads his face and shirt
// through the image manager and the shared resizer, and tells its holder
// (the upper view) about touches. Main thread only.
class FootballerCardView : public VSMItemScrollView,
                           public VSMImageManagerDelgate,
                           public VSMBackgroundImagesResizerDelegate,
                           public FootballerCardProtocol {
public:
    static constexpr const char* kSmallNibName = "FootballerCardSmall";
    static constexpr const char* kBigNibName = "FootballerCardBig";
    // A touch reaches the upper view this long after it happened.
    static constexpr double kTouchDelay = 0.2;
    static constexpr const char* kFaceUserInfo = "face";
    static constexpr const char* kShirtUserInfo = "shirt";
    // The resizer's names of the default pictures, shared by every card. The
    // keeper's default shirt differs from the others', so it has a name of
    // its own: under one name the first shirt resized would be every card's.
    static constexpr const char* kDefaultFaceName = "footballer.defaultFace";
    static constexpr const char* kDefaultShirtName = "footballer.defaultShirt";
    static constexpr const char* kDefaultKeeperShirtName = "footballer.defaultShirtKeeper";

    FootballerCardView();
    explicit FootballerCardView(const gfx::Rect& frame);

    // A card from the interface file `nibName` ("FootballerCardSmall",
    // "FootballerCardBig", "FootballerCardAlignGK", ...); the file decides
    // the class. An unknown name is a std::logic_error.
    static std::shared_ptr<FootballerCardView> makeWithNibName(const std::string& nibName);

    // ---- FootballerCardProtocol
    std::shared_ptr<Footballer> footballer() const override { return footballer_; }
    bool isBig() const override { return isBig_; }
    void setIsBig(bool big) override { isBig_ = big; }
    bool isMini() const override { return isMini_; }
    // Set before the fill: every picture then takes its "_mini" name.
    void setIsMini(bool mini) override { isMini_ = mini; }
    // Draws the footballer and follows his changing values until the next
    // fill (or the card's end). Null empties nothing and follows nobody.
    void fillWithFootballer(std::shared_ptr<Footballer> footballer) override;
    // Face and shirt: from the caches at once, else the defaults until the
    // download; each resized to the view through the shared resizer.
    void startLoadingFace() override;
    void setUpperView(std::weak_ptr<FootballerCardTouchReceiver> upperView) override
    {
        upperView_ = std::move(upperView);
    }
    const std::weak_ptr<FootballerCardTouchReceiver>& upperView() const { return upperView_; }

    // Redraws the values that change (also when an observed value changes).
    virtual void updateValuesOfFootballer();
    // Line-up cards start following the advanced-mode switch; others nothing.
    virtual void addNotificationAdvancedMode() { }

    // A touch on the card: the upper view hears it kTouchDelay later (every
    // touch, also two close together; none once the card is gone).
    void touchDown();
    // The release-clause button: the upper view hears it at once.
    void buyTapped();
    // The face becomes the flat grey one.
    void cleanFace();
    void stopOvservatingFootballer();

    // `isDefault`: the picture shown is the default one, cached under the
    // shared default name.
    void resizeFace(bool isDefault);
    void resizeShirt(bool isDefault);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
        const std::any& userInfo) override;
    void imageManagerDidFailDownloadingImage(
        VSMImageManager& manager, const std::string& url, const std::any& userInfo) override;
    void finishedResizing(const gfx::ImageRef& image, const std::string& name, const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::Label>& lblFootballerName() const { return lblFootballerName_; }
    const std::shared_ptr<ui::Label>& lblTeamName() const { return lblTeamName_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Label>& lblLevel() const { return lblLevel_; }
    const std::shared_ptr<ui::ImageView>& imgFootballerFace() const { return imgFootballerFace_; }
    const std::shared_ptr<ui::ImageView>& imgFootballerShirt() const { return imgFootballerShirt_; }
    const std::shared_ptr<ui::ImageView>& imgBackgroundPosition() const { return imgBackgroundPosition_; }
    const std::shared_ptr<ui::ImageView>& imgBackgroundRange() const { return imgBackgroundRange_; }
    const std::shared_ptr<ui::ImageView>& imgLevel() const { return imgLevel_; }
    const std::shared_ptr<ui::Button>& btnBuy() const { return btnBuy_; }
    const std::shared_ptr<ui::ImageView>& imgAligned() const { return imgAligned_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return imgPosition_; }

    // The resource name of a card picture in this card's layout:
    // "card_gk" gives "card_gk.png", or "card_gk_mini.png" in mini layout.
    std::string pictureName(const std::string& stem) const;

protected:
    // Positions 1 (keeper) to 4 (forward) are the ones a card can draw.
    static bool hasDrawablePosition(const Footballer& footballer);

    std::shared_ptr<ui::Label> lblFootballerName_, lblTeamName_, lblAttack_, lblDefense_, lblLevel_;
    std::shared_ptr<ui::ImageView> imgFootballerFace_, imgFootballerShirt_, imgBackgroundPosition_, imgBackgroundRange_,
        imgLevel_;
    std::shared_ptr<ui::Button> btnBuy_;
    std::shared_ptr<ui::ImageView> imgAligned_, imgPosition_;

private:
    void drawPositionBackground();
    void showDefaultPicture(ui::ImageView& view, const std::string& name);
    void resize(const std::shared_ptr<ui::ImageView>& view, const std::string& name, const char* userInfo);
    // The URLs a download may answer for the footballer shown now.
    std::optional<std::string> faceURL() const;
    std::optional<std::string> shirtURL() const;

    std::shared_ptr<Footballer> footballer_;
    std::weak_ptr<FootballerCardTouchReceiver> upperView_;
    bool isBig_ = false;
    bool isMini_ = false;
    // The value labels' colours of the file: an improvement turns them
    // green, a later state gives them back.
    std::optional<gfx::Color> attackColour_, defenseColour_;
    std::vector<base::Subscription> observations_;
    base::DelayedCalls touches_;
};
