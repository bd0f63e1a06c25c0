/*
 * Fills the widgets of an item prize view from a shop item. bindOutlets connects the widgets
 * first; fillTexts then sets the highlight and the name and leaves the rest to the equipment or
 * the general filler, by the item's type. Both fillers empty the texts their kind does not use, so
 * that a reused view does not keep those of its former item.
 */
#include "screens/framework/RewardItemFill.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/records/ShopItem.h"

#include <string>

namespace RewardItemFill {

namespace {

// An item with this position selects every toggle instead of one.
constexpr int kAllPositions = 5;

void fillEquipment(const Outlets& outlets, const ShopItem& item, bool isChallenge)
{
    outlets.desc->setText("");
    outlets.attack->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(item.attack()));
    outlets.defense->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(item.defense()));
    outlets.duration->setText(std::string("+").append(std::to_string(item.duration())) + " " +
                                  I18nManager::getTextWithSection("comun", "partidos"));
    // A challenge's item shows its position as one icon; the toggles are the
    // shop's, and a reused view must not keep them over the numbers.
    const auto& buttons = outlets.positionButtons;
    for (const auto& button : buttons)
        button->setHidden(isChallenge);
    if (isChallenge) {
        outlets.position->setImageNamed(positionIconName(item.position()));
        // The toggles are hidden in this case, so their selection is left alone.
        return;
    }
    // The toggles stand in position order, with index 0 for position 1: an item of position 3
    // selects the third toggle alone, one of position 5 selects them all.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int position = int(i) + 1;
        buttons[i]->setSelected(item.position() == position || item.position() == kAllPositions);
    }
}

void fillGeneral(const Outlets& outlets, const ShopItem& item)
{
    outlets.desc->setText(item.itemDescription().value_or(""));
    outlets.attack->setText("");
    outlets.defense->setText("");
    outlets.duration->setText("");
    outlets.icoAttack->setHidden(true);
    outlets.icoDefense->setHidden(true);
    outlets.position->setHidden(true);
}

} // namespace

const char* positionIconName(int position)
{
    switch (position) {
    case 1:
        return "ico_gk.png";
    case 2:
        return "ico_df.png";
    case 3:
        return "ico_md.png";
    case 4:
        return "ico_fw.png";
    // Takes 5 and every value outside 1 to 4, so the result is never null.
    default:
        return "ico_all.png";
    }
}

void fillTexts(const Outlets& outlets, const ShopItem& item, bool isChallenge, bool levelUp)
{
    // Set in both directions, so a reused view also loses an earlier highlight.
    for (const auto& label : {outlets.name, outlets.desc, outlets.attack, outlets.defense, outlets.duration})
        label->setHighlighted(levelUp);
    outlets.name->setText(item.name().value_or(""));
    if (item.type() == ShopItem::kTypeEquipment)
        fillEquipment(outlets, item, isChallenge);
    else if (item.type() == ShopItem::kTypeGeneral)
        fillGeneral(outlets, item);
}

void bindOutlets(ui::NibBinder& nib, Outlets& outlets)
{
    nib.outlet("lblName", outlets.name);
    nib.outlet("lblAttack", outlets.attack);
    nib.outlet("lblDefense", outlets.defense);
    nib.outlet("lblDuration", outlets.duration);
    nib.outlet("lblDesc", outlets.desc);
    nib.outlet("imgPosition", outlets.position);
    nib.outlet("icoAttack", outlets.icoAttack);
    nib.outlet("icoDefense", outlets.icoDefense);
    nib.outletCollection("arrayPositionButtons", outlets.positionButtons);
}

} // namespace RewardItemFill
