/*
 * Shows the results of one tournament round over the play screen, with the user's own fixture in a
 * separate view on top and the other fixtures in a table below. Once the nib is loaded,
 * fillWithMatches stores the matches, tournament, round and calling screen, and the table
 * callbacks then work from that stored state. Rows and cells both come from sectionMatches, so
 * their counts agree, while headers and footers depend on the kind of tournament and its stage.
 * Closing the overlay hands control back to the calling screen, which carries on with the user's
 * match.
 */
#include "screens/tournaments/RoundResultsOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/tournaments/PlayTournamentViewController.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentRoundCell.h"

std::shared_ptr<RoundResultsOverlay> RoundResultsOverlay::make()
{
    return Kolvane::makeViewWithNibName<RoundResultsOverlay>(kNibName);
}

void RoundResultsOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("viewYourMatch", viewYourMatch_);
    nib.outlet("txtYourMatch", txtYourMatch_);
    nib.outlet("tableView", tableView_);
    nib.outlet("btnContinue", btnContinue_);
    nib.outlet("lblRound", lblRound_);
    nib.action("hide", [this] { hide(); });
}

// Needs the outlets already bound, because it writes to the label and the table straight away.
void RoundResultsOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    txtYourMatch_->setText(I18nManager::getTextWithSection("torneos", "tu_partido"));
    tableView_->registerNib(TournamentRoundCell::kGoalsNibName, TournamentRoundCell::kGoalsNibName);
    auto self = base::sharedSelf(this);
    // The table gets a weak data source: this overlay holds the table, so a strong pointer back
    // would keep both alive in a cycle.
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
}

// Decided by elimination: not a league, not in a knockout round and not waiting for its award. A
// missing tournament gives false. Once the award is ready this turns false too, so callers fall
// through to their non-group branches.
bool RoundResultsOverlay::isGroupStage() const
{
    return myTournament_ && myTournament_->type() != Tournament::kTypeLeague && !myTournament_->isInEliminatoryRound() &&
           !myTournament_->isReadyToReceiveAward();
}

// The members are set first because reloadData and fillYourMatch read them. Without a tournament
// the round label keeps its text and the table has no sections.
void RoundResultsOverlay::fillWithMatches(const std::shared_ptr<TournamentMatches>& matches,
                                          const std::shared_ptr<Tournament>& tournament, int round,
                                          const std::shared_ptr<PlayTournamentViewController>& caller)
{
    matches_ = matches;
    myTournament_ = tournament;
    currentSeeingRound_ = round;
    caller_ = caller;
    if (myTournament_) {
        if (myTournament_->isInEliminatoryRound()) {
            // The knockout round just played; the draw keeps the label.
            if (round >= Tournament::kRoundOf32 && round <= Tournament::kRoundFinal)
                lblRound_->setText(Tournament::getChampionsRoundName(round).value_or(""));
        } else if (round == Tournament::kRoundFinal) {
            // Reached when the round shown is the final but the tournament no longer counts as
            // being in a knockout round, for instance when its award is ready.
            lblRound_->setText(I18nManager::getTextWithSection("torneos", "final"));
        } else {
            lblRound_->setText(I18nManager::getTextWithSection("comun", "jornada") + " " + std::to_string(round));
        }
    }
    btnContinue_->setTitle(I18nManager::getTextWithSection("comun", "continuar"));
    tableView_->reloadData();
    fillYourMatch();
}

void RoundResultsOverlay::fillYourMatch()
{
    if (!matches_)
        return;
    // Clears the row from an earlier fill, so that filling again doesn't stack cells.
    for (const auto& old : viewYourMatch_->subviews())
        old->removeFromSuperview();
    auto cell = TournamentRoundCell::make(TournamentRoundCell::kNibName);
    if (!cell)
        return;
    // May be null when the user has no match in this round; the cell is then filled with a null
    // match and false for the return leg.
    const auto mine = matches_->getUserMatchInRound(currentSeeingRound_);
    // Not past: the user's goals wait for the result screen.
    cell->fillWithMatch(mine, false, mine && mine->hasPlayedReturnRound());
    gfx::Rect frame = cell->frame();
    frame.origin = {0, 0};
    frame.size.width = viewYourMatch_->bounds().width();
    cell->setFrame(frame);
    viewYourMatch_->addSubview(cell);
}

void RoundResultsOverlay::hide()
{
    // The caller is told before the overlay hides, so whatever it starts in response begins while
    // this overlay is still up. It is held weakly: if the screen has gone, the overlay just
    // closes.
    if (auto caller = caller_.lock())
        caller->resultsHasBeenSeen();
    ScreenOverlay::hide();
}

// ---- the table

