/*
 * Shows a list of footballers as rows of cards, narrows it with the position toggles and the
 * line-up button, and hands the tapped one to a callback. The table drives the filtering: asking
 * for the row count rebuilds dataSource_, and the cells then read that same array, so a reload
 * after a toggle is enough to filter afresh. The type must be set before the first reload, and a
 * tap ends by hiding the overlay.
 */
#include "screens/squad/FootballerFilterOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/FootballerFilterCell.h"
#include "screens/squad/records/FootballersList.h"

namespace {

// Playing states.
constexpr int kFree = 0;
// These numbers match the marks FootballerCardView draws: 1 aligned, 3 leveling, 4 training.
constexpr int kStarter = 1;
constexpr int kImproving = 3;
constexpr int kTraining = 4;

} // namespace

std::shared_ptr<FootballerFilterOverlay> FootballerFilterOverlay::makeViewWithNibName(
    const std::string& nibName, std::shared_ptr<FootballersList> list, int type, PickedBlock onPicked)
{
    auto overlay = Kolvane::makeViewWithNibName<FootballerFilterOverlay>(nibName);
    overlay->pickedBlock_ = std::move(onPicked);
    // Comes before the reload because the type fixes the row height and the kind of card that new
    // cells get.
    overlay->configureViewWithFootballerType(type);
    overlay->footballersList_ = std::move(list);
    overlay->reload();
    return overlay;
}

void FootballerFilterOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    // The order of the icons matters: index 0 filters position 1, index 1 position 2, and so on.
    nib.outletCollection("arrayPositionIcons", arrayPositionIcons_);
    nib.outlet("btnAligned", btnAligned_);
    nib.outlet("txtSelectPlayer", txtSelectPlayer_);
    nib.outlet("tableView", tableView_);
    nib.action("changeSearch", [this](ui::Control& sender) {
        // Only a button has the selected state that the filter reads; other senders are ignored.
        if (auto* toggle = dynamic_cast<ui::Button*>(&sender))
            changeSearch(*toggle);
    });
    nib.action("hide", [this] { hide(); });
}

void FootballerFilterOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // A shared pointer to the overlay cannot be had in its constructor, so the table is wired
    // here.
    auto self = base::sharedSelf(this);
    tableView_->setBackgroundColor(gfx::Color::clear());
    tableView_->setShowsSeparators(false);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
}

void FootballerFilterOverlay::configureViewWithFootballerType(int type)
{
    footballerFilterType_ = type;
    // Measured once, by loading a card; the per-row height query then answers from this stored
    // value.
    tableView_->setRowHeight(rowHeightForType(type));
    std::string title;
    switch (type) {
    case kTypeTraining: title = I18nManager::getTextWithSection("entrenamiento", "selecciona_jugador") + ":"; break;
    case kTypeImprovement: title = I18nManager::getTextWithSection("mejorar", "selecciona_jugador2") + ":"; break;
    default: title = I18nManager::getTextWithSection("comun", "selecciona_jugador"); break;
    }
    txtSelectPlayer_->setText(title);
    if ((type == kTypeTraining || type == kTypeImprovement)) {
        // Hidden and also unselected: left selected, it would keep free footballers out with no
        // visible way to switch it off.
        btnAligned_->setHidden(true);
        btnAligned_->setSelected(false);
    }
}

void FootballerFilterOverlay::changeSearch(ui::Button& toggle)
{
    // The state flips before the reload, since the filter reads it from the buttons.
    toggle.setSelected(!toggle.isSelected());
    reload();
}

bool FootballerFilterOverlay::footballerAccomplishSearch(const Footballer& footballer) const
{
    // A position the toggles do not cover is no position to pick from.
    const int toggle = footballer.position() - 1;
    if (toggle < 0 || toggle >= int(arrayPositionIcons_.size()))
        return false;
    const auto& positionIcon = arrayPositionIcons_[std::size_t(toggle)];
    if (!positionIcon || !positionIcon->isSelected())
        return false;
    switch (footballer.playing()) {
    // A selected button leaves the starters and those improving or training; unselected, it lets
    // the free ones in too. Any other state is kept out either way.
    case kFree: return !(btnAligned_->isSelected());
    case kStarter:
    case kImproving:
    case kTraining: return true;
    default: return false;
    }
}

void FootballerFilterOverlay::rebuildDataSource()
{
    // Cleared before the list is tested, so an overlay without a list shows no rows.
    dataSource_.clear();
    if (!footballersList_)
        return;
    for (const auto& footballer : footballersList_->allFootballers())
        if (footballer && footballerAccomplishSearch(*footballer))
            dataSource_.push_back(footballer);
}

void FootballerFilterOverlay::reload()
{
    tableView_->reloadData();
}

int FootballerFilterOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    // Filtering here, ahead of the count, keeps the number of rows and the contents of the cells
    // on the same array.
    rebuildDataSource();
    return FootballerCardRow::rowsForCount(int(dataSource_.size()));
}

std::shared_ptr<ui::TableViewCell> FootballerFilterOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                           ui::IndexPath indexPath)
{
    auto cell =
        std::dynamic_pointer_cast<FootballerFilterCell>(table.dequeueReusableCell(FootballerFilterCell::kIdentifier));
    // The type matters only for a new cell; a recycled one keeps the cards it was made with and
    // just gets new footballers.
    if (!cell)
        cell = FootballerFilterCell::make(ui::TableViewCellStyle::Default, FootballerFilterCell::kIdentifier,
                                          footballerFilterType_);
    cell->setBackgroundColor(gfx::Color::clear());
    cell->fillCellWithArrayFootballers(FootballerCardRow::footballersOfRow(dataSource_, indexPath.row));
    return cell;
}

double FootballerFilterOverlay::rowHeightForType(int type)
{
    return FootballerFilterCell::cardHeight(type);
}

double FootballerFilterOverlay::tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}

void FootballerFilterOverlay::footballerTapped(const std::shared_ptr<Footballer>& footballer)
{
    // The callback may drop the last outside reference to the overlay; this one keeps it alive
    // until hide() has returned.
    auto keep = shared_from_this();
    // A tap that arrives once the overlay is no longer showing reports nobody.
    if (isShowing() && pickedBlock_)
        pickedBlock_(footballer);
    hide();
}
