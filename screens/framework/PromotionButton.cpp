/*
 * Turns a promotion record into a button face, a floating motion and a tap target.
 * fillWithDictionary stores the record and picks the face by its kind; promotionButtonTapped later
 * reads the stored fields to choose the panel. The promotion overlay gets this button along with
 * the gift, and the next record comes back through promotionReceived. The floating is a chain of
 * single moves, each started by the end of the one before and steered by animating_, shouldStop_
 * and run_. awakeFromNib must run first, since it notes the frame that a stop puts back.
 */
#include "screens/framework/PromotionButton.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Saturating.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Layer.h"
#include "screens/framework/Navigator.h"

#include <cmath>
#include <iostream>

using namespace VSMSafeAccess;

namespace {

// The club's own picture of a "%d" family.
std::string clubPicture(std::string format)
{
    // With idTeam 7, "shield_%d.png" becomes "shield_7.png". The format must hold "%d": otherwise
    // find returns npos and replace throws std::out_of_range.
    format.replace(format.find("%d"), 2, std::to_string(UserManager::sharedManager().idTeam()));
    return format;
}

} // namespace

void PromotionButton::awakeFromNib()
{
    ui::Button::awakeFromNib();
    // Noted before a bounce can move the button; stopLevitationWithoutHide returns to this frame.
    inicialPosition_ = frame();
    auto self = base::weakSelf(this);
    ui::Control::Action action = [self] {
        if (auto button = self.lock())
            button->promotionButtonTapped();
    };
    addTarget(this, std::move(action), ui::ControlEvent::TouchUpInside);
}

// ---- the promotion

void PromotionButton::fillWithDictionary(const Json& promo)
{
    if (!promo.is_object()) {
        // Nothing floats behind a hidden button.
        stopLevitation();
        return;
    }
    setHidden(false);
    UserManager::sharedManager().setForzeReloadDesktop(true);
    // The record gives the seconds left at this moment, so offerCountdownTime counts from here.
    dateReadedFromDatabase_ = base::now();
    dictPromo_ = promo;
    offer_ = vsm_intForKey(promo, "oferta");
    desktopButtonType_ = vsm_intForKey(promo, "tipo_boton_escritorio");
    countdown_ = vsm_intForKey(promo, "countdown");

    switch (desktopButtonType_) {
    case kShieldsOffer:
        stopLevitationWithoutHide();
        setFace("home_shieldoferta.png", clubPicture("personalizada.home_shieldoferta_%d.png"));
        break;
    case kCashOffer:
        stopLevitationWithoutHide();
        setFace("home_cashoferta.png", std::nullopt);
        break;
    case kPicturePromotion:
    case kPicturePromotionAlt:
        // Waits under the key "begin", so that stopLevitation can cancel a floating that has not
        // started yet.
        if (!animating_)
            moves_.performAfter("begin", base::Duration(kBeginDelay),
                                base::bindWeak(this, [](PromotionButton& button) { button.beginLevitation(); }));
        titlePromo_ = vsm_stringForKey(promo, "titulo").value_or("");
        descPromo_ = vsm_stringForKey(promo, "descripcion").value_or("");
        bigImageName_ = vsm_stringForKey(promo, "imagen_overlay").value_or("");
        giftType_ = vsm_intForKey(promo, "tipo");
        setFace(nullptr, vsm_stringForKey(promo, "imagen"));
        break;
    case kPrizeLeagueType:
        stopLevitationWithoutHide();
        showPrizeLeagueFace();
        break;
    // An unknown kind keeps the face and the motion the button had.
    default:
        break;
    }
}

void PromotionButton::setFace(const char* resource, std::optional<std::string> network)
{
    // A null resource clears the former face, so a picture promotion does not show the last
    // record's face while its own picture loads.
    setBackgroundImage(resource ? gfx::Image::named(resource) : nullptr);
    // Forgotten before the early returns below, so that a late picture of the former face no
    // longer matches in imageManager.
    expectedURL_.reset();
    if (!network)
        return;
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(*network));
    if (!url)
        return;
    expectedURL_ = *url;
    std::weak_ptr<VSMImageManagerDelgate> self = base::weakSelf(this);
    if (auto image = VSMImageManager::imageWithURL(*url, self, {}, true))
        setBackgroundImage(image);
}

void PromotionButton::showPrizeLeagueFace()
{
    // Held by value, because prize below refers into this array and must not outlive it.
    const Json ranking = vsm_arrayValueForKey(dictPromo_, "premios");
    // An empty ranking keeps the face the button had.
    if (!ranking.is_array() || ranking.empty())
        return;
    const Json& prize = vsm_dictRefForKey(ranking.front(), "premio");
    switch (vsm_intForKey(prize, "tipo")) {
    case 1:
        setFace("prizeleague_shield.png", clubPicture("personalizada.prizeleague_shield_%d.png"));
        break;
    case 2:
        setFace("prizeleague_cash.png", std::nullopt);
        break;
    case 6:
        setFace("prizeleague.png", vsm_stringForKey(vsm_dictRefForKey(prize, "datos"), "icono"));
        break;
    default:
        setFace("prizeleague.png", std::nullopt);
        break;
    }
}

