/*
 * Sets a bar's repeating background, resizing the art first when its height differs from the
 * bar's.
 */
#include "screens/framework/BarFill.h"

#include "platform/device/Screen.h"
#include "platform/ui/Layer.h"

#include <cmath>

void setBarFill(ui::View& bar, const gfx::ImageRef& art)
{
    const double height = bar.bounds().height();
    const gfx::Size size = art ? art->size() : gfx::Size{};
    if (!art || size.height <= 0 || height <= 0 || std::abs(size.height - height) < 0.5) {
        bar.layer()->setBackgroundPattern(art);
        return;
    }
    const double scale = std::max(device::Screen::main().scale(), 1.0);
    // The width keeps the art's proportions: 20 by 10 art on a bar 30 high becomes 60 by 30, asked
    // for as 120 by 60 pixels at screen scale 2.
    const double width = size.width * height / size.height;
    bar.layer()->setBackgroundPattern(art->scaledToPixelSize(std::max(1, int(std::lround(width * scale))),
                                                             std::max(1, int(std::lround(height * scale))), scale));
}
