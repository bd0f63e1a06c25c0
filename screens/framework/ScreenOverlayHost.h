#pragma once

#include <functional>
#include <memory>

namespace ui {
class View;
}

// What the overlays need of the application delegate, which lives above
// this layer (app/): the window they go into, the loading view they stay
// below, and the session restart of the generic error. The application
// installs these hooks at start-up, all at once; nothing here includes app/.
// Main thread.
struct ScreenOverlayHost {
    // The application delegate's "window".
    std::function<std::shared_ptr<ui::View>()> windowProvider;
    // The application delegate's `loadingFakeView`, if any.
    std::function<std::shared_ptr<ui::View>()> loadingViewProvider;
    // The application delegate's `regenerateSession`.
    std::function<void()> sessionRegenerator;

    static const ScreenOverlayHost& installed();
    static void install(ScreenOverlayHost hooks);

    // Until a provider is installed, the key window.
    static std::shared_ptr<ui::View> window();
    static std::shared_ptr<ui::View> loadingFakeView();
    static bool hasLoadingViewProvider();
    // Without a regenerator installed it is logged and nothing happens.
    static void regenerateSession();
    static bool hasSessionRegenerator();
};
