/*
 * Turns a tournament's ranking data into table sections and rows. Showing a tournament stores it,
 * flattens its rows into one list with a parallel list of group letters, fills the texts, reloads
 * the table and then opens the overlay. The table's questions are answered from those lists:
 * groupOfSection maps a section to its letter, and the row count and row lookup both select by
 * that letter. A league has no letter, so its single section takes the whole list. The tournament
 * has to be stored before the lists are filled, because its type decides which data is read.
 */
#include "screens/tournaments/TournamentScoreboardOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentScoreboardCaller.h"
#include "screens/tournaments/TournamentScoreboardCell.h"
#include "screens/framework/ScreenText.h"
#include "screens/framework/Navigator.h"

#include <algorithm>

namespace {

} // namespace

std::shared_ptr<TournamentScoreboardOverlay> TournamentScoreboardOverlay::make()
{
    return Kolvane::makeViewWithNibName<TournamentScoreboardOverlay>(kNibName);
}

// Gives null, with nothing shown and the caller never told, when the view can't be made.
std::shared_ptr<TournamentScoreboardOverlay>
TournamentScoreboardOverlay::showStandings(const std::shared_ptr<Tournament>& tournament,
                                           std::weak_ptr<TournamentScoreboardCaller> caller)
{
    auto overlay = make();
    if (overlay)
        overlay->showWithTournament(tournament, std::move(caller));
    return overlay;
}

// The hide action goes through this class's own override, so closing by the button also reaches
// the caller.
void TournamentScoreboardOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("tableView", tableView_);
    nib.outlet("txtPoints", txtPoints_);
    nib.outlet("txtName", txtName_);
    nib.outlet("txtPos", txtPos_);
    nib.outlet("txtPlayed", txtPlayed_);
    nib.outlet("txtWon", txtWon_);
    nib.outlet("txtDraw", txtDraw_);
    nib.outlet("txtLost", txtLost_);
    nib.outlet("txtScored", txtScored_);
    nib.outlet("txtReceived", txtReceived_);
    nib.outlet("btnReinforce", btnReinforce_);
    nib.outlet("btnContinuar", btnContinuar_);
    nib.action("goToShop", [this] { goToShop(); });
    nib.action("hide", [this] { hide(); });
}

void TournamentScoreboardOverlay::showWithTournament(const std::shared_ptr<Tournament>& tournament,
                                                     std::weak_ptr<TournamentScoreboardCaller> caller)
{
    // Stored first: fillRankingWithArray reads the type from it and fillStaticTexts the title.
    myTournament_ = tournament;
    tournamentCaller_ = std::move(caller);
    // Without a tournament both sources are empty, and the overlay opens with no sections and a
    // blank title.
    if (tournament)
        fillRankingWithArray(tournament->arrayRankingData(), tournament->dictRankingData());
    else
        fillRankingWithArray(Json::array(), Json::object());
    show();
}

// A league is read from `array`, a plain list of rows; any other type from `dictionary`, which
// holds a list of rows under each group letter. Each accepted row adds one entry to
// arrayScoreboard_ and one to rowGroups_, so index i means the same row in both. getPlayerAtRow
// relies on that.
void TournamentScoreboardOverlay::fillRankingWithArray(const Json& array, const Json& dictionary)
{
    // All three lists start empty, or a second fill would append its rows to the earlier ones.
    arrayScoreboard_.clear();
    rowGroups_.clear();
    arrayGroupChars_.clear();
    const int type = myTournament_ ? myTournament_->type() : Tournament::kTypeLeague;
    if (type != Tournament::kTypeLeague) {
        if (dictionary.is_object())
            for (const auto& [key, value] : dictionary.items())
                arrayGroupChars_.push_back(key);
        // Ignoring case, the keys "b", "A" and "C" become A, b, C, where a plain comparison would
        // put b last. The stable sort keeps letters that differ only in case in the order they
        // came.
        std::stable_sort(arrayGroupChars_.begin(), arrayGroupChars_.end(), [](const std::string& a, const std::string& b) {
            return base::format::compareCaseInsensitive(a, b) < 0;
        });
        for (const std::string& letter : arrayGroupChars_) {
            const Json rows = VSMSafeAccess::vsm_arrayValueForKey(dictionary, letter);
            // A letter without a list of rows keeps its place in arrayGroupChars_, so in a group
            // stage it still gets a section and a title.
            if (!rows.is_array())
                continue;
            for (const Json& row : rows) {
                if (!row.is_object())
                    continue;
                auto player = TournamentScoreBoardPlayer::initWithDictionary(row);
                // The group is read before the record is moved into the list; after the move
                // `player` is null. A row listed under A whose own group says B is counted and
                // shown in section B.
                rowGroups_.push_back(player->group().value_or(letter));
                arrayScoreboard_.push_back(std::move(player));
            }
        }
    } else if (array.is_array()) {
        for (const Json& row : array) {
            if (!row.is_object())
                continue;
            arrayScoreboard_.push_back(TournamentScoreBoardPlayer::initWithDictionary(row));
            // A league row has no letter, but the empty entry keeps the two lists the same length.
            rowGroups_.emplace_back();
        }
    }
    fillStaticTexts();
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));
    // Comes after the lists are complete, since the table's answers are worked out from them.
    tableView_->reloadData();
}

void TournamentScoreboardOverlay::fillStaticTexts()
{
    txtPoints_->setText(text("clasificacion", "ptos"));
    txtName_->setText(text("comun", "nombre"));
    txtPos_->setText(text("clasificacion", "pos"));
    txtPlayed_->setText(text("clasificacion", "pj"));
    txtWon_->setText(text("clasificacion", "pg"));
    txtDraw_->setText(text("clasificacion", "pe"));
    txtLost_->setText(text("clasificacion", "pp"));
    txtScored_->setText(text("clasificacion", "gf"));
    txtReceived_->setText(text("clasificacion", "gc"));
    btnReinforce_->setTitle(text("torneos", "reforzar_equipo"));
    btnContinuar_->setTitle(text("comun", "continuar"));
    lblTitle_->setText(myTournament_ ? myTournament_->name().value_or("") : "");
}

