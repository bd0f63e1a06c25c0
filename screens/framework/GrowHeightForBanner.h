#pragma once

#include "platform/ui/View.h"

#include <memory>

// A banner at the foot of a screen takes its height from the view above it
// while it shows and gives it back when it goes: the view's height changes by
// `by` (negative to make room). A view not loaded yet is left alone.
void growHeightForBanner(const std::shared_ptr<ui::View>& view, double by);
