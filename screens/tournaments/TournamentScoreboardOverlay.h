#pragma once

#include "platform/base/Json.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Tournament;
class TournamentScoreBoardPlayer;
class TournamentScoreboardCaller;

namespace ui {
class Button;
class Label;
} // namespace ui

// The standings a tournament record holds: one table for a league, one per
// group letter (sorted ignoring case) for a group stage, nothing in the
// knockout rounds or for another kind. The server's order is the ranking.
// A row opens its manager's team sheet; reinforce opens the shop's
// equipment over the standings; every close tells the caller. Asks the
// server nothing. Main thread only.
class TournamentScoreboardOverlay : public ScreenOverlay,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "TournamentScoreboardOverlay";
    // The strip over each group; its button tagged kSectionTitleTag takes the
    // group's title. The table's section header and footer heights are the
    // strip's height and the gap under a group.
    static constexpr const char* kSectionHeaderNibName = "TournamentScoreboardSectionHeader";
    static constexpr int kSectionTitleTag = 1;
    using Rows = std::vector<std::shared_ptr<TournamentScoreBoardPlayer>>;

    static std::shared_ptr<TournamentScoreboardOverlay> make();
    // Made from its interface file and shown; `caller` (may be empty) hears
    // scoreboardDidHide.
    static std::shared_ptr<TournamentScoreboardOverlay>
    showStandings(const std::shared_ptr<Tournament>& tournament, std::weak_ptr<TournamentScoreboardCaller> caller = {});

    void showWithTournament(const std::shared_ptr<Tournament>& tournament,
                            std::weak_ptr<TournamentScoreboardCaller> caller);
    void fillRankingWithArray(const Json& array, const Json& dictionary);
    void fillStaticTexts();
    void goToShop();
    // Tells the caller first, then closes.
    void hide() override;

    // The row at `row` (0-based) of the group (every row when no group).
    std::shared_ptr<TournamentScoreBoardPlayer> getPlayerAtRow(int row, const std::optional<std::string>& group) const;
    std::shared_ptr<ui::TableViewCell> getCellWithTable(ui::TableView& table);

    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::string tableViewTitleForHeaderInSection(ui::TableView& table, int section) override;
    double tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;
    double tableViewHeightForFooterInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;

    const Rows& arrayScoreboard() const { return arrayScoreboard_; }
    const std::vector<std::string>& arrayGroupChars() const { return arrayGroupChars_; }
    const std::shared_ptr<Tournament>& myTournament() const { return myTournament_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Button>& btnReinforce() const { return btnReinforce_; }
    const std::shared_ptr<ui::Button>& btnContinuar() const { return btnContinuar_; }
    const std::shared_ptr<ui::Label>& txtPoints() const { return txtPoints_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    // Groups shown as sections (a group stage only).
    bool showsGroups() const;
    std::optional<std::string> groupOfSection(int section) const;

    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::TableView> tableView_;
    Rows arrayScoreboard_;
    // The letter each row is shown under: its own "grupo", else the letter
    // it was listed under.
    std::vector<std::string> rowGroups_;
    std::vector<std::string> arrayGroupChars_;
    std::shared_ptr<ui::Label> txtPoints_, txtName_, txtPos_, txtPlayed_, txtWon_, txtDraw_, txtLost_, txtScored_,
        txtReceived_;
    std::shared_ptr<ui::Button> btnReinforce_, btnContinuar_;
    std::weak_ptr<TournamentScoreboardCaller> tournamentCaller_;
    std::shared_ptr<Tournament> myTournament_;
};
