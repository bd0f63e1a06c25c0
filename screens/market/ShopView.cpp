/*
 * Runs the shop's table over the lists that ShopViewCore loads. The selected state of the two tab
 * buttons is the only record of the current tab: itemsOfSection() reads it to pick a list, and the
 * row counts and cells follow from that list. changeSearch() switches tab or position filter and
 * rebuilds arrayFilter_, a copy of the equipment list that the table reads in its place. When a
 * catalogue arrives, the base calls requestFinishedLoading(), which resets that copy and reloads
 * the table.
 */
#include "screens/market/ShopView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/market/ShopViewCell.h"
#include "screens/squad/records/ShopItem.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>

namespace {

const ShopViewCore::Items& noItems()
{
    // Static because itemsOfSection() returns a reference, which must stay valid after the call.
    static const ShopViewCore::Items none;
    return none;
}

} // namespace

std::shared_ptr<ShopView> ShopView::make()
{
    return Kolvane::makeViewWithNibName<ShopView>(kNibName);
}

void ShopView::bindOutlets(ui::NibBinder& nib)
{
    ShopViewCore::bindOutlets(nib);
    nib.outlet("btnGeneral", btnGeneral_);
    nib.outlet("btnEquipments", btnEquipments_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("tableView", tableView_);
    // The order of this collection matters: changeSearch() takes a button's index as the position
    // to keep, with 0 for all.
    nib.outletCollection("arrayButtonsEquipment", arrayButtonsEquipment_);
    nib.outlet("viewFilter", viewFilter_);
    nib.outlet("txtEquipments", txtEquipments_);
    nib.action("changeSearch", [this](ui::Control& sender) { changeSearch(sender); });
    nib.action("showHideEquipmentFilter", [this](ui::Control& sender) { showHideEquipmentFilter(sender); });
    nib.action("closeTapped", [this] { hide(); });
}

void ShopView::awakeFromNib()
{
    ShopViewCore::awakeFromNib();
    btnGeneral_->setTitle(text("comun", "general"));
    btnEquipments_->setTitle(text("comun", "equipamientos"));
    txtEquipments_->setText(text("comun", "equipamientos"));
    // Listed in the order of the position filters, so "porteros" at index 1 titles the button that
    // keeps position 1.
    const char* filters[kFilterButtons] = {"todos", "porteros", "defensas", "medios", "delanteros"};
    for (std::size_t i = 0; i < arrayButtonsEquipment_.size() && i < kFilterButtons; ++i)
        arrayButtonsEquipment_[i]->setTitle(text("comun", filters[i]));
    viewFilter_->setHidden(true);
    // A tab has to be selected before the table asks for rows, since with neither selected every
    // section is empty.
    selectTab(btnGeneral_);
    tableView_->setAllowsSelection(false);
    tableView_->setShowsSeparators(false);
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));
    // Each section's rows are as tall as its cell's interface file.
    limitedRowHeight_ = ShopViewCell::make(kLimitedCellNibName)->frame().height();
    regularRowHeight_ = ShopViewCell::make(kCellNibName)->frame().height();
}

void ShopView::selectTab(const std::shared_ptr<ui::Button>& tab)
{
    btnGeneral_->setSelected(tab == btnGeneral_);
    btnEquipments_->setSelected(tab == btnEquipments_);
}

// The buttons are null until the outlets are bound; until then neither tab counts as selected.
bool ShopView::isGeneralSelected() const { return btnGeneral_ && btnGeneral_->isSelected(); }

bool ShopView::isEquipmentsSection() const { return btnEquipments_ && btnEquipments_->isSelected(); }

// ---- tabs and filter

void ShopView::changeSearch(ui::Control& sender)
{
    // Clears both tabs first. If the sender is a tab button, setSelected(true) at the end makes it
    // the current one; if it is a filter button, the equipment tab is selected below.
    selectTab(nullptr);
    int filterIndex = -1;
    for (std::size_t i = 0; i < arrayButtonsEquipment_.size(); ++i) {
        arrayButtonsEquipment_[i]->setSelected(false);
        if (arrayButtonsEquipment_[i].get() == &sender)
            filterIndex = int(i);
    }
    // Stays -1 for a sender that is not a filter button, and arrayFilter_ is then left as it was.
    // Filter 2 keeps items of position 2 and of position 0. Limited equipment is not filtered, as
    // it comes from its own list.
    if (filterIndex >= 0) {
        selectTab(btnEquipments_);
        arrayFilter_.clear();
        for (const auto& item : arrayEquipments())
            if (filterIndex == 0 || item->position() == filterIndex || item->position() == 0)
                arrayFilter_.push_back(item);
    }
    sender.setSelected(true);
    viewFilter_->setHidden(true);
    tableView_->reloadData();
}

void ShopView::showEquipmentsSection()
{
    // Filters what is loaded so far; show() then asks for a fresh catalogue, whose arrival fills
    // the filter list again.
    if (!arrayButtonsEquipment_.empty())
        changeSearch(*arrayButtonsEquipment_.front());
    show();
}

