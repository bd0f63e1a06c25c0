/*
 * Shows one sprint round on a page that the strip reuses for different rounds, and passes button
 * taps on to the screen. make builds the page from its nib, and awakeFromNib then sets the parts
 * that stay the same for each round: the two captions and the shield of the user's team.
 * fillWithSprintRound does the rest, deriving from the round's state which parts are visible,
 * which pictures they carry and whether the processing animation runs. The round it stores is the
 * one the tap handlers later hand over, after finding the screen through the strip that holds the
 * page.
 */
#include "screens/tournaments/SprintRoundView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/tournaments/ClockTickerView.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintRoundButtonsView.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/tournaments/TournamentDrawing.h"

#include <cmath>

namespace {

using ui::outlets::hideView;

std::string upperText(const char* section, const char* reference)
{
    return LocaleUppercase::upper(I18nManager::getTextWithSection(section, reference));
}

// The state picture of a round state; empty outside 1 to 6.
std::string statePicture(int state)
{
    // Open and enrolled rounds share a picture, and so do rounds with a prize waiting and finished
    // ones. Collecting a prize therefore leaves the picture as it was; the raw state goes to the
    // buttons separately.
    switch (state) {
    case SprintRound::kStateAnnounced:
        return "coming_soon_blocked.jpg";
    case SprintRound::kStateOpen:
    case SprintRound::kStateEnrolled:
        return "superleague_live.png";
    case SprintRound::kStatePrizeWaiting:
    case SprintRound::kStateFinished:
        return "superleague_finalizado_recompensa.png";
    case SprintRound::kStateProcessing:
        return "superleague_procesando_datos.png";
    default:
        return {};
    }
}

} // namespace

std::shared_ptr<SprintRoundView> SprintRoundView::make()
{
    return Kolvane::makeViewWithNibName<SprintRoundView>(kNibName);
}

void SprintRoundView::bindOutlets(ui::NibBinder& nib)
{
    // The strings are the names used in the nib, so renaming one means changing both places.
    // awakeFromNib uses these outlets without checking them, so they must be bound before it runs.
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("imgShield", imgShield_);
    nib.outlet("imgRoundState", imgRoundState_);
    nib.outlet("clockTickerView", clockTickerView_);
    nib.outlet("rankView", rankView_);
    nib.outlet("imgRank", imgRank_);
    nib.outlet("txtRank", txtRank_);
    nib.outlet("txtPoints", txtPoints_);
    // Both collections must list the units digit first, because drawPoints puts digit i into view
    // i.
    nib.outletCollection("arrayRank", arrayRank_);
    nib.outletCollection("arrayPoints", arrayPoints_);
    nib.outlet("imgPointPoints", imgPointPoints_);
    nib.outlet("imgPointRank", imgPointRank_);
    nib.outlet("imgPointLine", imgPointLine_);
    nib.outlet("imgRankLine", imgRankLine_);
    nib.outlet("sprintRoundButton", sprintRoundButton_);
    nib.outlet("txtRoundProcessing", txtRoundProcessing_);
    nib.outlet("imgRoundProcessing", imgRoundProcessing_);
    nib.outlet("spinnerRoundProcessing", spinnerRoundProcessing_);
    nib.action("awardTapped", [this] { awardTapped(); });
    nib.action("playTapped", [this] { playTapped(); });
    nib.action("collectTapped", [this] { collectTapped(); });
    nib.action("inscriptionTapped", [this] { inscriptionTapped(); });
}

void SprintRoundView::awakeFromNib()
{
    VSMItemScrollView::awakeFromNib();
    // The captions are set once here; a fill only shows or hides them.
    txtPoints_->setText(I18nManager::getTextWithSection("sprints", "tus_puntos"));
    txtRank_->setText(I18nManager::getTextWithSection("sprints", "tu_posicion"));
    const auto url = AppConfigManager::CDNBaseURLWithImageName(
        Json(TournamentDrawing::withNumber("shield_%d.png", UserManager::sharedManager().idTeam())));
    // Without a URL the shield keeps whatever picture the nib gave it.
    if (!url)
        return;
    // The image manager gets a weak reference, so a pending download does not keep the page alive.
    // An image returned at once is set here; a later one comes through imageManager. The tag is
    // wrapped as a std::string because the any_cast there matches only that exact type, not a
    // const char*.
    auto self = base::weakSelf(this);
    if (auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                   std::string(kShieldUserInfo), true);
        image)
        imgShield_->setImage(image);
}

void SprintRoundView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                   const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for a foreign type instead of throwing, so an answer
    // with another kind of tag is ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (image && tag && *tag == kShieldUserInfo)
        imgShield_->setImage(image);
}

