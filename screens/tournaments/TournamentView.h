#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "screens/framework/AskUserDelegate.h"

#include <memory>
#include <string>

class Tournament;
class TournamentsViewControllerCore;

namespace ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace ui

// One tournament as a page of the pack's list: its name, picture, kind and
// cup, and the panel of its state for this user - blocked; open with a
// cooldown to wait or skip for shields; open to enter; under way with the
// round and its progress bar, going on or collecting the award, or leaving
// after a question. Entering and playing hand the server's answer to the
// play screen; skipping and leaving rebuild the list from the answer.
// Standings (or the bracket) and prize tiers open over it. Main thread only.
class TournamentView : public VSMItemScrollView,
                       public VSMImageManagerDelgate,
                       public VSMCountdownTimerLabelDelegate,
                       public AskUserDelegate {
public:
    static constexpr const char* kNibName = "TournamentView";
    static constexpr const char* kScript = "torneos";
    static constexpr const char* kPlayNibName = "PlayTournamentViewController";
    static constexpr const char* kTournamentUserInfo = "tournament";
    static constexpr const char* kCountdownUserInfo = "countdown";
    static constexpr const char* kPlayButtonUserInfo = "btnPlay";
    static constexpr int kCooldownFormat = 6;
    static constexpr int kLeaveAskType = 5;
    static constexpr double kBarDuration = 0.8;
    // After a skip or a leave, the list is rebuilt this much later.
    static constexpr double kRebuildDelay = 0.4;

    static std::shared_ptr<TournamentView> make();

    void fillWithTournament(const std::shared_ptr<Tournament>& tournament,
                            const std::shared_ptr<TournamentsViewControllerCore>& caller);

    // Actions.
    void enterTournamentTapped();
    void playTournament();
    void removeCooldown();
    void leaveTournamentTapped();
    void showRanking();
    void awardTapped();
    void userSaidYes() override;

    // Answers.
    void tournamentEnterResponse(const Json& answer);
    void goToPlayTournament(const Json& answer);
    void tournamentLeftResponse(const Json& answer);
    // The skip's answer: logged as shields spent, then as a leave's.
    void cooldownRemovedResponse(const Json& answer);

    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;
    void fillStaticTexts();

    const std::shared_ptr<Tournament>& tournament() const { return tournament_; }
    // The progress bar's width once its animation ends.
    double progressWidth() const;

    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblRound() const { return lblRound_; }
    const std::shared_ptr<ui::View>& progressRoundView() const { return progressRoundView_; }
    const std::shared_ptr<ui::ImageView>& progressRoundBackgroundImage() const { return progressRoundBackgroundImage_; }
    const std::shared_ptr<ui::ImageView>& imgTournament() const { return imgTournament_; }
    const std::shared_ptr<ui::Button>& btnRanking() const { return btnRanking_; }
    const std::shared_ptr<ui::Button>& btnAward() const { return btnAward_; }
    const std::shared_ptr<ui::Button>& btnLeague() const { return btnLeague_; }
    const std::shared_ptr<ui::Label>& lblTournamentType() const { return lblTournamentType_; }
    const std::shared_ptr<ui::View>& viewBlocked() const { return viewBlocked_; }
    const std::shared_ptr<ui::View>& viewCooldown() const { return viewCooldown_; }
    const std::shared_ptr<ui::View>& viewReady() const { return viewReady_; }
    const std::shared_ptr<ui::View>& viewOngoing() const { return viewOngoing_; }
    const std::shared_ptr<ui::Label>& lblBlocked() const { return lblBlocked_; }
    const std::shared_ptr<ui::Label>& lblCooldown() const { return lblCooldown_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblTimer() const { return lblTimer_; }
    const std::shared_ptr<ui::Button>& btnLeaveTournament() const { return btnLeaveTournament_; }
    const std::shared_ptr<ui::Button>& btnPlayTournament() const { return btnPlayTournament_; }
    const std::shared_ptr<ui::Button>& btnEnterTournament() const { return btnEnterTournament_; }
    const std::shared_ptr<ui::Button>& btnStopCooldown() const { return btnStopCooldown_; }
    const std::shared_ptr<ui::Label>& lblStopCooldown() const { return lblStopCooldown_; }
    const std::shared_ptr<ui::ImageView>& imgTrophy() const { return imgTrophy_; }

private:
    // The page's actions (the prize, the paid skip of the cooldown, ...) send
    // once until their answer comes.
    RequestInFlightGuard sending_;
    void hidePanels();
    void fillCooldown();
    void fillOngoing();
    // The round bar grows to this share (0 to 1) of its track.
    void showRoundProgress(double share);
    void send(const char* op, void (TournamentView::*handler)(const Json&));

    std::shared_ptr<ui::Label> lblName_;
    std::shared_ptr<ui::Label> lblRound_;
    std::shared_ptr<ui::View> progressRoundView_;
    std::shared_ptr<ui::ImageView> progressRoundBackgroundImage_;
    std::shared_ptr<ui::ImageView> imgTournament_;
    std::shared_ptr<ui::ImageView> imgTournamentBloqued_;
    std::shared_ptr<ui::Button> btnRanking_;
    std::shared_ptr<ui::Button> btnAward_;
    std::shared_ptr<ui::Button> btnLeague_;
    std::shared_ptr<ui::Label> lblTournamentType_;
    std::shared_ptr<ui::View> viewBlocked_;
    std::shared_ptr<ui::View> viewCooldown_;
    std::shared_ptr<ui::View> viewReady_;
    std::shared_ptr<ui::View> viewOngoing_;
    std::shared_ptr<ui::Label> lblBlocked_;
    std::shared_ptr<ui::Label> lblCooldown_;
    std::shared_ptr<VSMCountdownTimerLabel> lblTimer_;
    std::shared_ptr<ui::Button> btnLeaveTournament_;
    std::shared_ptr<ui::Button> btnPlayTournament_;
    std::shared_ptr<ui::Button> btnEnterTournament_;
    std::shared_ptr<Tournament> tournament_;
    // The list screen; it holds the page, so the page does not hold it.
    std::weak_ptr<TournamentsViewControllerCore> caller_;
    std::shared_ptr<ui::Button> btnStopCooldown_;
    std::shared_ptr<ui::Label> lblStopCooldown_;
    std::shared_ptr<ui::ImageView> imgTrophy_;
    std::shared_ptr<ui::ImageView> imgCost_;
    std::shared_ptr<ui::Label> lblCost_;
    base::DelayedCalls calls_;
};
