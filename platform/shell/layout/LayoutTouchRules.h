#pragma once

namespace ui {
class View;
}

namespace shell {

struct LayoutScan;

// "outside": a control reaches outside one of its containers; "covered": a
// tap at its centre goes to another view.
void checkControl(LayoutScan& scan, const ui::View& control);

// "under-tab-bar": a text or a control drawn under the window's tab bar, out
// of any scroll view that would bring it clear. Runs once the walk is done.
void checkUnderTabBar(LayoutScan& scan);

} // namespace shell