// ---- drawing

void SprintRoundView::showMessage(const char* reference)
{
    txtRoundProcessing_->setText(upperText("sprints", reference));
    txtRoundProcessing_->setHidden(false);
}

// The captions and their lines switch together: shown when there are numbers to label, hidden when
// a message takes their place.
void SprintRoundView::setNumbersCaptionsHidden(bool hidden)
{
    txtPoints_->setHidden(hidden);
    txtRank_->setHidden(hidden);
    imgPointLine_->setHidden(hidden);
    imgRankLine_->setHidden(hidden);
}

// A null round is stored too, and the drawing is left alone; the tap handlers then do nothing,
// since they check the stored round.
void SprintRoundView::fillWithSprintRound(const std::shared_ptr<SprintRound>& round)
{
    sprintRound_ = round;
    if (!round)
        return;
    const int state = round->state();
    if (sprintRoundButton_->lblCost())
        sprintRoundButton_->lblCost()->setText(std::to_string(round->jointSprintCost()));
    // Everything that depends on the state starts hidden and the clock stopped, because a reused
    // page may still be counting down for an announced round. The stop has to come before the new
    // clock is loaded below.
    clockTickerView_->setHidden(true);
    rankView_->setHidden(true);
    clockTickerView_->stopClock();

    // The range test relies on kStateAnnounced being the lowest state and kStateProcessing the
    // highest. For a state outside it neither the clock nor the rank view is shown.
    const bool known = state >= SprintRound::kStateAnnounced && state <= SprintRound::kStateProcessing;
    if (state == SprintRound::kStateAnnounced) {
        clockTickerView_->setHidden(false);
        clockTickerView_->loadWithRemainingTime(round->comingSoonTime(), "number_");
    } else if (known) {
        rankView_->setHidden(false);
    }
    if (known) {
        const bool processing = state == SprintRound::kStateProcessing;
        imgRoundProcessing_->setHidden(!processing);
        spinnerRoundProcessing_->setHidden(!processing);
    }

    imgRank_->setHidden(false);
    // While results are worked out there is no final number to show, so a message replaces both
    // numbers and the badge becomes a fixed picture instead of the round's category.
    if (state == SprintRound::kStateProcessing) {
        showMessage("procesando_resultados");
        rankImageName_ = "button_ranking.png";
        hideImagesPointsNumbers();
        hideImagesRankingNumbers();
        setNumbersCaptionsHidden(true);
        startAnimatingImages();
    } else if (state != SprintRound::kStateAnnounced) {
        rankImageName_ = round->imageCategoryName();
        // Position 0 means the user has no place in this round, so the message stands in for
        // points and position alike.
        if (round->rankingPosition() == 0) {
            setNumbersCaptionsHidden(true);
            hideImagesPointsNumbers();
            hideImagesRankingNumbers();
            showMessage("no_has_participado");
        } else {
            setNumbersCaptionsHidden(false);
            txtRoundProcessing_->setHidden(true);
            // Zero points are passed as -1 to draw a dash rather than a 0. A position needs no
            // such step, as 0 was handled above.
            drawPoints(round->points() == 0 ? -1 : round->points(), arrayPoints_, "points");
            drawPoints(round->rankingPosition(), arrayRank_, "rank");
        }
        stopAnimatingImages();
    }
    if (state != SprintRound::kStateAnnounced)
        imgRank_->setImageNamed(rankImageName_);

    stateImageName_ = statePicture(state);
    // An empty name becomes a null image, so a reused page does not go on showing the picture of
    // its earlier round.
    imgRoundState_->setImage(stateImageName_.empty() ? nullptr : gfx::Image::named(stateImageName_));
    sprintRoundButton_->configureWithState(state);
}

// Index 0 is the units digit: for 4705, index 2 divides by 100 to get 47 and returns 7. A negative
// value gives a negative digit, -42 at index 0 gives -2, which is why drawPoints takes the
// absolute value. The divisor is a long long so that it can pass the range of int.
int SprintRoundView::digitAtIndex(int index, int value)
{
    long long divisor = 1;
    for (int k = 0; k < index; ++k)
        divisor *= 10;
    return int((value / divisor) % 10);
}

