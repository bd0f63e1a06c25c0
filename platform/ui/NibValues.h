#pragma once

#include "platform/base/Json.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/ContentMode.h"

#include <memory>
#include <string>

namespace gfx {
class Image;
using ImageRef = std::shared_ptr<const Image>;
}

// Readers of the values of interface files. A value of the wrong shape is a
// mistake in the file: a std::logic_error naming the property.
namespace ui {
using ContentMode = gfx::ContentMode;
}

namespace ui::nib {

gfx::Rect rect(const Json& value, const std::string& property);          // [x, y, w, h]
gfx::Point point(const Json& value, const std::string& property);        // [x, y]
gfx::EdgeInsets insets(const Json& value, const std::string& property);  // [top, left, bottom, right]
gfx::Color color(const Json& value, const std::string& property);        // "#rrggbb[aa]" or [r, g, b(, a)] 0-255, a 0-1
double number(const Json& value, const std::string& property);
bool boolean(const Json& value, const std::string& property);
std::string string(const Json& value, const std::string& property);
ContentMode contentMode(const Json& value, const std::string& property); // "scaleAspectFit", "center"...
gfx::TextAlignment textAlignment(const Json& value, const std::string& property); // "left", "center", "right"
gfx::Font font(const Json& value, const std::string& property);          // [name, size]

// A resource image by name; `image` is null when there is no such image (the
// view then shows a placeholder labelled with the name).
struct NamedImage {
    gfx::ImageRef image;
    std::string name;
};
NamedImage image(const Json& value, const std::string& property);

unsigned autoresizingMask(const Json& value, const std::string& property); // ["flexibleWidth", ...] or a number

} // namespace ui::nib
