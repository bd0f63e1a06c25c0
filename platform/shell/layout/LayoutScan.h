#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/shell/layout/LayoutFault.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {
class Label;
class View;
} // namespace ui

namespace shell {

// One pass of the layout check over a view tree: what the rule families
// share while the walk visits its views, and the faults they find.
struct LayoutScan {
    LayoutScan(ui::View& root, LayoutScope scope, LayoutRules rules)
        : root(root), scope(scope), text(rules != LayoutRules::First), all(rules == LayoutRules::All)
    {
    }

    // A text the walk met, for the rules that look across containers.
    struct Text {
        const ui::Label* label;
        gfx::Rect rect; // in the root's space
        std::size_t order;
    };

    ui::View& root;
    LayoutScope scope;
    bool text; // the rules of how texts read: words cut, text on pictures, rows, the tab bar
    bool all;
    std::vector<LayoutFault> faults;
    std::vector<const ui::View*> drawn; // shown views, in the order they are drawn
    std::vector<Text> texts;

    void add(const char* check, const ui::View& view, std::string detail)
    {
        faults.push_back({check, viewPath(view, root), std::move(detail)});
    }
};

} // namespace shell
