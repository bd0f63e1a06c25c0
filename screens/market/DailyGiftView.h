#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "screens/framework/ScreenOverlay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The daily gift: a button per day of the server's streak, today's
// collect-now button and the gift of a day once it has been collected (the
// last day's big prize can always be previewed). Collecting sends
// "daily_bonus" "recoger"; the answer's row is shown again with a stamp on
// today's gift. At most one is on screen; the home asks isSomeDailyShowing
// before making one. Main thread.
class DailyGiftView : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "DailyGiftView";
    static constexpr const char* kScript = "daily_bonus";
    static constexpr int kGiftShields = 1;
    static constexpr int kGiftCash = 2;
    static constexpr int kGiftBoost = 3;
    static constexpr int kGiftEquipment = 4;
    static constexpr double kHeaderDelay = 0.8;
    static constexpr double kGiftFadeDuration = 0.8;
    // How far the header image overshoots on its bounce, phone and tablet.
    static constexpr double kHeaderBouncePhone = 135;
    static constexpr double kHeaderBounceTablet = 270;

    // The picture of a day button: a resource image, and the content-network
    // picture that replaces it when it arrives (shields gifts only).
    struct DayButtonImage {
        std::string resource;
        std::optional<std::string> network;
        bool operator==(const DayButtonImage&) const = default;
    };

    // Made from the interface file and filled from a daily record's "bonus"
    // and "day_inRow"; not shown yet.
    static std::shared_ptr<DailyGiftView> makeDailyViewWithDictionary(const Json& daily,
                                                                      const std::string& nibName = kNibName);
    static bool isSomeDailyShowing();

    void show() override;
    void hide() override;

    // Fills the whole overlay from the row and the index of today.
    void fillViewWithBonus(const Json& bonus, std::int32_t dayInRow);
    // Shows one day of the row.
    void fillViewWithDaysInARow(std::int32_t day);
    // A day button's action: shows that button's day.
    void changeDay(const ui::Button& button);
    // The picture of a day button of that gift kind, day index and state; an
    // unknown kind gets the day's plain numbered button.
    DayButtonImage getImageForGiftType(std::int32_t type, std::int32_t day, bool collected) const;
    void animateHeaderImage();
    // Collects today's gift.
    void receiveBonus();
    void continueTapped() { hide(); }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    std::int32_t dayInRow() const { return dayInRow_; }
    const Json& arrayDaily() const { return arrayDaily_; }
    // The day shown now (-1 before any).
    std::int32_t shownDay() const { return shownDay_; }
    const std::shared_ptr<ui::ImageView>& imgDailyAnimation() const { return imgDailyAnimation_; }
    const std::shared_ptr<ui::ImageView>& imgCollected() const { return imgCollected_; }
    const std::shared_ptr<ui::ImageView>& imgBackDays() const { return imgBackDays_; }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& txtSubTitle() const { return txtSubTitle_; }
    const std::shared_ptr<ui::Label>& txtDesc() const { return txtDesc_; }
    const std::shared_ptr<ui::Button>& btnClickHere() const { return btnClickHere_; }
    const std::shared_ptr<ui::Label>& txtClickHere() const { return txtClickHere_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayBtnDays() const { return arrayBtnDays_; }
    const std::shared_ptr<ui::Button>& btnContinuar() const { return btnContinuar_; }
    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }

private:
    // "¡Recógelo ahora!" collects once until its answer comes.
    RequestInFlightGuard collecting_;
    std::int32_t lastIndex() const;
    bool isInRow(std::int32_t day) const;
    void setDayButtonImage(std::size_t index, const DayButtonImage& picture);
    void setCollectNowShown(bool shown);
    // Puts the day's gift in the container; false when the entry has none to
    // show.
    bool showGift(const Json& entry);
    void bonusReceived(const Json& answer);
    // Today's gift of shields or cash, once per collection.
    void recordCollectedGift();
    // The stamp drops onto today's gift, then bounces.
    void playStamp();
    void bounceStamp();
    void bounceHeader();

    std::shared_ptr<ui::ImageView> imgDailyAnimation_, imgCollected_, imgBackDays_;
    std::shared_ptr<ui::Label> txtTitle_, txtSubTitle_, txtDesc_, txtClickHere_;
    std::shared_ptr<ui::Button> btnClickHere_, btnContinuar_;
    std::vector<std::shared_ptr<ui::Button>> arrayBtnDays_;
    std::shared_ptr<ui::View> containerView_;
    Json arrayDaily_ = Json::array();
    std::int32_t dayInRow_ = 0;
    std::int32_t shownDay_ = -1;
    // The content-network picture each day button waits for: a late one for
    // an earlier state of the button is dropped.
    std::vector<std::string> expectedURLs_;
    base::OneShotTimer headerTimer_;
};
