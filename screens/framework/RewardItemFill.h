#pragma once

#include <memory>
#include <vector>

class ShopItem;

namespace ui {
class Button;
class ImageView;
class Label;
class NibBinder;
} // namespace ui

// The texts, icons and position toggles both item prize views share
// (BonusEquipmtBoostView and its cell twin); the picture is each view's own.
namespace RewardItemFill {

struct Outlets {
    std::shared_ptr<ui::Label> name, attack, defense, duration, desc;
    std::shared_ptr<ui::ImageView> position, icoAttack, icoDefense;
    std::vector<std::shared_ptr<ui::Button>> positionButtons; // keeper, defender, midfielder, forward
};

// Binds the outlets both views' interface files name alike.
void bindOutlets(ui::NibBinder& nib, Outlets& outlets);

// The resource icon of a position (1 keeper ... 4 forward, any other all).
const char* positionIconName(int position);

// Equipment (type 2): the numbers and the position icon or toggles; a
// general item (type 1): the description, numbers and icons hidden; any
// other type: the name only. Outlets the interface file left out are
// skipped.
void fillTexts(const Outlets& outlets, const ShopItem& item, bool isChallenge, bool levelUp);

} // namespace RewardItemFill
