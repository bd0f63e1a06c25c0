#include "Libraries/VSMCategories/UITextField/VSMSpace.h"

namespace VSMSpace {

void vsm_addSpaceAtLeft(ui::TextField& field, double width) { field.setLeftSpace(width); }

} // namespace VSMSpace
