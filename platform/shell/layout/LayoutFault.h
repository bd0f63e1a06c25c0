#pragma once

#include <string>

namespace ui {
class View;
}

namespace shell {

// What the layout check reports of a view tree, and the terms its rule
// families share (LayoutScan.h); LayoutCheck.h says where each rule is.
struct LayoutFault {
    std::string check;
    std::string path;   // the view, as viewPath() names it
    std::string detail; // what was measured
};

// What the root is: an interface file's view, checked whole, or the screen a
// player sees, where views wholly outside it (a screen parked beside the one
// shown, a panel waiting to slide in) are out of sight and not checked.
enum class LayoutScope { File, Screen };

// Which checks run: First, the rules every interface file is held to (those
// the rule headers mark neither Text nor All); Text, also those marked
// (Text), how a live screen's texts read, which every live screen of the
// play scripts is held to; All, also those marked (All), where a script asks
// for them.
enum class LayoutRules { First, Text, All };

// "ClassName[i]/ClassName[name]/..." from `root` down to `view`, each step the
// view's class (without the platform's "ui::") and, in brackets, the name its
// interface file gives it (its layer's name: outlet, action or file) when no
// sibling shares that name, else its index among its superview's subviews.
std::string viewPath(const ui::View& view, const ui::View& root);

// The contrast ratio of two opaque colours' relative luminances (1 to 21).
double contrastRatio(double luminanceA, double luminanceB);

} // namespace shell