int RoundResultsOverlay::numberOfSectionsInTableView(ui::TableView& /*table*/)
{
    if (!myTournament_ || !matches_)
        return 0;
    if (myTournament_->type() == Tournament::kTypeLeague)
        return 1;
    // The final has two sections, the final and the match for third place, even when one is the
    // user's. If the user plays the final, section 0 keeps its header but has 0 rows and section 1
    // has one.
    if (currentSeeingRound_ == Tournament::kRoundFinal)
        return 2;
    if (isGroupStage()) {
        const auto& groups = matches_->getGroups();
        return groups ? int(groups->size()) : 0;
    }
    return 1;
}

// Returns the fixtures listed under a section, leaving out the user's. An index out of range gives
// an empty list in the final and the group stage; elsewhere the section number is ignored, as
// there is only one section.
std::vector<std::shared_ptr<Match>> RoundResultsOverlay::sectionMatches(int section) const
{
    if (!matches_)
        return {};
    if (currentSeeingRound_ == Tournament::kRoundFinal) {
        const auto all = matches_->getMatchesOfRound(Tournament::kRoundFinal);
        if (section < 0 || std::size_t(section) >= all.size())
            return {};
        const auto& fixture = all[std::size_t(section)];
        // The user's fixture is on top already.
        if (matches_->getUserMatchInRound(Tournament::kRoundFinal) == fixture)
            return {};
        return {fixture};
    }
    // Stays empty outside the group stage, so the round is asked for without a group.
    std::optional<std::string> group;
    if (isGroupStage()) {
        const auto& groups = matches_->getGroups();
        if (!groups || section < 0 || std::size_t(section) >= groups->size())
            return {};
        group = (*groups)[std::size_t(section)];
    }
    return matches_->getMatchesOfRoundWithoutUser(currentSeeingRound_, group);
}

int RoundResultsOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section)
{
    return int(sectionMatches(section).size());
}

std::shared_ptr<ui::TableViewCell> RoundResultsOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath indexPath)
{
    auto cell =
        std::dynamic_pointer_cast<TournamentRoundCell>(table.dequeueReusableCell(TournamentRoundCell::kGoalsNibName));
    // Falls back to building the cell from its nib, then to a plain default cell, so the table
    // always gets a cell.
    if (!cell)
        cell = TournamentRoundCell::make(TournamentRoundCell::kGoalsNibName);
    if (!cell)
        return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    const auto fixtures = sectionMatches(indexPath.section);
    const std::size_t row = std::size_t(indexPath.row);
    const auto fixture = row < fixtures.size() ? fixtures[row] : nullptr;
    // Passed as past, unlike the user's row on top. A row beyond the list passes a null fixture.
    cell->fillWithMatch(fixture, true, fixture && fixture->hasPlayedReturnRound());
    return cell;
}

std::string RoundResultsOverlay::sectionTitle(int section) const
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague)
        return {};
    if (!isGroupStage()) {
        // Relies on the same order as sectionMatches: index 0 is the final and index 1 the match
        // for third place.
        if (currentSeeingRound_ == Tournament::kRoundFinal)
            return I18nManager::getTextWithSection("torneos", section == 0 ? "final" : "tercer_puesto");
        // The first legs were just played while the round is still on.
        const bool firstLegs = matches_ && matches_->isNowOnReturnRound(myTournament_->currentRound());
        return I18nManager::getTextWithSection("torneos", firstLegs ? "ida" : "vuelta");
    }
    // Section numbers index the group list, as in sectionMatches: with groups A and B, section 1
    // is titled with B. Without a matching group the title is built with an empty letter.
    const auto& groups = matches_ ? matches_->getGroups() : std::nullopt;
    const std::string letter =
        groups && section >= 0 && std::size_t(section) < groups->size() ? (*groups)[std::size_t(section)] : "";
    return I18nManager::getTextWithSection("torneos", "grupo", letter).value_or("");
}

double RoundResultsOverlay::tableViewHeightForHeaderInSection(ui::TableView& table, int /*section*/)
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague)
        return 0;
    return table.sectionHeaderHeight();
}

std::shared_ptr<ui::View> RoundResultsOverlay::tableViewViewForHeaderInSection(ui::TableView& table, int section)
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague)
        return nullptr;
    auto header = Kolvane::makeViewWithNibName<ui::Button>(kSectionHeaderNibName);
    header->setFrame({0, 0, table.frame().size.width, table.sectionHeaderHeight()});
    header->setTitle(sectionTitle(section));
    return header;
}

double RoundResultsOverlay::tableViewHeightForFooterInSection(ui::TableView& table, int section)
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague || !isGroupStage())
        return 0;
    // The gap goes between groups only: with 4 groups, sections 0 to 2 get the footer height and
    // section 3 gets 0.
    return section < numberOfSectionsInTableView(table) - 1 ? table.sectionFooterHeight() : 0;
}
