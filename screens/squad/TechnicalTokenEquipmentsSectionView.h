#pragma once

#include "platform/ui/TableView.h"
#include "screens/squad/TechnicalTokenSectionView.h"

#include <memory>
#include <string>
#include <vector>

class ShopItem;

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
} // namespace ui

// The team sheet's equipment (interface file
// "TechnicalTokenEquipmentsSectionView"): the own club's items filtered by
// position; another manager's equipment is not shown. Main thread only.
class TechnicalTokenEquipmentsSectionView : public TechnicalTokenSectionView,
                                            public ui::TableViewDataSource,
                                            public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "TechnicalTokenEquipmentsSectionView";
    static constexpr const char* kCellIdentifier = "EquipmtBoostCellView";
    static constexpr double kWidePhoneGrowth = 85;

    static std::shared_ptr<TechnicalTokenEquipmentsSectionView> make();

    void fillWithUserDictionary(const Json& user, bool isUser, bool fromTournament) override;
    void changeSearch(ui::Control& sender);
    // Whether the filter button of the item's position (1 to 4; any other
    // value is every position, button 0) is selected.
    bool shopItemAccomplishSearch(const ShopItem& item) const;
    // A reused row, else a new one with a clear background.
    std::shared_ptr<ui::TableViewCell> getCellWithTable(ui::TableView& table);

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::vector<std::shared_ptr<ShopItem>>& arrayEquipments() const { return arrayEquipments_; }
    const std::vector<std::shared_ptr<ShopItem>>& arrayFilter() const { return arrayFilter_; }
    const std::shared_ptr<ui::TableView>& tableViewEquipments() const { return tableViewEquipments_; }
    const std::shared_ptr<ui::Label>& lblNoEquipment() const { return lblNoEquipment_; }
    const std::shared_ptr<ui::ImageView>& imgNoEquipment() const { return imgNoEquipment_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayButtonsEquipment() const { return arrayButtonsEquipment_; }

private:
    void rebuildFilter();
    void hideFilterButtons();

    std::vector<std::shared_ptr<ShopItem>> arrayEquipments_, arrayFilter_;
    bool listsItems_ = false;
    std::shared_ptr<ui::TableView> tableViewEquipments_;
    std::shared_ptr<ui::Label> lblNoEquipment_;
    std::shared_ptr<ui::ImageView> imgNoEquipment_;
    std::vector<std::shared_ptr<ui::Button>> arrayButtonsEquipment_;
};
