#pragma once

#include <memory>

namespace ui {

class View;

// A view that only tells the player to wait (a request's spinner over the
// screen) asks him nothing: put on the window over a field being edited it
// leaves the editing, and the keyboard, as they are, as the device's
// keyboard stays up under a spinner. Marked while it lives; not kept alive
// by this.
void markAsBusyCover(const std::shared_ptr<View>& view);
bool isBusyCover(const View& view);

} // namespace ui
