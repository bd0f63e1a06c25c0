/*
 * Lays out a shop row as two item views and keeps them matched to the items they show.
 * initCellViewWithType() builds the views once, then fillCellWithArrayItems() runs whenever the
 * row is shown, reused rows included, replacing a view whose kind or look no longer fits.
 */
#include "screens/market/ShopViewCell.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/market/ShopItemView.h"
#include "screens/squad/records/ShopItem.h"

std::shared_ptr<ShopViewCell> ShopViewCell::make(const std::string& nibName)
{
    return Kolvane::makeViewWithNibName<ShopViewCell>(nibName);
}

std::shared_ptr<ShopItemView> ShopViewCell::makeItemView(int kind, int column, bool limited)
{
    auto view = ShopItemView::make(kind, limited);
    if (!view)
        return nullptr;
    // For a view 150 wide, column 0 runs from 9 to 159 and column 1 starts at 160.
    const gfx::Rect frame = view->frame();
    // One point between the columns and eight from the edge.
    view->setFrame({(column + 1) + column * frame.width() + 8, 0, frame.width(), frame.height()});
    return view;
}

void ShopViewCell::initCellViewWithType(int type)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    for (const auto& view : arrayShopItems_)
        view->removeFromSuperview();
    arrayShopItems_.clear();
    for (int column = 0; column < 2; ++column) {
        auto view = makeItemView(type, column, isLimitedEdition_);
        if (!view)
            continue;
        // An item without data stands in until the row is filled.
        view->setItem(ShopItem::initWithDictionary(nullptr, type));
        addSubview(view);
        arrayShopItems_.push_back(view);
    }
}

void ShopViewCell::fillCellWithArrayItems(const std::vector<std::shared_ptr<ShopItem>>& items)
{
    for (std::size_t column = 0; column < arrayShopItems_.size(); ++column) {
        auto& view = arrayShopItems_[column];
        if (column >= items.size()) {
            // Hidden rather than removed, so the view is there when the row is reused for two
            // items.
            view->setHidden(true);
            continue;
        }
        const auto& item = items[column];
        const int kind = ShopItemView::kindOfItem(*item);
        if (kind != view->kind() || item->isLimitedEdition() != view->isLimitedLook()) {
            auto replacement = makeItemView(kind, int(column), item->isLimitedEdition());
            if (replacement) {
                replacement->setFrame(view->frame());
                view->removeFromSuperview();
                addSubview(replacement);
                // The reference writes into arrayShopItems_, so the new view takes over the slot
                // and is the one filled below. If none could be made, the old view stays and is
                // filled instead.
                view = replacement;
            }
        }
        view->fillWithItem(item);
        view->setHidden(false);
    }
}
