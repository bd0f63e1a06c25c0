/*
 * Shows a team's equipment as a filtered table, or a message in its place.
 * fillWithUserDictionary() parses the items and sets listsItems_, which decides whether rows may
 * appear at all. Each reload makes the table ask for its row count, and that rebuilds arrayFilter_
 * from arrayEquipments_ and the selected buttons; the cells then read arrayFilter_ by row. A
 * filter tap flips its button and reloads, so the buttons themselves hold the filter state.
 */
#include "screens/squad/TechnicalTokenEquipmentsSectionView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/EquipmtBoostCellView.h"
#include "screens/squad/records/ShopItem.h"

// Builds the section without items; fillWithUserDictionary() supplies them. On a wide phone the
// table grows by kWidePhoneGrowth, written back with setFrame() because the frame is a copy.
std::shared_ptr<TechnicalTokenEquipmentsSectionView> TechnicalTokenEquipmentsSectionView::make()
{
    auto section = Kolvane::makeViewWithNibName<TechnicalTokenEquipmentsSectionView>(kNibName);
    if (section->tableViewEquipments_ && VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice()) {
        auto frame = section->tableViewEquipments_->frame();
        frame.size.height += kWidePhoneGrowth;
        section->tableViewEquipments_->setFrame(frame);
    }
    return section;
}

void TechnicalTokenEquipmentsSectionView::bindOutlets(ui::NibBinder& nib)
{
    TechnicalTokenSectionView::bindOutlets(nib);
    nib.outlet("tableViewEquipments", tableViewEquipments_);
    nib.outlet("lblNoEquipment", lblNoEquipment_);
    nib.outlet("imgNoEquipment", imgNoEquipment_);
    nib.outletCollection("arrayButtonsEquipment", arrayButtonsEquipment_);
    auto self = base::sharedSelf(this);
    std::weak_ptr<TechnicalTokenEquipmentsSectionView> weak = self;
    nib.action("changeSearch", [weak](ui::Control& sender) {
        if (auto section = weak.lock())
            section->changeSearch(sender);
    });
    // Needs the table outlet bound above, as the table is used here directly.
    tableViewEquipments_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableViewEquipments_->setDelegate(self);
}

// Leaves the buttons' selected state alone, which shopItemAccomplishSearch() reads whether they
// are visible or not.
void TechnicalTokenEquipmentsSectionView::hideFilterButtons()
{
    for (const auto& button : arrayButtonsEquipment_)
        button->setHidden(true);
}

// Replaces the items of an earlier call, then picks one of three cases. Ownership is tested first,
// so another user's team shows "no_permitido" and the picture even when it has no items. An own
// team without items gets only the text, and one with items gets an empty text and the table.
void TechnicalTokenEquipmentsSectionView::fillWithUserDictionary(const Json& user, bool isUser, bool /*fromTournament*/)
{
    arrayEquipments_.clear();
    // One item record arrives as a list of one.
    for (const Json& entry : VSMSafeAccess::vsm_arrayValueForKey(user, "equipamientos"))
        if (entry.is_object())
            arrayEquipments_.push_back(ShopItem::initWithDictionary(entry, ShopItem::kTypeEquipment));
    imgNoEquipment_->setHidden(true);

    if (!isUser) {
        // The items were parsed above even for another user's team; this flag is what keeps
        // rebuildFilter() from listing them on the reload below.
        listsItems_ = false;
        lblNoEquipment_->setText(I18nManager::getTextWithSection("ficha_equipo", "no_permitido"));
        imgNoEquipment_->setHidden(false);
        hideFilterButtons();
    } else if (arrayEquipments_.empty()) {
        listsItems_ = false;
        lblNoEquipment_->setText(I18nManager::getTextWithSection("ficha_equipo", "no_equipamientos"));
        hideFilterButtons();
    } else {
        listsItems_ = true;
        lblNoEquipment_->setText("");
    }
    // A starting value only: the row count asked for after the reload replaces it with the items
    // that pass the buttons.
    arrayFilter_ = listsItems_ ? arrayEquipments_ : std::vector<std::shared_ptr<ShopItem>>{};
    tableViewEquipments_->reloadData();
}

// Button 0 stands for every position outside 1 to 4: position 3 needs button 3 selected, position
// 7 needs button 0. An item whose button does not exist is left out.
bool TechnicalTokenEquipmentsSectionView::shopItemAccomplishSearch(const ShopItem& item) const
{
    const int position = item.position() >= 1 && item.position() <= 4 ? item.position() : 0;
    return position < int(arrayButtonsEquipment_.size()) && arrayButtonsEquipment_[std::size_t(position)]->isSelected();
}

// Shares the items with arrayEquipments_ and keeps their order, so filtering loses nothing and can
// be undone by the next tap.
void TechnicalTokenEquipmentsSectionView::rebuildFilter()
{
    arrayFilter_.clear();
    if (!listsItems_)
        return;
    for (const auto& item : arrayEquipments_)
        if (shopItemAccomplishSearch(*item))
            arrayFilter_.push_back(item);
}

void TechnicalTokenEquipmentsSectionView::changeSearch(ui::Control& sender)
{
    sender.setSelected(!sender.isSelected());
    tableViewEquipments_->reloadData();
}

// make() is given no identifier here, so reuse depends on the cell itself carrying
// kCellIdentifier.
std::shared_ptr<ui::TableViewCell> TechnicalTokenEquipmentsSectionView::getCellWithTable(ui::TableView& table)
{
    if (auto cell = table.dequeueReusableCell(kCellIdentifier))
        return cell;
    auto cell = EquipmtBoostCellView::make();
    cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

// Must run before the cells are asked for, since it refreshes the array they index. Each item
// takes one row.
int TechnicalTokenEquipmentsSectionView::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    rebuildFilter();
    return int(arrayFilter_.size());
}

std::shared_ptr<ui::TableViewCell> TechnicalTokenEquipmentsSectionView::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    // The cast back relies on the cells under kCellIdentifier being EquipmtBoostCellView. A row
    // outside the filtered items returns the cell without filling it.
    auto cell = std::dynamic_pointer_cast<EquipmtBoostCellView>(getCellWithTable(table));
    if (indexPath.row >= 0 && indexPath.row < int(arrayFilter_.size()))
        cell->fillWithEquipment(arrayFilter_[std::size_t(indexPath.row)], true, false);
    return cell;
}

double TechnicalTokenEquipmentsSectionView::tableViewHeightForRowAtIndexPath(ui::TableView& table,
                                                                             ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}
