#pragma once

namespace ui {
class View;
}

namespace shell {

struct LayoutScan;

// "outside": a control that takes touches reaches outside one of its
// containers (the part outside takes no touches; inside a scroll view only
// up to the scroll view). "covered": a tap at its centre goes to another
// view that takes touches (a later sibling, or a view over its container).
// A control wholly under an opaque panel drawn over it is out of sight, and
// one scrolled out of its scroll view's sight is reached by scrolling: not
// "covered".
void checkControl(LayoutScan& scan, const ui::View& control);

// "under-tab-bar" (Text): a text or a control drawn under the window's tab bar, out
// of any scroll view that would bring it clear. Runs once the walk is done.
void checkUnderTabBar(LayoutScan& scan);

} // namespace shell
