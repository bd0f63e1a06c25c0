/*
 * Offers the footballers who could take one player's place and hands the touched one to a
 * callback. The factory stores list, player and block in a newly loaded view, adds the player's
 * card and then has the table reload. The table's row count rebuilds arrayPlayers_, and the cells
 * are cut from that same array. The texts come last because the no-candidate label depends on what
 * the rebuild found. A touch ends in footballerTapped, which runs the block and hides the picker.
 */
#include "screens/squad/ChangePlayerOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/FootballerAlignmentCell.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/FootballersList.h"

namespace {

std::string text(const char* reference) { return I18nManager::getTextWithSection("alineacion", reference); }

// The picture and the title's text key for one playing position. The table below is indexed by
// position minus one, so its order must follow the position numbers.
struct PositionLook {
    const char* image;
    const char* title;
};

// Keeper, defender, midfielder, forward.
constexpr PositionLook kPositionLooks[] = {
    {"substitute_gk_popup", "cambiar_gk"},
    {"substitute_df_popup", "cambiar_df"},
    {"substitute_md_popup", "cambiar_md"},
    {"substitute_fw_popup", "cambiar_fw"},
};

} // namespace

std::shared_ptr<ChangePlayerOverlay> ChangePlayerOverlay::makeViewWithNibName(const std::string& nibName,
                                                                             std::shared_ptr<FootballersList> list,
                                                                             std::shared_ptr<Footballer> player,
                                                                             AlignmentBlock onPicked)
{
    // Loading the interface file comes before the list and the player are known, so a row count
    // made that early finds no list and gives no candidates.
    auto overlay = Kolvane::makeViewWithNibName<ChangePlayerOverlay>(nibName);
    overlay->footballersList_ = std::move(list);
    overlay->footballerToChange_ = std::move(player);
    overlay->alignmentBlock_ = std::move(onPicked);
    overlay->showPlayerCard();
    // Either branch has to leave arrayPlayers_ filled before configView runs. Without a table
    // nobody asks for the row count, so the rebuild is called directly.
    if (overlay->tableView_)
        overlay->tableView_->reloadData();
    else
        overlay->rebuildCandidates();
    overlay->configView();
    return overlay;
}

void ChangePlayerOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtChangePos", txtChangePos_);
    nib.outlet("txtSelect", txtSelect_);
    nib.outlet("txtNoPlayers", txtNoPlayers_);
    nib.outlet("lblPlayerName", lblPlayerName_);
    nib.outlet("playerContainer", playerContainer_);
    nib.outlet("tableView", tableView_);
    nib.outlet("imgPosition", imgPosition_);
    nib.action("hide", [this] { hide(); });
}

void ChangePlayerOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // The table gets references made from the shared owner, so the view must already be held by a
    // shared_ptr when it awakes.
    auto self = base::sharedSelf(this);
    tableView_->setBackgroundColor(gfx::Color::clear());
    tableView_->setShowsSeparators(false);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
}

// Without a player to change the container stays empty and playerCard_ stays null.
void ChangePlayerOverlay::showPlayerCard()
{
    if (!footballerToChange_)
        return;
    playerCard_ = FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
    playerCard_->setIsMini(true);
    playerCard_->fillWithFootballer(footballerToChange_);
    playerCard_->startLoadingFace();
    playerContainer_->addSubview(playerCard_);
}

void ChangePlayerOverlay::configView()
{
    txtSelect_->setText(text("elige_jugador"));
    lblPlayerName_->setText(footballerToChange_ ? footballerToChange_->name().value_or("") : "");
    txtNoPlayers_->setText(text("sin_suplentes"));
    // Reads the candidates as last rebuilt, so calling this before a rebuild would judge an old or
    // empty array.
    txtNoPlayers_->setHidden(!arrayPlayers_.empty());
    // Positions run from 1 to 4, and a missing player counts as 0. Outside that range the picture
    // and title keep what they had; position 2, for instance, takes entry 1, "substitute_df_popup"
    // with "cambiar_df".
    const int position = footballerToChange_ ? footballerToChange_->position() : 0;
    if (position < 1 || position > 4)
        return;
    const PositionLook& look = kPositionLooks[position - 1];
    imgPosition_->setImageNamed(look.image);
    txtChangePos_->setText(text(look.title));
}

// Compares ids and not pointers, so a second record of the same footballer is left out too. With
// no player to change nobody qualifies.
bool ChangePlayerOverlay::footballerAccomplishSearch(const Footballer& footballer) const
{
    return footballerToChange_ && footballer.position() == footballerToChange_->position() &&
           footballer.idFootballer() != footballerToChange_->idFootballer();
}

void ChangePlayerOverlay::rebuildCandidates()
{
    // Cleared before the list is checked, so losing the list empties the picker instead of leaving
    // old candidates. The order of the list is kept.
    arrayPlayers_.clear();
    if (!footballersList_)
        return;
    for (const auto& footballer : footballersList_->allFootballers())
        if (footballer && footballerAccomplishSearch(*footballer))
            arrayPlayers_.push_back(footballer);
}

int ChangePlayerOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    // Rebuilding here keeps the row count and the array the cells read in step, even when the list
    // has changed since the last reload.
    rebuildCandidates();
    return FootballerCardRow::rowsForCount(int(arrayPlayers_.size()));
}

std::shared_ptr<ui::TableViewCell> ChangePlayerOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                       ui::IndexPath indexPath)
{
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; a new one is made in either case.
    auto cell = std::dynamic_pointer_cast<FootballerAlignmentCell>(
        table.dequeueReusableCell(FootballerAlignmentCell::kIdentifier));
    if (!cell)
        cell = FootballerAlignmentCell::make();
    cell->fillCellWithArrayFootballers(FootballerCardRow::footballersOfRow(arrayPlayers_, indexPath.row));
    return cell;
}

double ChangePlayerOverlay::tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}

void ChangePlayerOverlay::footballerTapped(const std::shared_ptr<Footballer>& footballer)
{
    // Touches reach the picker a moment late: one that arrives after the
    // choice (the picker closing) must not pick a second time.
    auto keep = shared_from_this();
    // The block runs while the picker is still showing, and hide follows whether or not it ran.
    // The reference held above keeps this object alive through both calls, even if the block drops
    // the owner's.
    if (isShowing() && alignmentBlock_)
        alignmentBlock_(footballer);
    hide();
}
