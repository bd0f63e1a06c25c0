#pragma once

#include "platform/shell/layout/LayoutFault.h"

#include <vector>

namespace ui {
class View;
}

namespace shell {

// What a player would meet on a laid-out view tree. Each rule, named by the
// fault it reports, is described once, where it is judged (which rules run
// when: LayoutRules in LayoutFault.h):
//   LayoutTouchRules.h    "outside", "covered", "under-tab-bar"
//   LayoutTextRules.h     "no-width", "text-fits", "cut" (a text cut short of
//                         the room beside it), "overlap"
//   LayoutPictureRules.h  "picture", "stretched", "cut" (out of sight),
//                         "apart", "blown-up", "small-icon"
//   LayoutContrastRules.h "contrast", "see-through"
//   LayoutListRules.h     "short"
//   LayoutTabletRules.h   "phone-row", "phone-layout"
//   LayoutFillRules.h     "repeated-fill"
//   LayoutPanelEdgeRules.h "panel-edge" (a text at a rounded panel's edge)
// Only shown views count; hidden ones are out of play.

// Lays out `root` (as the display pass would) and checks its tree.
std::vector<LayoutFault> checkLayout(ui::View& root, LayoutScope scope = LayoutScope::File,
                                     LayoutRules rules = LayoutRules::All);

} // namespace shell
