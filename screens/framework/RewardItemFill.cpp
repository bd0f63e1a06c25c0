#include "screens/framework/RewardItemFill.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/squad/records/ShopItem.h"

#include <string>

namespace RewardItemFill {

namespace {

constexpr int kAllPositions = 5;

using ui::outlets::setText;

void setHidden(const std::shared_ptr<ui::View>& view, bool hidden)
{
    if (view)
        view->setHidden(hidden);
}

void fillEquipment(const Outlets& outlets, const ShopItem& item, bool isChallenge)
{
    setText(outlets.desc, "");
    setText(outlets.attack, VSMFormat::vsm_stringWithDecimalFormatFromInt(item.attack()));
    setText(outlets.defense, VSMFormat::vsm_stringWithDecimalFormatFromInt(item.defense()));
    setText(outlets.duration, "+" + std::to_string(item.duration()) + " " +
                                  I18nManager::getTextWithSection("comun", "partidos"));
    if (isChallenge) {
        if (outlets.position)
            outlets.position->setImageNamed(positionIconName(item.position()));
        return;
    }
    const auto& buttons = outlets.positionButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int position = int(i) + 1;
        if (buttons[i])
            buttons[i]->setSelected(item.position() == position || item.position() == kAllPositions);
    }
}

void fillGeneral(const Outlets& outlets, const ShopItem& item)
{
    setText(outlets.desc, item.itemDescription().value_or(""));
    setText(outlets.attack, "");
    setText(outlets.defense, "");
    setText(outlets.duration, "");
    setHidden(outlets.icoAttack, true);
    setHidden(outlets.icoDefense, true);
    setHidden(outlets.position, true);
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
    default:
        return "ico_all.png";
    }
}

void fillTexts(const Outlets& outlets, const ShopItem& item, bool isChallenge, bool levelUp)
{
    for (const auto& label : {outlets.name, outlets.desc, outlets.attack, outlets.defense, outlets.duration})
        if (label)
            label->setHighlighted(levelUp);
    setText(outlets.name, item.name().value_or(""));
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
