#pragma once

namespace ui {
class Layer;
namespace detail {

// Called by a view's layer just before an animatable property changes: an
// open view animation (begin/commit or block) records the old values so that
// it can animate to the new one when it commits.
void layerWillChange(Layer& layer, const char* keyPath);

} // namespace detail
} // namespace ui
