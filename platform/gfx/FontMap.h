#pragma once

#include "platform/gfx/Font.h"

#include <pango/pango.h>

// The text machinery behind Font and TextLayout. The fonts are pinned: a
// private fontconfig configuration holding only the families we map onto and
// the colour emoji font they fall back to, no user or system rules, grey
// antialiasing, no hinting and unhinted metrics, so a picture and a
// measurement come out the same on every run.
namespace gfx::fontmap {

// The calling thread's Pango context (Pango objects are not shared between
// threads). Its matrix is the identity unless a caller changes it for a
// drawing and puts it back.
PangoContext* context();

// A new description for the font (the caller frees it); the size is absolute,
// in points, whatever the resolution.
PangoFontDescription* describe(const Font& font);

// The installed family a font name maps onto ("Liberation Sans").
std::string familyFor(const Font& font);

} // namespace gfx::fontmap
