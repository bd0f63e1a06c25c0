#pragma once

#include "platform/ui/TextField.h"

// Left padding of text fields.
namespace VSMSpace {

// The left view becomes an empty, always shown view of (0, 0, width, width).
void vsm_addSpaceAtLeft(ui::TextField& field, double width);
// 10 pt on a tablet, 5 pt on a phone.
void vsm_addSpaceAtLeft(ui::TextField& field);

} // namespace VSMSpace
