#pragma once

#include "platform/base/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "screens/market/ShopViewCore.h"

#include <memory>
#include <vector>

namespace ui {
class Button;
class Control;
class Label;
} // namespace ui

// The shop as the screens open it (interface file "ShopView"): a general
// and an equipment tab, a panel of position filters for equipment, and a
// table of two items a row with the selected tab's limited editions on top
// under their header. Equipment for all positions (position 0) passes every
// filter. Main thread only.
class ShopView : public ShopViewCore, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "ShopView";
    static constexpr const char* kCellNibName = "ShopViewCell";
    static constexpr const char* kLimitedCellNibName = "ShopViewLECell";
    static constexpr const char* kLimitedHeaderImage = "limitededition_head.png";
    static constexpr int kLimitedSection = 0;
    static constexpr int kRegularSection = 1;
    static constexpr int kFilterButtons = 5;

    // A new one from its interface file.
    static std::shared_ptr<ShopView> make();

    // A tab or filter button (the filter buttons' index is the position
    // they keep, 0 all).
    void changeSearch(ui::Control& sender);
    // The equipment tab's button: from the general tab, equipment for all
    // positions; else the filter panel opens or closes.
    void showHideEquipmentFilter(ui::Control& sender);
    // The equipment tab with all positions.
    void showEquipmentsSection();
    void requestFinishedLoading() override;
    // Moves the table sideways by whole table widths.
    void scrollToPage(int page);
    // Both tabs stop taking taps.
    void onlyEnableBudget();

    bool isGeneralSelected() const;
    bool isEquipmentsSection() const;
    // The list a section shows for the selected tab.
    const Items& itemsOfSection(int section) const;

    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;

    const std::shared_ptr<ui::Button>& btnGeneral() const { return btnGeneral_; }
    const std::shared_ptr<ui::Button>& btnEquipments() const { return btnEquipments_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayButtonsEquipment() const { return arrayButtonsEquipment_; }
    const Items& arrayFilter() const { return arrayFilter_; }
    const std::shared_ptr<ui::View>& viewFilter() const { return viewFilter_; }
    const std::shared_ptr<ui::Label>& txtEquipments() const { return txtEquipments_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void selectTab(const std::shared_ptr<ui::Button>& tab);

    std::shared_ptr<ui::Button> btnGeneral_, btnEquipments_, btnClose_;
    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::shared_ptr<ui::Button>> arrayButtonsEquipment_;
    Items arrayFilter_;
    std::shared_ptr<ui::View> viewFilter_;
    std::shared_ptr<ui::Label> txtEquipments_;
    double limitedRowHeight_ = 0;
    double regularRowHeight_ = 0;
};
