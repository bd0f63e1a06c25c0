#pragma once

#include "platform/base/Json.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/TacticSelectionDelegate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class Control;
class Label;
} // namespace ui

// The formation picker of the line-up screen: one button per allowed
// formation, tagged with its code, and its caption under it, a button with
// the same tag and state, so the name a player reads also picks it. The
// server's list decides which buttons take touches; the current formation
// shows selected. Picking one tells the
// delegate and closes. Made fresh from its interface file for each use.
// Main thread only.
class TacticsSelectionOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "TacticsSelectionOverlay";
    // The allowed formation codes, in button order.
    static constexpr std::array<int, 7> kFormations = {343, 352, 433, 442, 451, 532, 541};

    // A new overlay from its interface file.
    static std::shared_ptr<TacticsSelectionOverlay> make();

    // The formation code a server formation text names: the integer before
    // its first ":" when a second part follows. Nothing for anything else
    // (not a text, no ":", no leading number).
    static std::optional<int> formationOfTactic(const Json& tactic);

    // `tactics`: the server's formation texts ("442:1"); `mine`: the current
    // formation. Each recognised code enables its button, selected and not
    // touchable when it is the current one. Unknown codes, malformed texts
    // and a list that is not a list change nothing.
    void initWithTactics(const Json& tactics, int mine);
    // Titles, then shows.
    void show() override;
    // A formation button: tells the delegate its tag and closes.
    void buttonPressed(const ui::Control& button);

    std::shared_ptr<TacticSelectionDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TacticSelectionDelegate> delegate) { delegate_ = std::move(delegate); }

    // The button of a formation code, or null.
    std::shared_ptr<ui::Button> buttonForFormation(int code) const;
    // The caption under that button ("4-4-2"), or null.
    std::shared_ptr<ui::Button> captionForFormation(int code) const;
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblSelect() const { return lblSelect_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::weak_ptr<TacticSelectionDelegate> delegate_;
    std::shared_ptr<ui::Label> lblTitle_, lblSelect_;
    std::array<std::shared_ptr<ui::Button>, kFormations.size()> buttons_;
    std::array<std::shared_ptr<ui::Button>, kFormations.size()> captions_;
};
