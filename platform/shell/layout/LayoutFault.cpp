/*
 * Names a view by its steps below a root, for fault reports and the exceptions matched against
 * them, and computes the contrast of two luminances.
 */
#include "platform/shell/layout/LayoutFault.h"

#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace shell {

std::string viewPath(const ui::View& view, const ui::View& root)
{
    std::string path;
    // The walk goes upwards and puts each step in front; the root itself is left out, so the
    // root's own path is "(root)".
    for (const ui::View* v = &view; v && v != &root; v = v->superview().get()) {
        std::string name = viewClassName(*v);
        if (name.starts_with("ui::"))
            name.erase(0, 4);
        auto parent = v->superview();
        if (parent) {
            const auto& siblings = parent->subviews();
            const std::string& given = v->layer()->name();
            // The count includes the view itself, so 1 means the name is unique; two siblings both
            // named "ok" get their indices instead.
            const bool named = !given.empty() && std::count_if(siblings.begin(), siblings.end(), [&](const auto& s) {
                                                     return s->layer()->name() == given;
                                                 }) == 1;
            const auto index = std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; }) -
                               siblings.begin();
            name += "[" + (named ? given : std::to_string(index)) + "]";
        }
        path = path.empty() ? name : name + "/" + path;
    }
    return path.empty() ? "(root)" : path;
}

double contrastRatio(double a, double b)
{
    // Sorting makes the order of arguments irrelevant: 0 and 1 give 1.05 / 0.05 = 21.
    const double lighter = std::max(a, b), darker = std::min(a, b);
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace shell
