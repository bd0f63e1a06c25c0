#include "screens/tournaments/SprintRoundButtonsView.h"

#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/tournaments/SprintRound.h"

namespace {

using ui::outlets::hideView;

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

void SprintRoundButtonsView::awakeFromNib()
{
    ui::View::awakeFromNib();
    setTitle(btnPlay_, "retos", "retar");
    setTitle(btnInscription_, "animacion", "jugar");
    setTitle(btnCollect_, "comun", "recoger");
    setTitle(btnAwards_, "sprints", "recompensas");
    setTitle(btnOnlyAwards_, "sprints", "recompensas");
}

void SprintRoundButtonsView::configureWithState(int state)
{
    switch (state) {
    case SprintRound::kStateAnnounced:
    case SprintRound::kStateOpen: {
        const bool open = state == SprintRound::kStateOpen;
        hideView(btnAwards_, false);
        hideView(btnOnlyAwards_, true);
        hideView(btnPlay_, true);
        hideView(inscriptionView_, false);
        if (btnInscription_)
            btnInscription_->setUserInteractionEnabled(open);
        hideView(desactiveView_, open);
        hideView(btnCollect_, true);
        break;
    }
    case SprintRound::kStateEnrolled:
    case SprintRound::kStatePrizeWaiting:
        hideView(btnAwards_, false);
        hideView(btnOnlyAwards_, true);
        hideView(btnPlay_, state != SprintRound::kStateEnrolled);
        hideView(inscriptionView_, true);
        hideView(btnCollect_, state != SprintRound::kStatePrizeWaiting);
        break;
    case SprintRound::kStateFinished:
    case SprintRound::kStateProcessing:
        hideView(btnAwards_, true);
        hideView(btnOnlyAwards_, false);
        hideView(btnPlay_, true);
        hideView(inscriptionView_, true);
        hideView(btnCollect_, true);
        break;
    default:
        break;
    }
}
