#include "screens/framework/PromotionButton.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Saturating.h"
#include "screens/framework/LeagueOpeners.h"

#include <cmath>
#include <iostream>

using namespace VSMSafeAccess;

void PromotionButton::awakeFromNib()
{
    ui::Button::awakeFromNib();
    std::weak_ptr<PromotionButton> self = std::static_pointer_cast<PromotionButton>(shared_from_this());
    ui::Control::Action action = [self] {
        if (auto button = self.lock())
            button->tapped();
    };
    addTarget(this, std::move(action), ui::ControlEvent::TouchUpInside);
}

void PromotionButton::fillWithDictionary(const Json& promo)
{
    if (!promo.is_object()) {
        promo_ = nullptr;
        setHidden(true);
        return;
    }
    promo_ = promo;
    offer_ = vsm_dictValueForKey(promo, "oferta");
    desktopButtonType_ = vsm_intForKey(promo, "tipo_boton_escritorio");
    countdown_ = vsm_intForKey(promo, "countdown");
    readAt_ = base::now();
    setHidden(false);
    UserManager::sharedManager().setForzeReloadDesktop(true);
    if (desktopButtonType_ == kPrizeLeagueType)
        showPrizeLeagueFace();
}

void PromotionButton::showPrizeLeagueFace()
{
    const Json ranking = vsm_arrayValueForKey(promo_, "premios");
    // An empty ranking keeps the face the button had.
    if (!ranking.is_array() || ranking.empty())
        return;
    const Json& prize = vsm_dictRefForKey(ranking.front(), "premio");
    const int type = vsm_intForKey(prize, "tipo");
    std::string fallback = "prizeleague.png";
    std::optional<std::string> network;
    if (type == 1) {
        fallback = "prizeleague_shield.png";
        network = "personalizada.prizeleague_shield_" + std::to_string(UserManager::sharedManager().idTeam()) + ".png";
    } else if (type == 2) {
        fallback = "prizeleague_cash.png";
    } else if (type == 6) {
        network = vsm_stringForKey(vsm_dictRefForKey(prize, "datos"), "icono");
    }
    setBackgroundImage(gfx::Image::named(fallback));
    if (!network)
        return;
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(*network));
    if (!url)
        return;
    std::weak_ptr<VSMImageManagerDelgate> self = std::static_pointer_cast<PromotionButton>(shared_from_this());
    if (auto image = VSMImageManager::imageWithURL(*url, self, {}, true))
        setBackgroundImage(image);
}

void PromotionButton::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                   const std::string& /*url*/, const std::any& /*userInfo*/)
{
    if (image)
        setBackgroundImage(image);
}

int PromotionButton::offerCountdownTime() const
{
    if (!readAt_)
        return 0;
    const double elapsed = std::floor(base::now() - *readAt_);
    return base::saturatingInt(std::int64_t(countdown_) - base::saturatingInt64(elapsed));
}

void PromotionButton::tapped()
{
    if (desktopButtonType_ == kPrizeLeagueType) {
        LeagueOpeners::openPrizeLeague(vsm_arrayValueForKey(promo_, "premios"));
        return;
    }
    std::clog << "[PromotionButton] the offer of type " << desktopButtonType_ << ": not built yet\n";
}
