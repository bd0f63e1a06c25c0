#pragma once

#include "platform/ui/View.h"

#include <utility>

namespace ui {

// Stores a value that `view` draws (its text, font, colours...) and marks the
// view to be drawn again.
template <typename Field, typename Value>
void setDisplayedValue(View& view, Field& field, Value&& value)
{
    field = std::forward<Value>(value);
    view.setNeedsDisplay();
}

} // namespace ui
