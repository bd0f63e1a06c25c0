#pragma once

#include "platform/base/Json.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>

class TournamentAward;
class TournamentAwardView;

namespace ui {
class Button;
class View;
} // namespace ui

// The award just won when a tournament ends: the place's prizes (collect
// button) or a finish without prizes (continue button), logged to the game
// analytics as cash, shields and experience earned in tournaments. The
// server has credited the prizes already. Main thread only.
class FinishTournamentOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "FinishTournamentOverlay";
    using Closed = std::function<void()>;

    static std::shared_ptr<FinishTournamentOverlay> make();
    // Made from its interface file and shown with the award ("posicion",
    // "nombre", "premio"); `closed` runs once when this overlay closes (not
    // when another overlay does), so the caller can leave after the award.
    static std::shared_ptr<FinishTournamentOverlay> showAward(const Json& award, Closed closed = {});

    void showWithDictionary(const Json& award, Closed closed = {});
    void hide() override;

    // The award as filled (tier set from the place when it carries prizes).
    const std::shared_ptr<TournamentAward>& award() const { return award_; }
    std::shared_ptr<TournamentAwardView> awardView() const;
    const std::shared_ptr<ui::View>& awardContainerView() const { return awardContainerView_; }
    const std::shared_ptr<ui::Button>& btnContinue() const { return btnContinue_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::View> awardContainerView_;
    std::shared_ptr<ui::Button> btnContinue_;
    std::shared_ptr<TournamentAward> award_;
    Closed closed_;
};
