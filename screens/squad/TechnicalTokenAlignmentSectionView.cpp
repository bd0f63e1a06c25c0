/*
 * Lists a squad as rows of cards and filters it by the state of its own buttons.
 * makeViewWithNibName() fills a separate FootballersList and reloads the table; the table's
 * request for the row count then rebuilds dataSource_, and the cells take their slices from it. A
 * filter tap only flips a button and reloads, so the same path runs again. A tapped card opens the
 * big card, and a sale made there comes back through sellPlayerWithID() and goes on to the parent
 * sheet.
 */
#include "screens/squad/TechnicalTokenAlignmentSectionView.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardRow.h"
#include "screens/squad/FootballerFilterCell.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/records/FootballersList.h"

// The type, row height and list are set before the final reload, because the row count and the
// cells made by it depend on them. A null list leaves the section with an empty one.
std::shared_ptr<TechnicalTokenAlignmentSectionView> TechnicalTokenAlignmentSectionView::makeViewWithNibName(
    const std::string& nibName, const std::shared_ptr<FootballersList>& list, int type)
{
    auto section = Kolvane::makeViewWithNibName<TechnicalTokenAlignmentSectionView>(nibName);
    section->footballerFilterType_ = type;
    // The sheet's rows take the file's height; training rows are as tall as
    // a training card.
    if (section->tableView_ && type == FootballerFilterCell::kTypeTraining)
        section->tableView_->setRowHeight(FootballerFilterCell::cardHeight(type));
    section->footballersList_ = std::make_shared<FootballersList>();
    if (list) {
        // The ones whose countdown has ended show their estimate.
        for (const auto& footballer : list->allFootballers())
            if (footballer && (footballer->isTraining() || footballer->isImproveing()))
                list->updateFootballersListWithFootballer(footballer);
        // Copied after the loop above, which updates the caller's list, so that the copy starts
        // from the updated footballers.
        section->footballersList_->fillwithFootballersList(*list);
    }
    if (section->tableView_ && VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice()) {
        // The frame is a copy, so the added height takes effect only through setFrame(). A table
        // 300 high becomes 385.
        auto frame = section->tableView_->frame();
        frame.size.height += kWidePhoneGrowth;
        section->tableView_->setFrame(frame);
    }
    // Counts the whole squad and not the filtered rows: 18 footballers with a limit of 25 read
    // "18/25", whichever filters are on.
    if (section->lblNumPlayers_)
        section->lblNumPlayers_->setText(std::to_string(section->footballersList_->amountOfFootballers()) + "/" +
                                         std::to_string(AppConfigManager::sharedManager().maxPlayersTeam()));
    if (section->tableView_)
        section->tableView_->reloadData();
    return section;
}

void TechnicalTokenAlignmentSectionView::bindOutlets(ui::NibBinder& nib)
{
    TechnicalTokenSectionView::bindOutlets(nib);
    nib.outletCollection("arrayPositionIcons", arrayPositionIcons_);
    nib.outlet("btnAligned", btnAligned_);
    nib.outlet("lblNumPlayers", lblNumPlayers_);
    nib.outlet("tableView", tableView_);
    auto self = base::sharedSelf(this);
    // The stored handler holds the section weakly; a strong pointer would let the section's own
    // controls keep it alive.
    std::weak_ptr<TechnicalTokenAlignmentSectionView> weak = self;
    nib.action("changeSearch", [weak](ui::Control& sender) {
        if (auto section = weak.lock())
            section->changeSearch(sender);
    });
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
}

void TechnicalTokenAlignmentSectionView::changeSearch(ui::Control& sender)
{
    sender.setSelected(!sender.isSelected());
    tableView_->reloadData();
}

