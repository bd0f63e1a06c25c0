#pragma once

#include <memory>

namespace ui {

class View;
class Window;

// Views of the system's own (a payment sheet) stand in front of whatever the
// application puts on their window after them, as the system's panels stand
// above the application. Kept while on a window; not kept alive by this.
void keepInFront(const std::shared_ptr<View>& view);

// The kept views on `window` brought to the front, in the order they were
// kept; the window does it whenever a view is put on it.
void bringKeptViewsToFront(Window& window);

} // namespace ui
