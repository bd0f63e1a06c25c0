#pragma once

#include "platform/base/OneShotTimer.h"

#include <memory>

namespace ui {
class ImageView;
class NibBinder;
class View;
} // namespace ui

// The celebration behind the closing screens and the save-game prompt: a
// slowly moving background under the interface file's "backgroundView",
// confetti ("imgConfeti") drifting to the right edge, and a footballer
// ("imgPlayer") rising by its own height a moment later. Held by the overlay
// that shows it; dropping it cancels the rise still to come. Main thread.
class ConfettiBackdrop {
public:
    static constexpr const char* kMoveAnimationName = "MoveView";
    static constexpr int kBackgroundType = 2;
    // The confetti crosses the screen in 100 s on a phone, 200 s on a tablet.
    static constexpr double kConfettiSecondsPhone = 100;
    static constexpr double kConfettiSecondsPad = 200;
    static constexpr double kPlayerDelay = 0.7;

    enum class Player { ShownBeforeItRises, HiddenUntilItRises };

    ConfettiBackdrop() = default;
    ConfettiBackdrop(const ConfettiBackdrop&) = delete; // its timer holds `this`
    ConfettiBackdrop& operator=(const ConfettiBackdrop&) = delete;

    void bindOutlets(ui::NibBinder& nib);

    // The background, the confetti, and the footballer after kPlayerDelay.
    void start(Player player);

    // The confetti drifts to the right edge (320 pt, 640 on a tablet).
    void slideConfetti();
    // The footballer rises by its own height.
    void raisePlayer();

    const std::shared_ptr<ui::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<ui::ImageView>& imgConfeti() const { return imgConfeti_; }
    const std::shared_ptr<ui::ImageView>& imgPlayer() const { return imgPlayer_; }

private:
    std::shared_ptr<ui::View> backgroundView_;
    std::shared_ptr<ui::ImageView> imgConfeti_, imgPlayer_;
    base::OneShotTimer playerTimer_;
};
