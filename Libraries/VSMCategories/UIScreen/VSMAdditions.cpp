/*
 * Judges the main screen's pixel density by its scale factor alone.
 */
#include "Libraries/VSMCategories/UIScreen/VSMAdditions.h"

#include "platform/device/Screen.h"

namespace VSMAdditions {

bool vsm_isRetinaDisplay() { return device::Screen::main().scale() > 1.0; }

} // namespace VSMAdditions
