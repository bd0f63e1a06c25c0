#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Button.h"
#include "screens/framework/PromotionDelegate.h"

#include <cstdint>
#include <optional>
#include <string>

// The home screen's promotion button: draws itself for the kind of the
// current "promo" record (a shields or cash offer, a picture promotion, a
// league with real prizes), floats up and down while it holds a picture
// promotion, and opens the promotion's panel when tapped. The other
// subsystems' panels are reached through the framework's openers. Main
// thread.
class PromotionButton : public ui::Button, public VSMImageManagerDelgate, public PromotionDelegate {
public:
    static constexpr const char* kClassName = "PromotionButton";
    static constexpr int kShieldsOffer = 1;
    static constexpr int kCashOffer = 2;
    static constexpr int kPicturePromotion = 3;
    static constexpr int kPicturePromotionAlt = 4;
    static constexpr int kPrizeLeagueType = 6;
    static constexpr double kBeginDelay = 0.5;
    static constexpr double kBounceHeight = 30;
    static constexpr double kBounceDuration = 0.3;
    static constexpr double kTurnDelay = 0.01;
    static constexpr double kRestDelay = 1.5;

    // Null hides the button. A record shows it, forces the next home
    // appearance to reload, keeps the record with the time it was read and
    // draws the button for its kind ("tipo_boton_escritorio").
    void fillWithDictionary(const Json& promo);
    // Opens the promotion's panel: the prize league's ranking (6), the offer
    // panel (1, 2), the store of a picture promotion's shields or cash gift,
    // else the promotion overlay that collects the gift.
    void promotionButtonTapped();
    // The next promotion after a collected one, or null (stops and hides).
    void promotionReceived(const Json& promo) override;
    // Seconds left of the offer: its countdown minus the whole seconds since
    // it was read; negative once run out (0 before any offer).
    std::int32_t offerCountdownTime() const;

    // The floating of a picture promotion: a 30-, 15- and 10-point bounce,
    // then a rest.
    void beginLevitation();
    void levitateUp();
    void levitateDown();
    // Hides the button; the floating ends after its current move.
    void stopLevitation();
    // Ends the floating now and puts the button back in its place.
    void stopLevitationWithoutHide();

    std::int32_t desktopButtonType() const { return desktopButtonType_; }
    const Json& dictPromo() const { return dictPromo_; }
    std::optional<double> dateReadedFromDatabase() const { return dateReadedFromDatabase_; }
    std::int32_t offer() const { return offer_; }
    std::int32_t giftType() const { return giftType_; }
    std::int32_t stepAnimation() const { return stepAnimation_; }
    bool animating() const { return animating_; }
    bool shouldStop() const { return shouldStop_; }
    const std::string& titlePromo() const { return titlePromo_; }
    const std::string& descPromo() const { return descPromo_; }
    const std::string& bigImageName() const { return bigImageName_; }
    gfx::Rect inicialPosition() const { return inicialPosition_; }

    void awakeFromNib() override;
    // A late picture of the button's face.
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

private:
    enum class Move { Up, Down };
    void move(Move direction);
    void moveEnded(Move direction, std::uint64_t run);
    // The face: a resource image until the content network's picture comes.
    void setFace(const char* resource, std::optional<std::string> network);
    // The face of a prize league: the first entry's prize.
    void showPrizeLeagueFace();

    bool shouldStop_ = false;
    bool animating_ = false;
    std::string titlePromo_, descPromo_, bigImageName_;
    std::int32_t stepAnimation_ = 1;
    std::int32_t offer_ = 0;
    std::int32_t giftType_ = 0;
    std::int32_t countdown_ = 0;
    std::int32_t desktopButtonType_ = kPicturePromotion;
    gfx::Rect inicialPosition_;
    std::optional<double> dateReadedFromDatabase_;
    Json dictPromo_;
    // The floating's waiting moves; cancelled together.
    base::DelayedCalls moves_;
    // Counts the floatings, so the end of a move of a stopped one is ignored.
    std::uint64_t run_ = 0;
    // The face picture asked for last: an earlier one arriving late is
    // dropped.
    std::optional<std::string> expectedURL_;
};