void SprintRoundView::drawPoints(int value, const std::vector<std::shared_ptr<ui::ImageView>>& views,
                                 const std::string& type)
{
    const bool points = type == "points";
    // These calls undo hideNumbers, which an earlier fill of the same page may have run.
    imgPointPoints_->setHidden(false);
    imgPointRank_->setHidden(false);
    for (const auto& view : views)
        view->setHidden(false);

    // Counts the digits to draw: 1250 shrinks to 125, 12 and 1, giving 4. Zero counts as one
    // digit, and the dash leaves the count at 0.
    int n = 0;
    if (value != -1) {
        // A negative value the server should never send draws its magnitude.
        long long rest = std::llabs(static_cast<long long>(value));
        n = 1;
        while (rest >= 10) {
            rest /= 10;
            ++n;
        }
    }
    const auto& separator = points ? imgPointPoints_ : imgPointRank_;
    // The separator is highlighted when the number does not reach the thousands: at 999 or for a
    // dash it is, at 1000 it is not.
    if (separator)
        separator->setHighlighted(n < 4);

    // Each place starts as an unlit digit and the used ones are overwritten from the units up.
    // 1250 gives the pictures for 0, 5, 2 and 1, followed by two unlit places.
    auto& names = points ? pointDigitNames_ : rankDigitNames_;
    names.assign(kDigits, "number_off.png");
    for (int i = 0; i < kDigits; ++i)
        if (i < n)
            names[std::size_t(i)] = "number_" + std::to_string(std::abs(digitAtIndex(i, value))) + ".png";
    // The dash takes the units place and the other five stay unlit.
    if (value == -1)
        names[0] = "number_guion.png";
    // Stops at the shorter list, so a nib with fewer digit views than kDigits shows just the lower
    // digits.
    for (std::size_t i = 0; i < views.size() && i < names.size(); ++i)
        views[i]->setImageNamed(names[i]);
}

// Clearing the names keeps the accessors in step with the page: hidden numbers report no digits.
void SprintRoundView::hideNumbers(const std::vector<std::shared_ptr<ui::ImageView>>& views,
                                  const std::shared_ptr<ui::ImageView>& separator, std::vector<std::string>& names)
{
    for (const auto& view : views)
        view->setHidden(true);
    hideView(separator, true);
    names.clear();
}

void SprintRoundView::hideImagesPointsNumbers() { hideNumbers(arrayPoints_, imgPointPoints_, pointDigitNames_); }

void SprintRoundView::hideImagesRankingNumbers() { hideNumbers(arrayRank_, imgPointRank_, rankDigitNames_); }

void SprintRoundView::startAnimatingImages()
{
    imgRoundProcessing_->setHidden(false);
    // The second frame comes again after the third, so the cycle runs 1, 2, 3, 2 and leads back to
    // 1 without a jump.
    imgRoundProcessing_->setAnimationImages(
        {gfx::Image::named("cubo_cargando_1.png"), gfx::Image::named("cubo_cargando_2.png"),
         gfx::Image::named("cubo_cargando_3.png"), gfx::Image::named("cubo_cargando_2.png")});
    imgRoundProcessing_->setAnimationDuration(kProcessingCycle);
    imgRoundProcessing_->setAnimationRepeatCount(0);
    imgRoundProcessing_->startAnimating();
    // One full turn from 0 to 2π, repeated without end; start and end angle look the same, so the
    // repeat does not show.
    auto spin = ui::BasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(2 * M_PI);
    spin->setDuration(kSpinnerTurn);
    spin->setRepeatCount(HUGE_VAL);
    spinnerRoundProcessing_->layer()->addAnimation(spin, kRotationKey);
}

void SprintRoundView::stopAnimatingImages()
{
    imgRoundProcessing_->stopAnimating();
    spinnerRoundProcessing_->stopAnimating();
}

// ---- actions

std::shared_ptr<SprintViewController> SprintRoundView::owner() const
{
    // Climbs from the parent to the nearest strip and asks for its delegate at the moment of the
    // tap, so the page stores no pointer to the screen. The first strip found decides: if its
    // delegate is another kind of object, or no strip is found, the result is null and the tap is
    // dropped.
    for (auto view = superview(); view; view = view->superview())
        if (const auto* strip = dynamic_cast<const VSMScrollView*>(view.get()))
            return std::dynamic_pointer_cast<SprintViewController>(strip->autocompleteScrollDelegate());
    return nullptr;
}

void SprintRoundView::awardTapped()
{
    // The local pointer keeps the screen alive for the length of the call. The other three
    // handlers follow the same pattern.
    if (auto screen = owner(); screen && sprintRound_)
        screen->awardTapped(sprintRound_);
}

void SprintRoundView::playTapped()
{
    if (auto screen = owner(); screen && sprintRound_)
        screen->playTapped(sprintRound_);
}

void SprintRoundView::collectTapped()
{
    if (auto screen = owner(); screen && sprintRound_)
        screen->collectTapped(sprintRound_);
}

void SprintRoundView::inscriptionTapped()
{
    if (auto screen = owner(); screen && sprintRound_)
        screen->inscriptionTapped(sprintRound_);
}
