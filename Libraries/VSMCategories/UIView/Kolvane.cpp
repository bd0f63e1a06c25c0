/*
 * Loads views by interface file name, fits them to the screen on a wide phone and forwards moves
 * to VSMAnimations. The typed templates in the header call these loaders, then cast the result and
 * end in throwWrongClass when the class does not fit.
 */
#include "Libraries/VSMCategories/UIView/Kolvane.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/VSMAnimations.h"
#include "platform/base/TypeName.h"
#include "platform/device/Screen.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibLoader.h"

namespace Kolvane {

std::shared_ptr<ui::View> makeViewWithNibName(const std::string& name)
{
    return ui::NibLoader::loadView(name);
}

std::shared_ptr<ui::View> makeWideViewWithNibName(const std::string& name)
{
    auto view = makeViewWithNibName(name);
    if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice())
        view->setFrame(mainScreenBounds());
    return view;
}

// Takes y before x, like the function it calls; swapped arguments would still compile.
void moveViewToYPosition(ui::View& view, double y, double x, bool animated)
{
    VSMAnimations::vsm_moveViewToYPosition(view, y, x, animated);
}

gfx::Rect mainScreenBounds()
{
    const device::Screen screen = device::Screen::main();
    return {0, 0, screen.width(), screen.height()};
}

namespace detail {

// typeid on a reference to a polymorphic view gives the object's real class, so the message names
// what the file built, not ui::View.
void throwWrongClass(const std::string& name, const ui::View& view, const std::type_info& wanted)
{
    throw std::logic_error("Interface file \"" + name + "\" made a " + base::readableTypeName(typeid(view)) +
                           ", not a " + base::readableTypeName(wanted));
}

} // namespace detail
} // namespace Kolvane
