#pragma once

#include "platform/ui/View.h"

#include <utility>

namespace ui {

// Stores a value that `view` draws (its text, font, colours...) and marks the
// view to be drawn again. The same value again changes nothing on screen: a
// countdown set every tenth of a second draws only when its text changes.
template <typename Field, typename Value>
void setDisplayedValue(View& view, Field& field, Value&& value)
{
    if constexpr (requires { bool(field == value); }) {
        if (field == value)
            return;
    }
    field = std::forward<Value>(value);
    view.setNeedsDisplay();
}

} // namespace ui
