#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

class SelectionWorldProtocol;

namespace ui {
class Button;
class Control;
} // namespace ui

// Asks which world of tournament packs to show, the special or the career
// one, each on a button with the world's name and picture. The choice goes to
// the delegate; the overlay closes after a choice (as its interface file wires
// the buttons) and when the application comes back to the foreground. Main
// thread only.
class TournamentWorldSelectionOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TournamentWorldSelectionOverlay";
    static constexpr const char* kSpecialUserInfo = "button_special";
    static constexpr const char* kCareerUserInfo = "button_career";

    TournamentWorldSelectionOverlay();
    static std::shared_ptr<TournamentWorldSelectionOverlay> make();

    std::shared_ptr<SelectionWorldProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SelectionWorldProtocol> delegate) { delegate_ = std::move(delegate); }

    // The buttons of worlds 0 and 1: their names and pictures.
    void fillPacksWithDictionary(const Json& worlds);
    // 0 for the special button, 1 for the career one, 0 for any other
    // sender; nothing while the overlay is not on screen.
    void worldSelectionTapped(ui::Control& sender);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Button>& btnSpecialPack() const { return btnSpecialPack_; }
    const std::shared_ptr<ui::Button>& btnCareerPack() const { return btnCareerPack_; }

private:
    void fillButton(const std::shared_ptr<ui::Button>& button, const Json& world, const char* userInfo);

    std::shared_ptr<ui::Button> btnSpecialPack_, btnCareerPack_;
    std::weak_ptr<SelectionWorldProtocol> delegate_;
    std::string worldSelected_;
    base::Subscription foregroundObservation_;
};
