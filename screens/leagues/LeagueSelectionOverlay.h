#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

class SelectionLeagueProtocol;

namespace ui {
class Button;
class Control;
class Label;
} // namespace ui

// Asks which league to show, the premium or the career one, each on a
// button with the club's picture. The choice goes to the delegate; the
// overlay closes when the application comes back to the foreground (and,
// as its interface file wires the buttons, after a choice). Main thread only.
class LeagueSelectionOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LeagueSelectionOverlay";
    static constexpr const char* kPremiumUserInfo = "button_premium";
    static constexpr const char* kCareerUserInfo = "button_career";

    LeagueSelectionOverlay();
    // A new one from its interface file.
    static std::shared_ptr<LeagueSelectionOverlay> make();

    std::shared_ptr<SelectionLeagueProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SelectionLeagueProtocol> delegate) { delegate_ = std::move(delegate); }

    // 1 for the premium button, 0 for the career one, -1 for any other
    // sender; nothing while the overlay is not on screen.
    void leagueSelectionTapped(ui::Control& sender);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::Button>& btnSpecialLeague() const { return btnSpecialLeague_; }
    const std::shared_ptr<ui::Button>& btnCareerLeague() const { return btnCareerLeague_; }
    const std::shared_ptr<ui::Label>& lblTxt1() const { return lblTxt1_; }
    const std::shared_ptr<ui::Label>& lblTxt2() const { return lblTxt2_; }

private:
    void loadButtonImage(const std::shared_ptr<ui::Button>& button, const char* pattern, const char* userInfo);

    std::shared_ptr<ui::Button> btnSpecialLeague_, btnCareerLeague_;
    std::shared_ptr<ui::Label> lblTxt1_, lblTxt2_;
    std::weak_ptr<SelectionLeagueProtocol> delegate_;
    base::Subscription foregroundObservation_;
};
