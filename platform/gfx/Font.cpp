#include "platform/gfx/Font.h"

#include "platform/gfx/FontMap.h"
#include "platform/gfx/TextLayout.h"

namespace gfx {

double Font::lineHeight() const { return measureText("Ag", *this).height; }

double Font::ascender() const
{
    PangoFontDescription* description = fontmap::describe(*this);
    PangoFontMetrics* metrics = pango_context_get_metrics(fontmap::context(), description, nullptr);
    const double ascent = pango_font_metrics_get_ascent(metrics) / static_cast<double>(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    return ascent;
}

} // namespace gfx