void PromotionButton::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                   const std::any& /*userInfo*/)
{
    // An empty expectedURL_ equals no url, so a face made of a resource alone takes no late
    // picture.
    if (image && expectedURL_ == url)
        setBackgroundImage(image);
}

std::int32_t PromotionButton::offerCountdownTime() const
{
    if (!dateReadedFromDatabase_)
        return 0;
    // A countdown of 60 read 12.7 seconds ago leaves 60 - 12 = 48. The subtraction runs in 64
    // bits, so extreme values do not overflow before the result is brought back to 32.
    const double elapsed = std::floor(base::now() - *dateReadedFromDatabase_);
    return base::saturatingInt(std::int64_t(countdown_) - base::saturatingInt64(elapsed));
}

void PromotionButton::promotionButtonTapped()
{
    if (desktopButtonType_ == kPrizeLeagueType) {
        Navigator::shared().openPrizeLeague(vsm_arrayValueForKey(dictPromo_, "premios"));
        return;
    }
    if (desktopButtonType_ == kShieldsOffer || desktopButtonType_ == kCashOffer) {
        Navigator::shared().showMissionOverlay(dictPromo_, offerCountdownTime(), desktopButtonType_);
        return;
    }
    if (giftType_ == Navigator::kBuyShields || giftType_ == Navigator::kBuyCash) {
        Navigator::shared().showBuyShieldsOverlay(giftType_);
        return;
    }
    Navigator::shared().showPromotionOverlay(
        {titlePromo_, descPromo_, bigImageName_,
         base::sharedSelf(this), giftType_});
}

void PromotionButton::promotionReceived(const Json& promo)
{
    if (promo.is_object())
        fillWithDictionary(promo);
    else
        stopLevitation();
}

// ---- floating

void PromotionButton::beginLevitation()
{
    setHidden(false);
    // A floating asked to stop but still finishing its move goes on.
    shouldStop_ = false;
    if (animating_)
        return;
    stepAnimation_ = 1;
    animating_ = true;
    ++run_;
    levitateUp();
}

void PromotionButton::levitateUp() { move(Move::Up); }

void PromotionButton::levitateDown() { move(Move::Down); }

void PromotionButton::move(Move direction)
{
    // The step divides height and time alike: 30 points in 0.3 s, 15 in 0.15 s, 10 in 0.1 s, so
    // the average speed stays the same. max guards against dividing by zero.
    const double step = std::max(1, stepAnimation_);
    const double distance = kBounceHeight / step;
    gfx::Point centre = center();
    centre.y += direction == Move::Up ? -distance : distance;
    const auto curve = direction == Move::Up ? ui::AnimationOptions::CurveEaseOut : ui::AnimationOptions::CurveEaseIn;
    ui::View::animate(kBounceDuration / step, 0, curve | ui::AnimationOptions::AllowUserInteraction,
                      [this, centre] { setCenter(centre); },
                      base::bindWeak(this, [direction, run = run_](PromotionButton& button, bool) {
                          button.moveEnded(direction, run);
                      }));
}

// Chains the next move: down follows up after kTurnDelay, and a lower bounce follows down at once,
// or the full height again after a pause of kRestDelay.
void PromotionButton::moveEnded(Move direction, std::uint64_t run)
{
    if (run != run_ || !animating_)
        return;
    auto next = [](Move move) {
        return [move](PromotionButton& button) { button.move(move); };
    };
    // A stop is looked at after a down move and not here, so that the button ends where its bounce
    // began.
    if (direction == Move::Up) {
        moves_.performAfter("down", base::Duration(kTurnDelay), base::bindWeak(this, next(Move::Down)));
        return;
    }
    if (shouldStop_) {
        animating_ = false;
        return;
    }
    // The step runs 1, 2, 3 and back to 1, and the pause comes with the return to 1.
    const bool rest = stepAnimation_ >= 3;
    stepAnimation_ = rest ? 1 : stepAnimation_ + 1;
    if (rest)
        moves_.performAfter("up", base::Duration(kRestDelay), base::bindWeak(this, next(Move::Up)));
    else
        move(Move::Up);
}

void PromotionButton::stopLevitation()
{
    shouldStop_ = true;
    // A start still waiting would show the button again, since beginLevitation unhides it.
    moves_.cancel("begin");
    setHidden(true);
}

void PromotionButton::stopLevitationWithoutHide()
{
    // Drops the waiting start, turn and rest, which would otherwise move the button after it is
    // back in place.
    moves_.cancelAll();
    shouldStop_ = true;
    animating_ = false;
    stepAnimation_ = 1;
    // The move under way ends here, where the button rests.
    ++run_;
    layer()->removeAllAnimations();
    setFrame(inicialPosition_);
}
