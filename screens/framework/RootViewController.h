#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLProgressBar.h"
#include "screens/framework/RootViewControllerCore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Footballer;
class MatchResults;
class MissionIndicatorImageView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The edition's home screen (interface file "RootViewController"): the
// column of menu buttons (auctions, challenges, tournaments, sprints), the
// league widget with the user's current or live match, the messages and
// missions buttons, the beginner offer (mega prize) or the promotion button
// with their countdowns, and the footballer being improved with a
// finish-now button. It draws what the engine dispatches. Main thread.
class RootViewController : public RootViewControllerCore, public VSMCountdownTimerLabelDelegate {
public:
    static constexpr double kBackgroundCheckDelay = 10.0;
    static constexpr double kReorderDuration = 0.3;
    static constexpr double kFlipDuration = 0.5;
    static constexpr double kImprovementEndReloadDelay = 1.0;
    // Seconds of improvement one shield finishes.
    static constexpr int kSecondsPerShield = 600;
    static constexpr int kFinishQuestionAskType = 7;
    static constexpr int kHomeTab = 0;

    explicit RootViewController(std::string nibName = {});

    // ---- the engine's hooks
    void fillTexts() override {}
    void showDailyGiftWithDictionary(const Json& daily) override;
    void showHelpViewToAcceptTerms() override;
    void showNews(const Json& news, const Json& banner) override;
    void showWoWAnimationWithFootballers(const std::shared_ptr<FootballersList>& squad) override;
    void configurePlayerImprovementView(const Json& improving) override;
    // Only while the home tab is selected.
    void requestFinishedLoading() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    // ---- drawing
    void drawButtons();
    void loadImages();
    void drawLeagueData();
    void showHiddeLeagueSubview();
    void setNumUnreadedMessages(int count);
    void setMegaPremioTimerLabel(int seconds);
    void setPlayerImprovementTimer(int seconds);
    // `ended` is the label whose countdown ended, or null.
    void reordenarVistaswithProgressBar(const VSMCountdownTimerLabel* ended);
    void reorderSpecialButtons();
    void missionListRefreshed();
    void incomingNewMission();
    void incomingMissionAnimation();
    // Any overlay closed: a forced reload runs now.
    void mustReloadDesktop();
    // A logout or erasure: a new user's team is drawn again.
    void loguedOutDeletedUser();

    // ---- actions
    void signingsTapped();
    void challengeTapped();
    void tournamentTapped();
    void sprintsTapped();
    void leagueTapped();
    void changeLeagueTapped();
    void showLeftUser();
    void showRightUser();
    void messagesTapped();
    void btnMissionTapped();
    void megapremioTapped();
    void VSMAccountTapped();
    void finishImprovementTapped();
    void finishPlayerImprovement();
    // A challenge launched from a team sheet reported its result.
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    // The finish-now price of `secondsLeft` of improvement: one shield per
    // started 600 s, at least one.
    static int finishNowPrice(int secondsLeft);

