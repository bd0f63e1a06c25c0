#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "screens/leagues/LeagueViewControllerCore.h"

#include <functional>
#include <memory>
#include <string>

class LeagueState1;
class LeagueState3;
class MatchResults;

namespace ui {
class Button;
class CountingLabel;
class ImageView;
class Label;
class TextView;
} // namespace ui

// The league screen on the home tab, drawn by league state: admitted and
// waiting (state 1 view), running with the next or the live match, running
// with the round being processed (progress, tip, a refresh every few
// seconds), and the season processed with the vacancies (state 3 view).
// From it the user opens the standings, the rounds, the prizes, the live
// match, either side's team sheet and the vacancies, and switches between
// the career and the premium league with the header's action button.
// Main thread only.
class LeagueViewController : public LeagueViewControllerCore,
                             public VSMCountdownTimerLabelDelegate,
                             public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LeagueViewController";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kShieldLocalUserInfo = "shield_local";
    static constexpr const char* kShieldAwayUserInfo = "shield_away";
    static constexpr const char* kCaptionColor = "#333333";
    static constexpr int kCountdownFormat = 1;
    static constexpr double kFlipDuration = 0.5;
    static constexpr double kSwitchEnableDelay = 0.6;
    static constexpr double kProgressDuration = 0.8;
    // The view tagged so in the processing panel is the progress bar's track.
    static constexpr int kProgressTrackTag = 1;

    explicit LeagueViewController(const std::string& nibName = kNibName);

    std::string getControllerName() const override;
    void requestFinishedLoading() override;
    void configState2WithData(const Json& data);
    void showActionButton();
    void btnActionTapped() override;
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;

    // ---- actions
    void clasificationTapped();
    void roundTapped();
    void prizesTapped();
    void seeDirectMatch();
    void showLeftUser();
    void showRightUser();
    // A challenge launched from a side's team sheet.
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    // The width the progress bar takes for `percent` of a track that wide.
    static double progressWidth(int percent, double track);
    // The round the caption names: the current one, or the last when the
    // league has played them all.
    static int captionRound(int currentRound, int rounds);

    const std::shared_ptr<LeagueState1>& viewState1() const { return viewState1_; }
    const std::shared_ptr<LeagueState3>& viewState3() const { return viewState3_; }
    const std::shared_ptr<ui::View>& viewState2() const { return viewState2_; }
    const std::shared_ptr<ui::View>& viewState2_1() const { return viewState2_1_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgBackTitle() const { return imgBackTitle_; }
    const std::shared_ptr<ui::Button>& btnRanking() const { return btnRanking_; }
    const std::shared_ptr<ui::Button>& btnRound() const { return btnRound_; }
    const std::shared_ptr<ui::Button>& btnAwards() const { return btnAwards_; }
    const std::shared_ptr<ui::ImageView>& backRound() const { return backRound_; }
    const std::shared_ptr<ui::Label>& txtJornadaX() const { return txtJornadaX_; }
    const std::shared_ptr<ui::Label>& lblTitDivision() const { return lblTitDivision_; }
    const std::shared_ptr<ui::Label>& lblPosition() const { return lblPosition_; }
    const std::shared_ptr<ui::Label>& lblNameLocal() const { return lblNameLocal_; }
    const std::shared_ptr<ui::Label>& lblNameAway() const { return lblNameAway_; }
    const std::shared_ptr<ui::ImageView>& imgShieldLocal() const { return imgShieldLocal_; }
    const std::shared_ptr<ui::ImageView>& imgShieldAway() const { return imgShieldAway_; }
    const std::shared_ptr<ui::Label>& txtPosLocal() const { return txtPosLocal_; }
    const std::shared_ptr<ui::Label>& txtPosAway() const { return txtPosAway_; }
    const std::shared_ptr<ui::Label>& lblPosLocal() const { return lblPosLocal_; }
    const std::shared_ptr<ui::Label>& lblPosAway() const { return lblPosAway_; }
    const std::shared_ptr<ui::ImageView>& icoVS() const { return icoVS_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblPlaysIn() const { return lblPlaysIn_; }
    const std::shared_ptr<ui::Button>& btnMatch() const { return btnMatch_; }
    const std::shared_ptr<ui::Button>& btnMatchVS() const { return btnMatchVS_; }
    const std::shared_ptr<ui::ImageView>& imgLightDirect() const { return imgLightDirect_; }
    const std::shared_ptr<ui::Label>& lblLeagueFinish() const { return lblLeagueFinish_; }
    const std::shared_ptr<ui::Label>& txtProcessing() const { return txtProcessing_; }
    const std::shared_ptr<ui::View>& progressView() const { return progressView_; }
    const std::shared_ptr<ui::ImageView>& imgSpinner() const { return imgSpinner_; }
    const std::shared_ptr<ui::CountingLabel>& lblProgress() const { return lblProgress_; }
    const std::shared_ptr<ui::Label>& txtTipsTitle() const { return txtTipsTitle_; }
    const std::shared_ptr<ui::TextView>& txtTipsView() const { return txtTipsView_; }

private:
    void drawRoundReady(const Json& data, bool live);
    void drawFinished();
    void drawLive();
    void drawProcessing(const Json& data);
    void drawLook();
    void drawSide(const Json& side, const std::shared_ptr<ui::Label>& name, const std::shared_ptr<ui::Label>& position,
                  const std::shared_ptr<ui::ImageView>& shield, const char* userInfo);
    void showUser(const char* liveKey, const char* key);
    void setCaption(int round, const char* reference);
    int numberOfRounds() const;
    // The header action button takes touches again in a moment.
    void enableSwitchLater();
    // Adds `view` to the screen's view when it is not there.
    void addStateView(const std::shared_ptr<ui::View>& view);

    std::shared_ptr<LeagueState1> viewState1_;
    std::shared_ptr<LeagueState3> viewState3_;
    std::shared_ptr<ui::View> viewState2_, viewState2_1_;
    std::shared_ptr<ui::ImageView> imgBackground_, imgBackTitle_;
    std::shared_ptr<ui::Button> btnRanking_, btnRound_, btnAwards_;
    std::shared_ptr<ui::ImageView> backRound_;
    std::shared_ptr<ui::Label> txtJornadaX_, lblTitDivision_, lblPosition_;
    std::shared_ptr<ui::Label> lblNameLocal_, lblNameAway_;
    std::shared_ptr<ui::ImageView> imgShieldLocal_, imgShieldAway_;
    std::shared_ptr<ui::Label> txtPosLocal_, txtPosAway_, lblPosLocal_, lblPosAway_;
    std::shared_ptr<ui::ImageView> icoVS_;
    std::shared_ptr<VSMCountdownTimerLabel> lblPlaysIn_;
    std::shared_ptr<ui::Button> btnMatch_, btnMatchVS_;
    std::shared_ptr<ui::ImageView> imgLightDirect_;
    std::shared_ptr<ui::Label> lblLeagueFinish_;
    std::shared_ptr<ui::Label> txtProcessing_;
    std::shared_ptr<ui::View> progressView_;
    std::shared_ptr<ui::ImageView> imgSpinner_;
    std::shared_ptr<ui::CountingLabel> lblProgress_;
    std::shared_ptr<ui::Label> txtTipsTitle_;
    std::shared_ptr<ui::TextView> txtTipsView_;
    base::OneShotTimer switchTimer_;
};
