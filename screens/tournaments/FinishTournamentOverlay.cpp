/*
 * Presents the outcome of a finished tournament and hands control back when it is closed. The
 * award's JSON becomes a TournamentAward, which sets the button's caption and the cup's tier,
 * fills a TournamentAwardView in the container and supplies the analytics figures. Only then is
 * the overlay shown. Closing it goes through hide(), which runs the caller's callback.
 */
#include "screens/tournaments/FinishTournamentOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/tournaments/TournamentAwardView.h"

std::shared_ptr<FinishTournamentOverlay> FinishTournamentOverlay::make()
{
    return Kolvane::makeViewWithNibName<FinishTournamentOverlay>(kNibName);
}

// Null when the interface file gives no overlay; nothing is shown then and `closed` does not run.
std::shared_ptr<FinishTournamentOverlay> FinishTournamentOverlay::showAward(const Json& award, Closed closed)
{
    auto overlay = make();
    if (overlay)
        overlay->showWithDictionary(award, std::move(closed));
    return overlay;
}

void FinishTournamentOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("awardContainerView", awardContainerView_);
    nib.outlet("btnContinue", btnContinue_);
    nib.action("hide", [this] { hide(); });
}

// Found by its type among the container's children, so it is null until an award view has been
// added.
std::shared_ptr<TournamentAwardView> FinishTournamentOverlay::awardView() const
{
    for (const auto& view : awardContainerView_->subviews())
        if (auto found = std::dynamic_pointer_cast<TournamentAwardView>(view))
            return found;
    return nullptr;
}

void FinishTournamentOverlay::showWithDictionary(const Json& award, Closed closed)
{
    closed_ = std::move(closed);
    // Anything but an object is read as an empty award.
    award_ = TournamentAward::initWithDictionary(award.is_object() ? award : Json::object());
    const Json prizes = award.is_object() ? VSMSafeAccess::vsm_arrayValueForKey(award, "premio") : Json();
    if (!prizes.empty()) {
        btnContinue_->setTitle(I18nManager::getTextWithSection("comun", "recoger"));
        // Places 1 to 3 are used as the tier itself: place 2 gives tier 2, while 5 or -1 gives
        // kTierNone.
        const int position = award_->position();
        // A place past the podium (or a garbled one) wins no cup.
        award_->setTypeAward(position >= 1 && position < 4 ? position : TournamentAward::kTierNone);
    } else {
        btnContinue_->setTitle(I18nManager::getTextWithSection("comun", "continuar"));
    }

    if (auto view = TournamentAwardView::make(); view) {
        view->fillWithTournamentAward(award_);
        // Place 0 is a prize tier shown before playing; an ending that names
        // no place (an answer without its award) won no cup, and says so
        // rather than showing a blank award.
        if (award_->position() == 0)
            view->showNoTrophy();
        awardContainerView_->addSubview(view);
    }

    auto& analytics = services::GameAnalytics::shared();
    analytics.addDesignEvent("Cash:Torneos", award_->money());
    analytics.addDesignEvent("Shields:Torneos", award_->shields());
    analytics.addDesignEvent("Exp:Torneos", award_->exp());
    show();
}

void FinishTournamentOverlay::hide()
{
    // Read before the base class hides the overlay, since afterwards it would no longer tell a
    // real close from a repeated one.
    const bool wasShowing = isShowing();
    ScreenOverlay::hide();
    if (!wasShowing || !closed_)
        return;
    // Once: a second close of the same overlay leaves nothing twice.
    auto closed = std::move(closed_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    closed_ = nullptr;
    // Last on purpose: the callback may let go of this overlay, and no member is used after it.
    closed();
}
