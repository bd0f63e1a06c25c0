#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace ui {

class View;

// Views marked for a rule of the window's (kept in front, a busy cover),
// held weakly in the order they were marked: a view that goes drops out.
class MarkedViews {
public:
    void mark(const std::shared_ptr<View>& view)
    {
        if (!view)
            return;
        std::erase_if(views_, [&view](const std::weak_ptr<View>& m) { return m.expired() || m.lock() == view; });
        views_.push_back(view);
    }
    // The marked views still alive, in the order they were marked.
    std::vector<std::shared_ptr<View>> alive()
    {
        std::erase_if(views_, [](const std::weak_ptr<View>& m) { return m.expired(); });
        std::vector<std::shared_ptr<View>> views;
        for (const auto& m : views_)
            if (auto view = m.lock())
                views.push_back(std::move(view));
        return views;
    }
    bool contains(const View& view)
    {
        const auto views = alive();
        return std::any_of(views.begin(), views.end(), [&view](const auto& m) { return m.get() == &view; });
    }

private:
    std::vector<std::weak_ptr<View>> views_;
};

} // namespace ui
