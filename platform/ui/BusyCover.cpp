#include "platform/ui/BusyCover.h"

#include "platform/ui/View.h"

#include <algorithm>
#include <vector>

namespace ui {
namespace {

std::vector<std::weak_ptr<View>>& covers()
{
    static std::vector<std::weak_ptr<View>> marked;
    return marked;
}

} // namespace

void markAsBusyCover(const std::shared_ptr<View>& view)
{
    if (!view)
        return;
    auto& marked = covers();
    std::erase_if(marked, [&view](const std::weak_ptr<View>& m) { return m.expired() || m.lock() == view; });
    marked.push_back(view);
}

bool isBusyCover(const View& view)
{
    auto& marked = covers();
    std::erase_if(marked, [](const std::weak_ptr<View>& m) { return m.expired(); });
    return std::any_of(marked.begin(), marked.end(), [&view](const std::weak_ptr<View>& m) {
        return m.lock().get() == &view;
    });
}

} // namespace ui