void TournamentScoreboardOverlay::goToShop() { Navigator::shared().showShopViewEquipmentsSection(); }

void TournamentScoreboardOverlay::hide()
{
    // Told once a showing: a second tap during the zoom out re-reads nothing.
    if (isShowing())
        if (auto caller = tournamentCaller_.lock())
            caller->scoreboardDidHide();
    // The base close comes last, because the test above must see the overlay still showing.
    ScreenOverlay::hide();
}

// False in the knockout rounds even though the group rows may still be in the lists; the section
// count then drops to 0.
bool TournamentScoreboardOverlay::showsGroups() const
{
    return myTournament_ && myTournament_->type() == Tournament::kTypeGroups && !myTournament_->isInEliminatoryRound();
}

// With the letters A, B, C, section 1 gives B. A league, a knockout round or a section outside the
// list gives no group, which the header and footer methods take as nothing to draw.
std::optional<std::string> TournamentScoreboardOverlay::groupOfSection(int section) const
{
    if (!showsGroups() || section < 0 || section >= int(arrayGroupChars_.size()))
        return std::nullopt;
    return arrayGroupChars_[std::size_t(section)];
}

// Counts only the rows that match until it reaches `row`. With rows under A, B, A, B, row 1 of
// group B is index 3 of the list. A row that is negative or past the end gives null.
std::shared_ptr<TournamentScoreBoardPlayer>
TournamentScoreboardOverlay::getPlayerAtRow(int row, const std::optional<std::string>& group) const
{
    int count = 0;
    for (std::size_t i = 0; i < arrayScoreboard_.size(); ++i) {
        if (group && rowGroups_[i] != *group)
            continue;
        if (count == row)
            return arrayScoreboard_[i];
        ++count;
    }
    return nullptr;
}

int TournamentScoreboardOverlay::numberOfSectionsInTableView(ui::TableView& /*table*/)
{
    if (!myTournament_)
        return 0;
    if (myTournament_->type() == Tournament::kTypeLeague)
        return 1;
    return showsGroups() ? int(arrayGroupChars_.size()) : 0;
}

int TournamentScoreboardOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section)
{
    const auto group = groupOfSection(section);
    // No letter means either the league's one section, which takes every row, or a section with
    // nothing to show.
    if (!group)
        return myTournament_ && myTournament_->type() == Tournament::kTypeLeague ? int(arrayScoreboard_.size()) : 0;
    // The rows of that letter, however uneven the groups are.
    return int(std::count(rowGroups_.begin(), rowGroups_.end(), *group));
}

std::string TournamentScoreboardOverlay::tableViewTitleForHeaderInSection(ui::TableView& /*table*/, int section)
{
    const auto group = groupOfSection(section);
    if (!group)
        return {};
    return I18nManager::getTextWithSection("torneos", "grupo", group).value_or("");
}

// The height 0 for a section without a group also makes tableViewViewForHeaderInSection return no
// view.
double TournamentScoreboardOverlay::tableViewHeightForHeaderInSection(ui::TableView& table, int section)
{
    return groupOfSection(section) ? table.sectionHeaderHeight() : 0;
}

std::shared_ptr<ui::View> TournamentScoreboardOverlay::tableViewViewForHeaderInSection(ui::TableView& table,
                                                                                       int section)
{
    const double height = tableViewHeightForHeaderInSection(table, section);
    if (height <= 0)
        return nullptr;
    const gfx::Rect frame{0, 0, table.bounds().width(), height};
    auto header = Kolvane::makeViewWithNibName(kSectionHeaderNibName);
    header->setFrame(frame);
    // The strip and its button both get the full header frame. If the tagged view is missing or
    // isn't a button, the strip is shown without a title.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(header->viewWithTag(kSectionTitleTag))) {
        button->setFrame(frame);
        button->setTitle(tableViewTitleForHeaderInSection(table, section));
    }
    return header;
}

double TournamentScoreboardOverlay::tableViewHeightForFooterInSection(ui::TableView& table, int section)
{
    // The gap separates groups, so the last one has none: of four groups, sections 0, 1 and 2 get
    // the footer height and section 3 gets 0.
    if (!groupOfSection(section) || section + 1 >= int(arrayGroupChars_.size()))
        return 0;
    return table.sectionFooterHeight();
}

// Takes a used row if the table has one and makes a new one otherwise. The clear background is set
// only on making, as nothing in a fill changes it.
std::shared_ptr<ui::TableViewCell> TournamentScoreboardOverlay::getCellWithTable(ui::TableView& table)
{
    auto cell = table.dequeueReusableCell(TournamentScoreboardCell::kNibName);
    if (cell)
        return cell;
    cell = TournamentScoreboardCell::make();
    if (cell)
        cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

std::shared_ptr<ui::TableViewCell> TournamentScoreboardOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                               ui::IndexPath indexPath)
{
    auto cell = getCellWithTable(table);
    auto row = std::dynamic_pointer_cast<TournamentScoreboardCell>(cell);
    // The table is always given a cell: the one at hand if it is of another class, or a plain one
    // if none could be made.
    if (!row)
        return cell ? cell : std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    // The position passed on is the row within its section, so the numbering starts again at 1º in
    // every group.
    row->fillWithScoreboardPlayer(getPlayerAtRow(indexPath.row, groupOfSection(indexPath.section)), base::sharedSelf(this),
                                  indexPath.row);
    return row;
}