    // The finish-now question first, then the engine's question.
    void userSaidYes() override;
    void userSaidNo() override;

    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // ---- fields
    const std::vector<std::shared_ptr<ui::View>>& arrayButtons() const { return menuButtons(); }
    // The titles the menu was last built with.
    const std::vector<std::string>& menuTitles() const { return menuTitles_; }
    const std::shared_ptr<Footballer>& footballer() const { return footballer_; }
    int finishPlayer() const { return finishPlayer_; }
    int leagueLoaded() const { return leagueLoaded_; }
    const std::shared_ptr<ui::Button>& btnMessages() const { return btnMessages_; }
    const std::shared_ptr<ui::Button>& btnUnreadedMessages() const { return btnUnreadedMessages_; }
    const std::shared_ptr<ui::Button>& btnMissions() const { return btnMissions_; }
    const std::shared_ptr<ui::Button>& btnMissionManager() const { return btnMissionManager_; }
    const std::shared_ptr<ui::Button>& btnMissionCount() const { return btnMissionCount_; }
    const std::shared_ptr<ui::Button>& mpImage() const { return mpImage_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& megaPremioTimer() const { return megaPremioTimer_; }
    const std::shared_ptr<ui::View>& promotionButtonView() const { return promotionButtonView_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& promotionButtonTimerLabel() const
    {
        return promotionButtonTimerLabel_;
    }
    const std::shared_ptr<ui::View>& playerImprovementView() const { return playerImprovementView_; }
    const std::shared_ptr<ui::Label>& piTitleLabel() const { return piTitleLabel_; }
    const std::shared_ptr<ui::Label>& piPlayerLabel() const { return piPlayerLabel_; }
    const std::shared_ptr<KLProgressBar>& piTimerLabel() const { return piTimerLabel_; }
    const std::shared_ptr<ui::ImageView>& progressBarImg() const { return progressBarImg_; }
    const std::shared_ptr<ui::Button>& piFinishBtn() const { return piFinishBtn_; }
    const std::shared_ptr<ui::View>& viewLeague() const { return viewLeague_; }
    const std::shared_ptr<ui::Label>& txtJornadaX() const { return txtJornadaX_; }
    const std::shared_ptr<ui::View>& viewJornadaBand() const { return viewJornadaBand_; }
    const std::shared_ptr<ui::Label>& txtNextLeague() const { return txtNextLeague_; }
    const std::shared_ptr<ui::Label>& lblLocal() const { return lblLocal_; }
    const std::shared_ptr<ui::Label>& lblAway() const { return lblAway_; }
    const std::shared_ptr<ui::Label>& lblPosLocal() const { return lblPosLocal_; }
    const std::shared_ptr<ui::Label>& lblPosAway() const { return lblPosAway_; }
    const std::shared_ptr<ui::Label>& lblGoToLeague() const { return lblGoToLeague_; }
    const std::shared_ptr<ui::Label>& lblLeagueFinish() const { return lblLeagueFinish_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimerDirect() const { return lblTimerDirect_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimerNextLeague() const { return lblTimerNextLeague_; }
    const std::shared_ptr<ui::Button>& btnLeagueSpecial() const { return btnLeagueSpecial_; }
    const std::shared_ptr<ui::Button>& btnBackLeague() const { return btnBackLeague_; }
    const std::shared_ptr<ui::ImageView>& imgDirect() const { return imgDirect_; }
    const std::shared_ptr<ui::ImageView>& imgSpinner() const { return imgSpinner_; }
    const std::shared_ptr<ui::ImageView>& imgLeagueFinish() const { return imgLeagueFinish_; }
    const std::shared_ptr<ui::ImageView>& icoLocal() const { return icoLocal_; }
    const std::shared_ptr<ui::ImageView>& icoAway() const { return icoAway_; }

protected:
    std::function<void()> actionForSelector(const std::string& selector) override;

private:
    // The home side (left) or the away side of the shown match.
    void showUser(bool home);
    void drawRunningLeague(const Json& data);
    // The widget's parts that the league's state shows (the round's strip
    // follows its title).
    void showLeagueSubviewsOfState();
    void setSide(const Json& side, const std::shared_ptr<ui::Label>& name, const std::shared_ptr<ui::Label>& position,
                 const std::shared_ptr<ui::ImageView>& shield, const char* userInfo);
    void observeTeam();
    void teamChanged();
    std::string text(const char* section, const char* reference) const;

    std::shared_ptr<ui::Button> btnMessages_, btnUnreadedMessages_;
    std::shared_ptr<ui::Button> mpImage_;
    std::shared_ptr<VSMCountdownTimerLabel> megaPremioTimer_;
    std::shared_ptr<MissionIndicatorImageView> imgAnimate_;
    std::shared_ptr<ui::View> promotionButtonView_;
    std::shared_ptr<VSMCountdownTimerLabel> promotionButtonTimerLabel_;
    std::shared_ptr<ui::View> playerImprovementView_;
    std::shared_ptr<ui::Label> piTitleLabel_, piPlayerLabel_;
    std::shared_ptr<KLProgressBar> piTimerLabel_;
    std::shared_ptr<ui::ImageView> progressBarImg_;
    std::shared_ptr<ui::View> piProgressTrack_;
    std::shared_ptr<ui::Button> piFinishBtn_;
    std::shared_ptr<ui::ImageView> piImgShirt_, piImgFace_;
    std::shared_ptr<ui::Button> btnMissions_, btnMissionManager_, btnMissionCount_;
    std::shared_ptr<ui::View> viewLeague_, viewJornadaBand_;
    std::shared_ptr<ui::Label> txtJornadaX_, txtNextLeague_, lblLocal_, lblAway_, txtPosLocal_, txtPosAway_,
        lblPosLocal_, lblPosAway_, lblGoToLeague_, lblLeagueFinish_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTimerDirect_, lblTimerNextLeague_;
    std::shared_ptr<ui::Button> btnLocalUser_, btnAwayUser_, btnBackLeague_, btnLeagueSpecial_;
    std::shared_ptr<ui::ImageView> icoLocal_, icoAway_, icoNextLeague_, imgLeagueFinish_, vsLeague_, imgDirect_,
        imgSpinner_;

    std::shared_ptr<Footballer> footballer_;
    int finishPlayer_ = 0;
    int leagueLoaded_ = 0;
    std::vector<std::string> menuTitles_;
    base::Subscription teamObservation_;
    std::vector<base::Subscription> observations_;
    base::OneShotTimer backgroundCheckTimer_;
    base::OneShotTimer improvementEndTimer_;
};
