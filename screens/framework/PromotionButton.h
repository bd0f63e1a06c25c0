#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/Button.h"

#include <optional>

// The home screen's promotion button: shows the current offer of a "promo"
// record and counts its time down from the moment it was read. What a tap
// opens is the market's; until it is built the tap is logged. Main thread.
class PromotionButton : public ui::Button, public VSMImageManagerDelgate {
public:
    static constexpr const char* kClassName = "PromotionButton";
    // The prize league: a touch shows its ranking.
    static constexpr int kPrizeLeagueType = 6;

    // Null (or no record) hides the button. A record shows it, forces the
    // next home appearance to reload, and keeps the offer ("oferta"), its
    // type ("tipo_boton_escritorio") and countdown with the time read.
    void fillWithDictionary(const Json& promo);
    // Seconds left of the offer: its countdown minus the whole seconds since
    // it was read; may be negative (0 before any offer).
    int offerCountdownTime() const;
    // 1 shields offer, 2 cash offer.
    int desktopButtonType() const { return desktopButtonType_; }
    const Json& offer() const { return offer_; }
    const Json& promo() const { return promo_; }

    void awakeFromNib() override;
    // A late picture of the button's face.
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

private:
    void tapped();
    // The face of a prize league: the first entry's prize.
    void showPrizeLeagueFace();

    Json promo_;
    Json offer_;
    int desktopButtonType_ = 0;
    int countdown_ = 0;
    std::optional<double> readAt_;
};
