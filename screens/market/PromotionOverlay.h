#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "screens/framework/PromotionDelegate.h"
#include "screens/framework/ScreenOverlay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace ui

// A picture promotion's panel: its title, text and picture, and the accept
// button that collects the gift ("recoger_promocion") and then closes. The
// collected prize shows in place of the text; the promotion that follows
// goes back to the caller (the home's promotion button). Made from the
// interface file "PromotionOverlay" for each tap. Main thread.
class PromotionOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "PromotionOverlay";
    static constexpr const char* kScript = "recoger_promocion";
    static constexpr const char* kSpecialPrizeUserInfo = "imgGiftSpecial";
    static constexpr int kSpecialPrize = 6;

    static std::shared_ptr<PromotionOverlay> make();

    void showWithTitle(const std::string& title, const std::string& description, const std::string& imageName,
                       std::weak_ptr<PromotionDelegate> caller, std::int32_t giftType);
    // Collects the gift; once collected, closes.
    void acceptTapped();
    // The collect answer: the prize, and the next promotion for the caller.
    void receivedPromo(const Json& answer);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    bool received() const { return received_; }
    const std::shared_ptr<ui::Button>& btnAccept() const { return btnAccept_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::TextView>& txtViewDescription() const { return txtViewDescription_; }
    const std::shared_ptr<ui::ImageView>& imgGiftBox() const { return imgGiftBox_; }
    const std::shared_ptr<ui::ImageView>& imgMarker() const { return imgMarker_; }
    const std::shared_ptr<ui::View>& viewEquipment() const { return viewEquipment_; }

private:
    // "RECOGER" collects once until its answer comes.
    RequestInFlightGuard collecting_;
    void setAcceptTitle(const char* reference);
    void askPicture(const std::string& imageName, std::any userInfo);
    void showPrize(const Json& prize);

    std::shared_ptr<ui::Button> btnAccept_;
    bool received_ = false;
    std::weak_ptr<PromotionDelegate> caller_;
    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::TextView> txtViewDescription_;
    std::shared_ptr<ui::ImageView> imgGiftBox_, imgMarker_;
    std::shared_ptr<ui::View> viewEquipment_;
    // The picture asked for last: the promotion's picture arriving after the
    // prize's is dropped.
    std::optional<std::string> expectedURL_;
};
