#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>
#include <vector>

class Mission;

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace ui

// The detail of one mission with its Go (or collect) button, and the game's
// generic offer panel: a title, a text, an optional countdown and a button
// that leads to the shields or cash store, the shop's equipment or the
// account. Made from the interface file "MissionOverlay" for each showing.
// The panel unfolds in steps of 0.3 s after it shows and folds back before
// it leaves; the steps are the overlay's own, so none runs once it is gone.
// It closes on Go, on a new mission and when the application comes back to
// the foreground. Main thread.
class MissionOverlay : public ScreenOverlay,
                       public VSMCountdownTimerLabelDelegate,
                       public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "MissionOverlay";
    // Posted when Go is tapped on a mission (an open mission list closes).
    static constexpr const char* kMissionOverlayGo = "kMissionOverlayGo";
    static constexpr const char* kEnterForegroundNotification = "kEnterForegroundReceivedNotification";

    // The offer panel's button types.
    static constexpr int kButtonMission = 0;
    static constexpr int kButtonBuyShields = 1;
    static constexpr int kButtonBuyCash = 2;
    static constexpr int kButtonShopEquipment = 7;
    static constexpr int kButtonMyAccount = 8;

    static constexpr double kStepDuration = 0.3;
    static constexpr double kMissionEntranceDelay = 0.6;
    static constexpr double kOfferEntranceDelay = 0.5;

    static std::shared_ptr<MissionOverlay> make();

    // The entry points: a mission's detail, or the offer panel from
    // "titulo" and "descripcion" with a countdown in seconds (0: none) and
    // the button type.
    void showWithMission(const std::shared_ptr<Mission>& mission);
    // A mission's detail, in place of one of the same mission still up. A
    // complete mission comes again with every answer that still holds it,
    // until it is collected: it keeps one panel, the newest, on top (a panel
    // left under the collected one would offer to collect it again).
    static void showMissionOnce(const std::shared_ptr<Mission>& mission);
    void showWithDictionary(const Json& dictionary, int countdown, int desktopButtonType);

    void goTapped();
    // Folds the panel back, then leaves.
    void hide() override;

    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    int desktopButtonType() const { return desktopButtonType_; }
    const std::shared_ptr<Mission>& myMission() const { return myMission_; }
    bool isHiding() const { return hiding_; }
    // The entrance step under way (1 to 4; 0 before, 5 once done).
    int entranceStep() const { return entranceStep_; }
    gfx::Rect contentMissionFrame() const { return contentMissionFrame_; }

    const std::shared_ptr<ui::ImageView>& imgManager() const { return imgManager_; }
    const std::shared_ptr<ui::Label>& lblTitleMission() const { return lblTitleMission_; }
    const std::shared_ptr<ui::TextView>& lblDescMission() const { return lblDescMission_; }
    const std::shared_ptr<ui::Label>& txtAward() const { return txtAward_; }
    const std::shared_ptr<ui::Label>& txtDuration() const { return txtDuration_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimer() const { return lblTimer_; }
    const std::shared_ptr<ui::View>& missionDescriptionView() const { return missionDescriptionView_; }
    const std::shared_ptr<ui::ImageView>& imgDownBar() const { return imgDownBar_; }
    const std::shared_ptr<ui::View>& buttonsView() const { return buttonsView_; }
    const std::shared_ptr<ui::Button>& btnCancel() const { return btnCancel_; }
    const std::shared_ptr<ui::Button>& btnGo() const { return btnGo_; }
    const std::shared_ptr<ui::View>& barContainerView() const { return barContainerView_; }
    const std::shared_ptr<ui::View>& barBackgroundView() const { return barBackgroundView_; }
    const std::shared_ptr<ui::View>& barView() const { return barView_; }
    const std::shared_ptr<ui::Label>& lblProgress() const { return lblProgress_; }
    const std::shared_ptr<ui::ImageView>& imgMissionComplete() const { return imgMissionComplete_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayAwardIcons() const { return arrayAwardIcons_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayAwardLabels() const { return arrayAwardLabels_; }
    const std::shared_ptr<ui::ImageView>& imgClock() const { return imgClock_; }

    void bindOutlets(ui::NibBinder& nib) override;
    // The interface file gives the offer text's height ("offerTextHeight")
    // and how far below the progress bar's top a complete mission's reward
    // icons sit ("awardIconDrop").
    bool setNibProperty(const std::string& name, const Json& value) override;
    double offerTextHeight() const { return offerTextHeight_; }
    double awardIconDrop() const { return awardIconDrop_; }
    void awakeFromNib() override;
    void hideFinished() override;

private:
    void reset();
    void observe();
    void fillWithMission(const std::shared_ptr<Mission>& mission);
    void adjustLayout();
    void startAnimation();
    void entranceStep(int step);
    void exitStep(int step);

    int desktopButtonType_ = kButtonMission;
    std::shared_ptr<ui::ImageView> imgManager_;
    std::shared_ptr<ui::Label> lblTitleMission_;
    std::shared_ptr<ui::TextView> lblDescMission_;
    std::shared_ptr<ui::Label> txtAward_;
    std::shared_ptr<ui::Label> txtDuration_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTimer_;
    std::shared_ptr<ui::View> missionDescriptionView_;
    std::shared_ptr<ui::ImageView> imgDownBar_;
    std::shared_ptr<ui::View> buttonsView_;
    std::shared_ptr<ui::Button> btnCancel_;
    std::shared_ptr<ui::Button> btnGo_;
    std::shared_ptr<ui::View> barContainerView_;
    std::shared_ptr<ui::View> barBackgroundView_;
    std::shared_ptr<ui::View> barView_;
    std::shared_ptr<ui::Label> lblProgress_;
    std::shared_ptr<ui::ImageView> imgMissionComplete_;
    std::vector<std::shared_ptr<ui::ImageView>> arrayAwardIcons_;
    std::vector<std::shared_ptr<ui::Label>> arrayAwardLabels_;
    std::shared_ptr<Mission> myMission_;
    std::shared_ptr<ui::ImageView> imgClock_;
    gfx::Rect contentMissionFrame_;

    bool hiding_ = false;
    int entranceStep_ = 0;
    base::OneShotTimer step_;
    base::Subscription foreground_;
    base::Subscription newMission_;
    double offerTextHeight_ = 0;
    double awardIconDrop_ = 0;
};