void ShopView::showHideEquipmentFilter(ui::Control& /*sender*/)
{
    if (!viewFilter_->isHidden()) {
        viewFilter_->setHidden(true);
        return;
    }
    // Coming from the general tab, the first tap only switches to all equipment; the panel opens
    // on a later tap, once the equipment tab is current.
    if (isGeneralSelected() && !arrayButtonsEquipment_.empty()) {
        changeSearch(*arrayButtonsEquipment_.front());
        return;
    }
    viewFilter_->setHidden(false);
}

void ShopView::requestFinishedLoading()
{
    // Replaces the filtered copy with the full new list, so a position filter chosen before the
    // reload is dropped and items of the old catalogue do not linger in the table.
    arrayFilter_ = arrayEquipments();
    // The filter buttons show all positions again, as the list now does.
    if (isEquipmentsSection())
        for (std::size_t i = 0; i < arrayButtonsEquipment_.size(); ++i)
            arrayButtonsEquipment_[i]->setSelected(i == 0);
    tableView_->reloadData();
}

void ShopView::scrollToPage(int page)
{
    // Page 2 of a table 320 wide scrolls to x 640; the vertical offset is kept.
    tableView_->setContentOffset({page * tableView_->frame().width(), tableView_->contentOffset().y}, true);
}

void ShopView::onlyEnableBudget()
{
    btnGeneral_->setEnabled(false);
    btnEquipments_->setEnabled(false);
}

// ---- the table

const ShopViewCore::Items& ShopView::itemsOfSection(int section) const
{
    if (isGeneralSelected())
        return section == kLimitedSection ? arrayLimitedGeneral() : arrayGeneral();
    if (isEquipmentsSection())
        return section == kLimitedSection ? arrayLimitedEquipment() : arrayFilter_;
    // Reached when neither tab is selected, for example before the outlets are bound.
    return noItems();
}

int ShopView::numberOfSectionsInTableView(ui::TableView& /*table*/) { return 2; }

int ShopView::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section)
{
    // Without general items the general tab shows nothing, its limited
    // editions included.
    if (isGeneralSelected() && arrayGeneral().empty())
        return 0;
    // Two items a row, rounded up: 5 items give 3 rows, the last with a single item.
    return int((itemsOfSection(section).size() + 1) / 2);
}

double ShopView::tableViewHeightForRowAtIndexPath(ui::TableView& /*table*/, ui::IndexPath indexPath)
{
    return indexPath.section == kLimitedSection ? limitedRowHeight_ : regularRowHeight_;
}

double ShopView::tableViewHeightForHeaderInSection(ui::TableView& table, int section)
{
    // An empty limited list gets no header height, so the regular rows start at the top.
    if (section != kLimitedSection || itemsOfSection(kLimitedSection).empty())
        return 0;
    return table.sectionHeaderHeight();
}

std::shared_ptr<ui::View> ShopView::tableViewViewForHeaderInSection(ui::TableView& table, int section)
{
    if (section != kLimitedSection)
        return nullptr;
    auto header = std::make_shared<ui::ImageView>();
    header->setFrame({0, 0, table.bounds().width(), tableViewHeightForHeaderInSection(table, section)});
    header->setImageNamed(kLimitedHeaderImage);
    return header;
}

std::shared_ptr<ui::TableViewCell> ShopView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                            ui::IndexPath indexPath)
{
    const bool limited = indexPath.section == kLimitedSection;
    const char* identifier = limited ? kLimitedCellNibName : kCellNibName;
    const Items& items = itemsOfSection(indexPath.section);
    // Limited and regular rows have separate identifiers, so a reused cell already has the right
    // look. It may still hold views of the other tab's kind, which fillCellWithArrayItems() swaps.
    auto cell = std::dynamic_pointer_cast<ShopViewCell>(table.dequeueReusableCell(identifier));
    if (!cell) {
        cell = ShopViewCell::make(identifier);
        cell->setBackgroundColor(gfx::Color::clear());
        cell->setTotalItems(int(items.size()));
        // Must come before initCellViewWithType(), which reads the flag to choose the look of the
        // item views it makes.
        cell->setIsLimitedEdition(limited);
        cell->initCellViewWithType(isGeneralSelected() ? ShopItem::kTypeGeneral : ShopItem::kTypeEquipment);
    }
    Items row;
    // Row 2 starts at item 4; with 5 items the loop ends after that one and the cell hides its
    // second column.
    for (std::size_t i = std::size_t(indexPath.row) * 2; i < items.size() && row.size() < 2; ++i) {
        // The section decides the flag, and it has to be set before the cell is filled, because
        // the cell compares it with the look of its views.
        items[i]->setIsLimitedEdition(limited);
        row.push_back(items[i]);
    }
    cell->fillCellWithArrayItems(row);
    return cell;
}
