#pragma once

#include "platform/ui/TextView.h"

namespace VSMAlign {

// Centres the content vertically: top = (bounds height - content height x
// zoom) / 2 in single precision, at least 0; the offset becomes (0, -top).
// Content taller than the view shows from its first line. Returns the view.
ui::TextView& vsm_setVerticalAlignTextView(ui::TextView& textView);

} // namespace VSMAlign
