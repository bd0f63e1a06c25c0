#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"
#include "screens/leagues/LeagueRoundCellProtocol.h"
#include "screens/leagues/records/TournamentMatches.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The rounds of the user's league, one at a time: the fixtures of the round
// shown with both sides, their places and the score, and the round's date,
// or for the current round an orange countdown to the next one. The arrows
// page through the rounds. The score of the user's last played match and a
// challenge played from a side's team sheet open the result screen. Opened
// from the league screen on the home tab, which fills it right after.
// Main thread only.
class LeagueRoundViewController : public KLViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public VSMImageManagerDelgate,
                                  public VSMCountdownTimerLabelDelegate,
                                  public LeagueRoundCellProtocol {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "LeagueRoundViewController";
    static constexpr double kBannerHeight = 50;
    // How long a touched row stays selected.
    static constexpr double kDeselectDelay = 0.5;
    // The countdown format of the league's next round.
    static constexpr int kCountdownFormat = 2;

    explicit LeagueRoundViewController(std::string nibName = kNibName)
        : KLViewController(std::move(nibName))
    {
    }

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The fill, despite its name: the league's "jornadas", its current round
    // (the next to be played) and the league shown (0 career, 1 premium).
    void initWithDictionary(const Json& rounds, int currentRound, int leagueType);
    // The round before and after the one shown, within the league.
    void backPage();
    void nextPage();
    // Draws the round shown: its caption, and its date or the countdown.
    void updateCurrentRound();
    // The number of rounds: the keys of the rounds dictionary.
    int numberOfRounds() const;

    void leagueRoundCellSelectedMatchResults(const std::shared_ptr<MatchResults>& result) override;
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;

    void viewDidLoad() override;
    // Leaving the stack stops the countdown.
    void willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) override;
    void bindOutlets(ui::NibBinder& nib) override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
        const std::any& userInfo) override;

    const Json& dictRounds() const { return dictRounds_; }
    const std::shared_ptr<TournamentMatches>& matches() const { return matches_; }
    int currentRound() const { return currentRound_; }
    int currentSeeingRound() const { return currentSeeingRound_; }
    // The fixtures of the round shown, as the table lists them.
    const TournamentMatches::Matches& roundMatches() const { return roundMatches_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& lblTitDivision() const { return lblTitDivision_; }
    const std::shared_ptr<ui::Label>& lblPosicion() const { return lblPosicion_; }
    const std::shared_ptr<ui::Label>& lblRound() const { return lblRound_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblPlayDate() const { return lblPlayDate_; }
    const std::shared_ptr<ui::Button>& btnLeftRound() const { return btnLeftRound_; }
    const std::shared_ptr<ui::Button>& btnRightRound() const { return btnRightRound_; }
    const std::shared_ptr<ui::Label>& txtMatches() const { return txtMatches_; }
    const std::shared_ptr<ui::Label>& txtPosLocal() const { return txtPosLocal_; }
    const std::shared_ptr<ui::Label>& txtPosAway() const { return txtPosAway_; }
    const std::shared_ptr<ui::Label>& txtResultado() const { return txtResultado_; }
    const std::shared_ptr<ui::Label>& txtLocalName() const { return txtLocalName_; }
    const std::shared_ptr<ui::Label>& txtAwayName() const { return txtAwayName_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }

private:
    void drawBackground(int leagueType);
    void showRound(int round);

    Json dictRounds_ = Json::object();
    std::shared_ptr<TournamentMatches> matches_;
    TournamentMatches::Matches roundMatches_;
    int currentRound_ = 0;
    int currentSeeingRound_ = 1;

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> lblTitDivision_, lblPosicion_, lblRound_;
    std::shared_ptr<VSMCountdownTimerLabel> lblPlayDate_;
    std::shared_ptr<ui::Button> btnLeftRound_, btnRightRound_;
    std::shared_ptr<ui::Label> txtMatches_, txtPosLocal_, txtPosAway_, txtResultado_, txtLocalName_, txtAwayName_;
    std::shared_ptr<ui::ImageView> imgBackground_, imgBackTitle_;
    base::OneShotTimer deselectTimer_;
};
