#include "platform/ui/KeptInFront.h"

#include "platform/ui/Window.h"

#include <vector>

namespace ui {
namespace {

std::vector<std::weak_ptr<View>>& keptViews()
{
    static std::vector<std::weak_ptr<View>> kept;
    return kept;
}

} // namespace

void keepInFront(const std::shared_ptr<View>& view)
{
    if (!view)
        return;
    auto& kept = keptViews();
    std::erase_if(kept, [&view](const std::weak_ptr<View>& k) { return k.expired() || k.lock() == view; });
    kept.push_back(view);
}

void bringKeptViewsToFront(Window& window)
{
    auto& kept = keptViews();
    std::erase_if(kept, [](const std::weak_ptr<View>& k) { return k.expired(); });
    for (const auto& k : kept)
        if (auto view = k.lock(); view && view->superview().get() == &window)
            window.bringSubviewToFront(view);
}

} // namespace ui
