/*
 * Builds a menu button from its interface file, fills in its title and picture, and hangs a number
 * badge near the title's end. A badge request clears the old badge at once and adds the new one
 * from a timer, placed by values that setNibProperty may have read from the interface file.
 */
#include "screens/framework/MenuButton.h"

#include "Libraries/KLCustomBadge.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "screens/framework/LocaleUppercase.h"

std::shared_ptr<MenuButton> MenuButton::menuButton()
{
    return Kolvane::makeViewWithNibName<MenuButton>(kNibName);
}

bool MenuButton::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<MenuButton> properties{
        {"badgeScale", ui::nib::field(&MenuButton::badgeScale_, ui::nib::number)},
        {"badgeTitleGap", ui::nib::field(&MenuButton::badgeTitleGap_, ui::nib::number)},
        {"badgeY", ui::nib::field(&MenuButton::badgeY_, ui::nib::number)},
    };
    return properties.apply(*this, name, value) || ui::Button::setNibProperty(name, value);
}

void MenuButton::setTitleAndImage(const std::string& title, const std::string& imageName)
{
    setTitle(LocaleUppercase::upper(title));
    setBackgroundImage(gfx::Image::named(imageName));
}

void MenuButton::setBadgeIconNumber(int number)
{
    // A badge still waiting to be added is replaced, so two quick changes
    // leave one badge.
    badgeTimer_.stop();
    // The old badge goes before the number is tested, so 0 clears both a visible badge and a
    // pending one.
    KLCustomBadge::removeCustomFromView(subviews());
    if (number < 1)
        return;
    badgeTimer_.start(base::Duration(kBadgeDelay),
                      base::bindWeak(this, [number](MenuButton& button) { button.addBadge(number); }));
}

void MenuButton::addBadge(int number)
{
    auto badge = KLCustomBadge::customBadgeWithString(
        std::to_string(number), gfx::Color::whiteColor(), VSMConvert::vsm_colorWithRed(221, 145, 0), true,
        VSMConvert::vsm_colorWithRed(35, 30, 24), badgeScale_, false);
    // The title is measured when the badge is added, so a title set during the delay still counts,
    // but a later one doesn't move the badge. With a button 200 wide, a title 80 wide and a gap of
    // 10, x is 100 + 40 - 10 = 130.
    const double titleWidth = gfx::measureText(currentTitle(), titleLabel()->font()).width;
    const auto size = badge->frame().size;
    badge->setFrame({frame().width() / 2 + titleWidth / 2 - badgeTitleGap_, badgeY_, size.width, size.height});
    addSubview(badge);
}
