/*
 * Offers the formations the server allows and reports the one picked. The outlets land in two
 * arrays that run parallel to kFormations, so a code's index there finds both its button and its
 * caption. After make(), a caller sets the delegate and passes the server's list to
 * initWithTactics(), then calls show(). A press sends the pressed control's tag to the delegate
 * and hides the overlay, while the close action hides it without telling anyone.
 */
#include "screens/squad/TacticsSelectionOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NibBinder.h"

#include <algorithm>
#include <iostream>

std::shared_ptr<TacticsSelectionOverlay> TacticsSelectionOverlay::make()
{
    return Kolvane::makeViewWithNibName<TacticsSelectionOverlay>(kNibName);
}

void TacticsSelectionOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblSelect", lblSelect_);
    // Outlet names are built from the codes: index 3 holds 442, so "btn442" goes to buttons_[3]
    // and "lbl442" to captions_[3]. A code added to kFormations needs both outlets in the
    // interface file.
    for (std::size_t k = 0; k < kFormations.size(); ++k) {
        nib.outlet("btn" + std::to_string(kFormations[k]), buttons_[k]);
        nib.outlet("lbl" + std::to_string(kFormations[k]), captions_[k]);
    }
    nib.action("buttonPressed", [this](ui::Control& sender) { buttonPressed(sender); });
    nib.action("closeTapped", [this] { hide(); });
}

// For "442:1" the colon is at index 3, so the text before it, "442", gives 442. The code is not
// checked against kFormations here; initWithTactics() drops an unknown one when
// buttonForFormation() returns null.
std::optional<int> TacticsSelectionOverlay::formationOfTactic(const Json& tactic)
{
    if (!tactic.is_string())
        return std::nullopt;
    const std::string& text = tactic.get_ref<const std::string&>();
    const auto colon = text.find(':');
    // Without its second part the text is not a formation entry at all.
    if (colon == std::string::npos)
        return std::nullopt;
    const int code = VSMSafeAccess::vsm_intValue(Json(text.substr(0, colon)));
    return code;
}

// Turns the code's place in kFormations into an index: 451 is found at 4 and gives buttons_[4].
std::shared_ptr<ui::Button> TacticsSelectionOverlay::buttonForFormation(int code) const
{
    const auto it = std::find(kFormations.begin(), kFormations.end(), code);
    if (it == kFormations.end())
        return nullptr;
    return buttons_[std::size_t(it - kFormations.begin())];
}

std::shared_ptr<ui::Button> TacticsSelectionOverlay::captionForFormation(int code) const
{
    const auto it = std::find(kFormations.begin(), kFormations.end(), code);
    if (it == kFormations.end())
        return nullptr;
    return captions_[std::size_t(it - kFormations.begin())];
}

// Only enables, never disables: a formation absent from the list keeps the state its interface
// file gave it, which suits an overlay made fresh for each use. If `mine` is not in the list, no
// button gets selected or framed.
void TacticsSelectionOverlay::initWithTactics(const Json& tactics, int mine)
{
    if (!tactics.is_array()) {
        std::clog << "[TacticsSelectionOverlay] the formation list is not a list; no formation is offered\n";
        return;
    }
    for (const Json& tactic : tactics) {
        const auto code = formationOfTactic(tactic);
        if (!code) {
            std::clog << "[TacticsSelectionOverlay] not a formation entry: " << tactic.dump() << "\n";
            continue;
        }
        auto button = buttonForFormation(*code);
        if (!button)
            continue;
        const bool current = *code == mine;
        button->setEnabled(true);
        button->setSelected(current);
        button->setUserInteractionEnabled(!current);
        // The current formation framed in gold, the others plain; a tablet's
        // buttons are twice a phone's, and so is the frame.
        const double scale = VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 2 : 1;
        // The current button gets width 3 and radius 4 on a phone, 6 and 8 on a tablet. The others
        // get the colour too, but width 0 leaves it undrawn.
        button->layer()->setBorderWidth(current ? 3 * scale : 0);
        button->layer()->setBorderColor(gfx::Color::rgb255(246, 184, 23));
        button->layer()->setCornerRadius(current ? 4 * scale : 0);
        // The caption follows the button in being enabled and touchable, but gets no selected
        // state and no frame.
        if (auto caption = captionForFormation(*code)) {
            caption->setEnabled(true);
            caption->setUserInteractionEnabled(!current);
        }
    }
}

void TacticsSelectionOverlay::show()
{
    lblTitle_->setText(I18nManager::getTextWithSection("alineacion", "tacticas_posibles"));
    lblSelect_->setText(I18nManager::getTextWithSection("alineacion", "seleccione_tactica"));
    ScreenOverlay::show();
}

// Without a living delegate the press has no effect and the overlay stays open.
void TacticsSelectionOverlay::buttonPressed(const ui::Control& button)
{
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    // The delegate may let go of this overlay.
    auto keep = shared_from_this();
    delegate->tacticSelected(button.tag());
    hide();
}
