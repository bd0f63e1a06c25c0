/*
 * Sets a text field's left padding to a given width or to a device default, where everything but a
 * phone gets 10.
 */
#include "Libraries/VSMCategories/UITextField/VSMSpace.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"

namespace VSMSpace {

void vsm_addSpaceAtLeft(ui::TextField& field, double width) { field.setLeftSpace(width); }

void vsm_addSpaceAtLeft(ui::TextField& field)
{
    vsm_addSpaceAtLeft(field, VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 10 : 5);
}

} // namespace VSMSpace
