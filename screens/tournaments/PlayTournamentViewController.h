#pragma once

#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"
#include "screens/tournaments/TournamentScoreboardCaller.h"

#include <memory>
#include <string>
#include <vector>

class Match;
class MatchResults;
class ScreenOverlay;
class Tournament;
class TournamentMatches;

namespace ui {
class Button;
class Label;
class View;
} // namespace ui

// Where a tournament is played round by round, on the home tab. A tournament
// page hands it the server's answer first; the answer is kept class-wide and
// replaced by every later answer of this screen. The table shows one round
// at a time (a league or group round, the legs of a knockout round, the final
// with the match for third place) and the arrows step through the rounds the
// user can see. Playing sends the user's next match (or the knockout draw):
// the round's results, then the user's match on the result screen, then the
// standings or the bracket move the story on, up to the award.
// Main thread only.
class PlayTournamentViewController : public KLViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public TournamentScoreboardCaller {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "PlayTournamentViewController";
    static constexpr const char* kScript = "torneos";
    static constexpr const char* kRoundCell = "TournamentRoundCell";
    static constexpr const char* kGoalsCell = "TournamentRoundGoalsCell";
    // The strip over each section of the table; the table's section header
    // and footer heights are its height and the gap under a section.
    static constexpr const char* kSectionHeaderNibName = "TournamentRoundsSectionHeader";
    static constexpr double kBannerHeight = 50;
    // The no-energy message.
    static constexpr int kNoEnergyMessage = 4;
    static constexpr double kDisabledAlpha = 0.5;

    explicit PlayTournamentViewController(std::string nibName = kNibName);
    ~PlayTournamentViewController() override;

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The answer the screen reads next.
    static void setMyTournamentDataDictionary(const Json& answer);
    static Json myTournamentDataDictionary();
    // Takes the tournament id and keeps nothing: the answer names it.
    static void setTournamentId(int /*idTournament*/) {}

    // Actions.
    void playMatch();
    void backPage();
    void nextPage();
    void goToShop();
    void goBack();

    // Answers and callbacks.
    void tournamentReaded(const Json& answer);
    void matchPlayed(const Json& answer);
    void processedEliminatoryRounds(const Json& answer);
    // No readable answer came to a match or the draw.
    void playFailed();
    // The round's results have closed: the user's match on the result screen.
    void resultsHasBeenSeen();
    // The standings have closed: the kept answer is read again.
    void scoreboardDidHide() override;

    void updateCurrentRound();
    void requestFinishedLoading() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    // The rounds table.
    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;
    double tableViewHeightForFooterInSection(ui::TableView& table, int section) override;
    // The title of a section's header (empty for a league).
    std::string sectionTitle(int section) const;

    // Knockout mode: the tournament is in a knockout round or its award is
    // ready after the knockout.
    bool isKnockoutMode() const;

    const std::shared_ptr<Tournament>& myTournament() const { return myTournament_; }
    const std::shared_ptr<TournamentMatches>& matches() const { return matches_; }
    const std::shared_ptr<MatchResults>& matchResults() const { return matchResults_; }
    int currentSeeingRound() const { return currentSeeingRound_; }
    bool isFinished() const { return isFinished_; }
    bool receivedPrize() const { return receivedPrize_; }
    bool showingReturnRound() const { return showingReturnRound_; }
    bool justPlayedMatch() const { return justPlayedMatch_; }
    bool playerHasBeenEliminated() const { return playerHasBeenEliminated_; }
    bool isPlayButtonEnabled() const;
    bool isEnergyCostEnabled() const { return energyCostEnabled_; }
    // The award overlay shown last, while it lives.
    std::shared_ptr<ScreenOverlay> awardOverlay() const { return awardOverlay_.lock(); }

    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblRound() const { return lblRound_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& btnPlayMatch() const { return btnPlayMatch_; }
    const std::shared_ptr<ui::Button>& btnReinforce() const { return btnReinforce_; }
    const std::shared_ptr<ui::Button>& btnPrevious() const { return btnPrevious_; }
    const std::shared_ptr<ui::Button>& btnNext() const { return btnNext_; }
    const std::shared_ptr<ui::Label>& lblEnergyCost() const { return lblEnergyCost_; }
    const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }

private:
    void readTournament(const Json& answer);
    void buildMatches();
    void afterMatch();
    void showStandings();
    void sendRound(bool draw);
    void enablePlayButton(bool enabled);
    // The league or group round's fixtures of a section, or the final's.
    std::vector<std::shared_ptr<Match>> sectionMatches(int section) const;
    bool isGroupStage() const;
    bool isPastRound() const;

    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::Label> lblRound_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<Tournament> myTournament_;
    std::shared_ptr<TournamentMatches> matches_;
    std::shared_ptr<MatchResults> matchResults_;
    int currentSeeingRound_ = 0;
    std::shared_ptr<ui::Button> btnPlayMatch_;
    std::shared_ptr<ui::Button> btnReinforce_;
    std::shared_ptr<ui::Button> btnPrevious_, btnNext_;
    std::shared_ptr<ui::Label> lblEnergyCost_;
    std::shared_ptr<ui::View> bottomView_;
    bool isFinished_ = false;
    bool receivedPrize_ = false;
    bool showingReturnRound_ = false;
    bool justPlayedMatch_ = false;
    bool playerHasBeenEliminated_ = false;
    bool justProcessedEliminatory_ = false;
    // A match or the draw is on its way: one tap, one request (the server
    // charges each).
    bool isPlaying_ = false;
    bool energyCostEnabled_ = true;
    std::weak_ptr<ScreenOverlay> awardOverlay_;
    base::Subscription shopClosed_;
};