// Positions count from 1 and icons from 0, so position 2 needs arrayPositionIcons_[1] selected. A
// position outside the icons is left out. After that, playing() values 1, 3 and 4 pass, 0 passes
// only while btnAligned_ is off, and other values do not pass.
bool TechnicalTokenAlignmentSectionView::footballerAccomplishSearch(const Footballer& footballer) const
{
    const int position = footballer.position();
    if (position < 1 || position > int(arrayPositionIcons_.size()) ||
        !arrayPositionIcons_[std::size_t(position - 1)]->isSelected())
        return false;
    switch (footballer.playing()) {
    case 1:
    case 3:
    case 4: return true;
    case 0: return !(btnAligned_->isSelected());
    default: return false;
    }
}

// Clears first, so a missing list gives no rows instead of the previous ones. The squad's order is
// kept.
void TechnicalTokenAlignmentSectionView::rebuildDataSource()
{
    dataSource_.clear();
    if (!footballersList_)
        return;
    for (const auto& footballer : footballersList_->allFootballers())
        if (footballer && footballerAccomplishSearch(*footballer))
            dataSource_.push_back(footballer);
}

// The one place where the filter is applied: the cells read the dataSource_ built here, so a
// changed button shows only after a reload. Seven footballers at three cards a row need 3 rows.
int TechnicalTokenAlignmentSectionView::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    rebuildDataSource();
    return FootballerCardRow::rowsForCount(int(dataSource_.size()));
}

std::shared_ptr<ui::TableViewCell> TechnicalTokenAlignmentSectionView::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    auto cell =
        std::dynamic_pointer_cast<FootballerFilterCell>(table.dequeueReusableCell(FootballerFilterCell::kIdentifier));
    // A new cell is made when none can be reused or the reused one is of another type. The filter
    // type is fixed at creation, while the footballers and the card width are set each time, since
    // a reused cell still carries another row.
    if (!cell) {
        cell = FootballerFilterCell::make(ui::TableViewCellStyle::Default, FootballerFilterCell::kIdentifier,
                                          footballerFilterType_);
        cell->setBackgroundColor(gfx::Color::clear());
    }
    cell->fillCellWithArrayFootballers(FootballerCardRow::footballersOfRow(dataSource_, indexPath.row));
    // The sheet's table is narrower than the pickers' rows of three.
    cell->fitCardsToWidth(table.bounds().width());
    return cell;
}

// Gives each row the table's own height, which makeViewWithNibName() raises to the card height for
// training.
double TechnicalTokenAlignmentSectionView::tableViewHeightForRowAtIndexPath(ui::TableView& table,
                                                                            ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}

void TechnicalTokenAlignmentSectionView::footballerTapped(const std::shared_ptr<Footballer>& footballer)
{
    if (!footballer)
        return;
    // One big card at a time: a second tap's touch, delivered once the first
    // card is up, would stack another over it.
    if (auto opened = openedCard_.lock(); opened && opened->superview())
        return;
    // Only the user's own footballers get the selling layout and this section as delegate; any
    // other card has no way back to sellPlayerWithID().
    const bool ownSquad = footballer->type() == Footballer::kTypeOwnSquad;
    auto card = FootballerCardBigView::make(ownSquad ? FootballerCardBigView::kSellNibName : FootballerCardBigView::kNibName);
    if (ownSquad)
        card->setDelegate(base::sharedSelf(this));
    // Held weakly, so remembering the card does not keep it alive. Once it has left its superview,
    // the check above lets the next tap through.
    openedCard_ = card;
    card->showFootballerBigCardViewWithFootballer(footballer);
}

// With the parent gone the sale is dropped. An overlay parent is put on its players section first,
// so that is already set when its own sellPlayerWithID() runs; another kind of parent just gets
// the sale.
void TechnicalTokenAlignmentSectionView::sellPlayerWithID(int idUserFootballer)
{
    auto sheet = parent_.lock();
    if (!sheet)
        return;
    if (auto overlay = std::dynamic_pointer_cast<TechnicalTokenOverlay>(sheet))
        overlay->setShowedSection(TechnicalTokenOverlay::kPlayersSection);
    sheet->sellPlayerWithID(idUserFootballer);
}
