#pragma once

#include <functional>
#include <memory>

namespace ui {
class View;
}

// What the overlays need of the application delegate, which lives above
// this layer (app/): the window they go into, the loading view they stay
// below, and the session restart of the generic error. The application
// installs these hooks at start-up; nothing here includes app/. Main thread.
class ScreenOverlayHost {
public:
    using ViewProvider = std::function<std::shared_ptr<ui::View>()>;

    // The application delegate's "window". Until one is installed, the key
    // window.
    static void setWindowProvider(ViewProvider provider);
    static std::shared_ptr<ui::View> window();

    // The application delegate's `loadingFakeView`, if any.
    static void setLoadingViewProvider(ViewProvider provider);
    static std::shared_ptr<ui::View> loadingFakeView();
    static bool hasLoadingViewProvider();

    // The application delegate's `regenerateSession`. Without one installed
    // it is logged and nothing happens.
    static void setSessionRegenerator(std::function<void()> regenerator);
    static void regenerateSession();
    static bool hasSessionRegenerator();

    ScreenOverlayHost() = delete;
};
