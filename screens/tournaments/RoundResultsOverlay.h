#pragma once

#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>
#include <vector>

class Match;
class PlayTournamentViewController;
class Tournament;
class TournamentMatches;

namespace ui {
class Button;
class Label;
class View;
} // namespace ui

// The results of the round just played: the user's own fixture on top (its
// goals wait for the result screen), then every other fixture of the round
// with its goals, by group or leg as the rounds table shows them. Closing it
// tells the play screen, which opens the user's match. Main thread only.
class RoundResultsOverlay : public ScreenOverlay, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "RoundResultsOverlay";
    // The strip over each section of the table; the table's section header
    // and footer heights are its height and the gap under a group.
    static constexpr const char* kSectionHeaderNibName = "RoundResultsSectionHeader";

    static std::shared_ptr<RoundResultsOverlay> make();

    void fillWithMatches(const std::shared_ptr<TournamentMatches>& matches, const std::shared_ptr<Tournament>& tournament,
                         int round, const std::shared_ptr<PlayTournamentViewController>& caller);
    void fillYourMatch();
    void hide() override;

    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;
    double tableViewHeightForFooterInSection(ui::TableView& table, int section) override;
    std::string sectionTitle(int section) const;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    int currentSeeingRound() const { return currentSeeingRound_; }
    const std::shared_ptr<ui::View>& viewYourMatch() const { return viewYourMatch_; }
    const std::shared_ptr<ui::Label>& txtYourMatch() const { return txtYourMatch_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& btnContinue() const { return btnContinue_; }
    const std::shared_ptr<ui::Label>& lblRound() const { return lblRound_; }

private:
    std::vector<std::shared_ptr<Match>> sectionMatches(int section) const;
    bool isGroupStage() const;

    std::shared_ptr<ui::View> viewYourMatch_;
    std::shared_ptr<ui::Label> txtYourMatch_;
    std::shared_ptr<ui::TableView> tableView_;
    std::weak_ptr<PlayTournamentViewController> caller_;
    std::shared_ptr<TournamentMatches> matches_;
    std::shared_ptr<Tournament> myTournament_;
    int currentSeeingRound_ = 0;
    std::shared_ptr<ui::Button> btnContinue_;
    std::shared_ptr<ui::Label> lblRound_;
};
