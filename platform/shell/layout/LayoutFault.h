#pragma once

#include <string>

namespace ui {
class View;
}

namespace shell {

// What the layout check reports of a view tree, and the terms its rule
// families share (LayoutScan.h); the rules themselves are in LayoutCheck.h.
struct LayoutFault {
    std::string check;
    std::string path;   // the view, as viewPath() names it
    std::string detail; // what was measured
};

// What the root is: an interface file's view, checked whole, or the screen a
// player sees, where views wholly outside it (a screen parked beside the one
// shown, a panel waiting to slide in) are out of sight and not checked.
enum class LayoutScope { File, Screen };

// Which checks run: the first ones ("outside" to "contrast", a field's text
// aside), which every interface file is held to; with Text also how its
// texts read ("picture" and "contrast" against the pictures of other
// containers and the art under a text, the text-fits of a readable size, a
// cut name and a caption's margins, the text cut short of the room beside
// it, "phone-row", "under-tab-bar", "phone-layout", "blown-up",
// "small-icon" and "repeated-fill"), which every live screen of the play scripts is held to; or all of them, the later ones ("overlap" on) too,
// where a script asks for them.
enum class LayoutRules { First, Text, All };

// "ClassName[i]/ClassName[name]/..." from `root` down to `view`, each step the
// view's class (without the platform's "ui::") and, in brackets, the name its
// interface file gives it (its layer's name: outlet, action or file) when no
// sibling shares that name, else its index among its superview's subviews.
std::string viewPath(const ui::View& view, const ui::View& root);

// The contrast ratio of two opaque colours' relative luminances (1 to 21).
double contrastRatio(double luminanceA, double luminanceB);

} // namespace shell
