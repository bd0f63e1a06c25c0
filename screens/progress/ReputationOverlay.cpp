/*
 * Runs an entrance in which lights and pentagon slide into place, then lets one button do three
 * jobs in turn. calculateReputation() asks for a linked account, sends the request, or opens the
 * end of the season, depending on the accounts and on calculated_. The answer goes into the shared
 * ReputationManager before the chart is drawn, and the end-of-season overlay later reads from the
 * same place. Delayed steps sit in delayed_ and are bound weakly; closed_ stops those that come
 * from an animation or the server instead.
 */
#include "screens/progress/ReputationOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/ReputationManager.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/progress/PolygonView.h"

#include <array>
#include <iostream>
#include <utility>
#include "platform/base/WeakSelf.h"
#include "screens/framework/ScreenText.h"

namespace {

// The corner titles, in corner order.
constexpr std::array<std::pair<const char*, const char*>, 5> kCornerTitles = {{
    {"comun", "nivel"},
    {"seccion", "torneos"},
    {"seccion", "liga"},
    {"comun", "jugadores"},
    {"reputacion", "cash_shields"},
}};

} // namespace

std::shared_ptr<ReputationOverlay> ReputationOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<ReputationOverlay>(kNibName);
}

void ReputationOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("pView", pView_);
    nib.outlet("imgPentagon", imgPentagon_);
    nib.outlet("btnAccept", btnAccept_);
    nib.outlet("imgLeftLight", imgLeftLight_);
    nib.outlet("imgRightLight", imgRightLight_);
    nib.outletCollection("arrayTitles", arrayTitles_);
    nib.action("calculateReputation", [this] { calculateReputation(); });
    nib.action("closeTapped", [this] { hide(); });
}

void ReputationOverlay::prepareTexts()
{
    txtTitle_->setText(text("reputacion", "reputacion_manager"));
    btnAccept_->setTitle(text("reputacion", "calcula_reputacion"));
    // The button and titles start invisible; bringPentagonBack() fades in the titles and
    // showButton() the button once they are there.
    btnAccept_->setAlpha(0);
    // Stops at the shorter of the two lists, so an interface file with fewer or more than five
    // titles does not read out of range.
    for (std::size_t i = 0; i < arrayTitles_.size() && i < kCornerTitles.size(); ++i) {
        arrayTitles_[i]->setText(LocaleUppercase::upper(text(kCornerTitles[i].first, kCornerTitles[i].second)));
        arrayTitles_[i]->setAlpha(0);
    }
}

void ReputationOverlay::show()
{
    // Also protects pentagonFrame_: running on during the entrance would record the moved position
    // as the resting place.
    if (isShowing())
        return;
    closed_ = false;
    prepareTexts();
    delayed_.performAfter("lights", base::Duration(kLightsDelay),
                          base::bindWeak(base::sharedSelf(this), &ReputationOverlay::slideLightsIn));
    // The resting frame must be saved before the next line moves the pentagon away, because
    // bringPentagonBack() returns it there.
    pentagonFrame_ = imgPentagon_->frame();
    // The vertical position comes before the horizontal one in this call. A y equal to the
    // overlay's height puts the pentagon just below the bottom edge.
    Kolvane::moveViewToYPosition(*imgPentagon_, bounds().size.height, pentagonFrame_.origin.x, true);
    delayed_.performAfter("pentagon", base::Duration(kPentagonReturnDelay),
                          base::bindWeak(this, &ReputationOverlay::bringPentagonBack));
    ScreenOverlay::show();
}

void ReputationOverlay::slideLightsIn()
{
    Kolvane::moveViewToYPosition(*imgLeftLight_, imgLeftLight_->frame().origin.y, 0, true);
    // The right light moves left by its own width: at x 320 with width 100 it ends at 220. The
    // left one simply goes to x 0.
    const gfx::Rect f = imgRightLight_->frame();
    Kolvane::moveViewToYPosition(*imgRightLight_, f.origin.y, f.origin.x - f.size.width, true);
}

// The titles start to fade in 0.5 seconds after this and take 0.8, so the button begins to appear
// about 2.3 seconds after show().
void ReputationOverlay::bringPentagonBack()
{
    Kolvane::moveViewToYPosition(*imgPentagon_, pentagonFrame_.origin.y, pentagonFrame_.origin.x, true);
    // The block holds its own copy of the title pointers, so it does not need the overlay to be
    // alive.
    ui::View::animate(
        kTitlesDuration, kTitlesDelay, ui::AnimationOptions::None,
        [titles = arrayTitles_] {
            for (const auto& title : titles)
                title->setAlpha(1);
        },
        base::bindWeak(this, [](ReputationOverlay& overlay, bool) { overlay.showButton(); }));
}

void ReputationOverlay::showButton()
{
    // This is reached from an animation's completion, which cancelling delayed_ does not stop.
    if (closed_)
        return;
    ui::View::animate(kButtonDuration, 0, ui::AnimationOptions::BeginFromCurrentState,
                      [button = btnAccept_] { button->setAlpha(1); });
}

void ReputationOverlay::hide()
{
    // Nothing of the entrance or the drawing runs on a closed overlay.
    closed_ = true;
    delayed_.cancelAll();
    pView_->stopAnimations();
    ScreenOverlay::hide();
}

void ReputationOverlay::calculateReputation()
{
    // Either account is enough. The check comes before the calculated_ test, so it applies to the
    // Continue tap as well.
    const KLConnectManager& linked = KLConnectManager::sharedManager();
    if (!linked.isConnectedToFacebook() && !linked.isConnectedToVSM()) {
        askToLinkAnAccount();
        return;
    }
    if (calculated_) {
        openEndOfSeason();
        return;
    }
    // The weak binding drops the answer if the overlay is gone by the time it arrives.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::nullopt, true, base::bindWeak(this, &ReputationOverlay::reputationReceived));
}

void ReputationOverlay::reputationReceived(const Json& answer)
{
    // An overlay that was closed but still exists also ignores the answer, and the
    // ReputationManager is then left as it was.
    if (closed_)
        return;
    // Has to come before the drawing is scheduled, so that the new figures are in place when the
    // chart is drawn.
    ReputationManager::sharedManager().fillReputationDataWithDictionary(
        VSMSafeAccess::vsm_dictRefForKey(answer, "datos"));
    delayed_.performAfter("draw", base::Duration(kDrawDelay),
                          base::bindWeak(this, &ReputationOverlay::drawReputation));
}

void ReputationOverlay::drawReputation()
{
    pView_->showPolygonView();
    // The new title and calculated_ change together, so the button reads Continue exactly when its
    // next tap leads on.
    btnAccept_->setTitle(text("comun", "continuar"));
    calculated_ = true;
}

void ReputationOverlay::askToLinkAnAccount()
{
    const Json panel = {{"titulo", text("reputacion", "reputacion_manager")},
                        {"descripcion", text("reputacion", "debes_conectar")}};
    Navigator::shared().showMissionOverlay(panel, 0, kLinkAccountButtonType);
}

void ReputationOverlay::openEndOfSeason()
{
    // The next overlay is opened before this one closes.
    Navigator::shared().showReputationManager();
    hide();
}
