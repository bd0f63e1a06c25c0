#include "screens/framework/PromotionButton.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Saturating.h"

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
    std::clog << "[PromotionButton] the offer of type " << desktopButtonType_ << ": not built yet\n";
}
