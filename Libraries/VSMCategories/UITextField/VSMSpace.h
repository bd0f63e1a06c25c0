#pragma once

#include "platform/ui/TextField.h"

// Left padding of text fields.
namespace VSMSpace {

// The left view becomes an empty, always shown view of (0, 0, width, width).
// A screen whose interface file can say the space gives its field
// "leftSpace" there instead, each device's in its own file.
void vsm_addSpaceAtLeft(ui::TextField& field, double width);
// The device's default: 10 pt on a tablet, 5 pt on a phone.
void vsm_addSpaceAtLeft(ui::TextField& field);

} // namespace VSMSpace
