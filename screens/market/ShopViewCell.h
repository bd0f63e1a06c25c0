#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class ShopItem;
class ShopItemView;

// One row of the shop: two item views side by side, general or equipment,
// in their limited-edition look in the limited section. A row that comes to
// show an item of the other kind swaps that column's view for one of the
// item's kind; the second column hides when the row has one item. Made from
// "ShopViewCell" or "ShopViewLECell", its reuse identifier. Main thread.
class ShopViewCell : public ui::TableViewCell {
public:
    ShopViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    // A new row from the interface file of that name.
    static std::shared_ptr<ShopViewCell> make(const std::string& nibName);

    // Once per row: two empty item views of the kind (1 general, 2
    // equipment), side by side.
    void initCellViewWithType(int type);
    // The row's one or two items.
    void fillCellWithArrayItems(const std::vector<std::shared_ptr<ShopItem>>& items);

    const std::vector<std::shared_ptr<ShopItemView>>& arrayShopItems() const { return arrayShopItems_; }
    int totalItems() const { return totalItems_; }
    void setTotalItems(int count) { totalItems_ = count; }
    bool isLimitedEdition() const { return isLimitedEdition_; }
    void setIsLimitedEdition(bool limited) { isLimitedEdition_ = limited; }

private:
    std::shared_ptr<ShopItemView> makeItemView(int kind, int column, bool limited);

    std::vector<std::shared_ptr<ShopItemView>> arrayShopItems_;
    int totalItems_ = 0;
    bool isLimitedEdition_ = false;
};
