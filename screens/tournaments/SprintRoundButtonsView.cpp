/*
 * Maps a round's state to the set of buttons on show. Loading binds the outlets and writes the
 * fixed titles; configureWithState can then be called whenever the state changes. Each state it
 * handles sets the visibility of both awards buttons, play, the enrol group and collect, so the
 * result for these does not depend on the state shown before.
 */
#include "screens/tournaments/SprintRoundButtonsView.h"

#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/tournaments/SprintRound.h"

namespace {

// A button missing from the interface file is skipped, so its title is simply not set.
void setTitle(const std::shared_ptr<ui::Button>& button, const char* section, const char* reference)
{
    if (button)
        button->setTitle(I18nManager::getTextWithSection(section, reference), ui::ControlState::Normal);
}

} // namespace

void SprintRoundButtonsView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("btnAwards", btnAwards_);
    nib.outlet("btnOnlyAwards", btnOnlyAwards_);
    nib.outlet("btnPlay", btnPlay_);
    nib.outlet("inscriptionView", inscriptionView_);
    nib.outlet("btnInscription", btnInscription_);
    nib.outlet("lblCost", lblCost_);
    nib.outlet("desactiveView", desactiveView_);
    nib.outlet("btnCollect", btnCollect_);
}

// Works on the bound outlets, so bindOutlets has to run first. Both awards buttons get the same
// text, as they are two forms of one action.
void SprintRoundButtonsView::awakeFromNib()
{
    ui::View::awakeFromNib();
    setTitle(btnPlay_, "retos", "retar");
    setTitle(btnInscription_, "animacion", "jugar");
    setTitle(btnCollect_, "comun", "recoger");
    setTitle(btnAwards_, "sprints", "recompensas");
    setTitle(btnOnlyAwards_, "sprints", "recompensas");
}

// Uses the outlets without null checks, so the view must come from an interface file that supplies
// them.
void SprintRoundButtonsView::configureWithState(int state)
{
    switch (state) {
    case SprintRound::kStateAnnounced:
    case SprintRound::kStateOpen: {
        // Announced and open rounds share a layout and differ only in whether enrolling responds:
        // state 1 keeps the cover and blocks touches, state 2 lifts both.
        const bool open = state == SprintRound::kStateOpen;
        btnAwards_->setHidden(false);
        btnOnlyAwards_->setHidden(true);
        btnPlay_->setHidden(true);
        inscriptionView_->setHidden(false);
        btnInscription_->setUserInteractionEnabled(open);
        desactiveView_->setHidden(open);
        btnCollect_->setHidden(true);
        break;
    }
    case SprintRound::kStateEnrolled:
    case SprintRound::kStatePrizeWaiting:
        btnAwards_->setHidden(false);
        btnOnlyAwards_->setHidden(true);
        // Play and collect exclude each other: state 3 shows play, state 4 shows collect.
        btnPlay_->setHidden(state != SprintRound::kStateEnrolled);
        inscriptionView_->setHidden(true);
        btnCollect_->setHidden(state != SprintRound::kStatePrizeWaiting);
        break;
    case SprintRound::kStateFinished:
    case SprintRound::kStateProcessing:
        btnAwards_->setHidden(true);
        btnOnlyAwards_->setHidden(false);
        btnPlay_->setHidden(true);
        inscriptionView_->setHidden(true);
        btnCollect_->setHidden(true);
        break;
    default:
        break;
    }
}
