/*
 * Finds a font's line height by measuring a short sample text.
 */
#include "platform/gfx/Font.h"

#include "platform/gfx/TextLayout.h"

namespace gfx {

double Font::lineHeight() const { return measureText("Ag", *this).height; }

} // namespace gfx
