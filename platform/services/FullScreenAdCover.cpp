/*
 * Puts a black view over the key window and takes it off again from a delayed block on the main
 * loop.
 */
#include "platform/services/FullScreenAdCover.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Window.h"

#include <memory>

namespace services {

void FullScreenAdCover::present(std::function<void()> ended)
{
    auto cover = std::make_shared<FullScreenAdCover>();
    if (auto window = ui::Window::keyWindow()) {
        cover->setFrame(window->bounds());
        cover->setBackgroundColor(gfx::Color::black());
        window->addSubview(cover);
    }
    // The block shares ownership of the cover. Without a key window nothing is covered, yet
    // `ended` still runs after the same delay.
    base::dispatchAfter(kShowSeconds, [cover, ended = std::move(ended)] {
        cover->removeFromSuperview();
        if (ended)
            ended();
    });
}

} // namespace services
