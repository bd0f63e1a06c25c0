#pragma once

#include "Libraries/ConfettiBackdrop.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace ui

// The save-game prompt: invites a manager with no linked account to link the
// social network, over a slowly moving background with confetti crossing it
// and a footballer rising from below. Connecting opens my account and the
// network's login dialog. However it closes, it is answered: the flag
// "SAVE_GAME_SAFELY_SHOWED" (cleared at logout) keeps it from showing again.
// Main thread only.
class SaveGameSafelyOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "SaveGameSafelyOverlay";
    static constexpr const char* kShowedDefaultsKey = "SAVE_GAME_SAFELY_SHOWED";

    // A new one from its interface file (the wide variant).
    static std::shared_ptr<SaveGameSafelyOverlay> make();

    void fillStaticTexts();
    // The confetti drifts to the right edge (320 pt, 640 on a tablet).
    void animateBackGround();
    // The footballer rises by its own height.
    void animatePlayer();
    // My account, the login dialog, and the prompt goes.
    void fbConnectTapped();
    // Answered: the flag is stored at once, then the overlay goes.
    void hide() override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::View>& backgroundView() const { return backdrop_.backgroundView(); }
    const std::shared_ptr<ui::ImageView>& imgConfeti() const { return backdrop_.imgConfeti(); }
    const std::shared_ptr<ui::ImageView>& imgPlayer() const { return backdrop_.imgPlayer(); }
    const std::shared_ptr<ui::Label>& lblSave() const { return lblSave_; }
    const std::shared_ptr<ui::Label>& lblFbConnect() const { return lblFbConnect_; }
    const std::shared_ptr<ui::Button>& btnSkip() const { return btnSkip_; }
    const std::shared_ptr<ui::Button>& btnFBConnect() const { return btnFBConnect_; }

private:
    ConfettiBackdrop backdrop_;
    std::shared_ptr<ui::Label> lblSave_, lblFbConnect_;
    std::shared_ptr<ui::Button> btnSkip_, btnFBConnect_;
};
