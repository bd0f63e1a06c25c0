/*
 * Fills a panel from a mission or from an offer's dictionary, then unfolds it, and folds it back
 * on closing. Both ways in set the button type and content first, adjust the layout, subscribe,
 * show, and start the entrance after a delay. Entrance and exit are chains of numbered steps
 * driven by the same one-shot timer, so hide() must stop the entrance before it starts the exit.
 * Whether a mission is held decides later what Go does and which entrance step three plays.
 */
#include "screens/progress/MissionOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/Mission.h"
#include "Managers/MissionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/TextView.h"
#include "screens/framework/BarFill.h"
#include "screens/progress/MissionOverlayFill.h"
#include "screens/framework/ScreenText.h"
#include "screens/framework/Navigator.h"

#include <cmath>
#include <map>

using namespace VSMSafeAccess;

namespace {

constexpr int kFormatDetail = 1;
constexpr int kFormatOffer = 8;
constexpr const char* kRunningFill = "progressbar_task.png";
constexpr const char* kCompleteFill = "progressbar_completed_task.png";

using ui::outlets::hideView;

// Looks at the view's own hidden flag only: a view with alpha 0 still counts as shown, and a null
// one does not. adjustLayout depends on this, because reset() leaves the progress bar at alpha 0
// without hiding it.
template <class V>
bool shows(const std::shared_ptr<V>& view)
{
    return view && !view->isHidden();
}

// Moves the view so its top is `top`.
void moveTop(const std::shared_ptr<ui::View>& view, double top)
{
    if (!view)
        return;
    gfx::Rect frame = view->frame();
    frame.origin.y = top;
    view->setFrame(frame);
}

// Relative, unlike moveTop: a view at 40 moved by 24 ends at 64, and a second call would take it
// to 88.
void moveDown(const std::shared_ptr<ui::View>& view, double by)
{
    if (view)
        moveTop(view, view->frame().y() + by);
}

} // namespace

std::shared_ptr<MissionOverlay> MissionOverlay::make()
{
    return Kolvane::makeViewWithNibName<MissionOverlay>(kNibName);
}

// Tries the two properties of this class first and passes any other name to the base class. The
// table is static, so it is built once and shared by all overlays.
bool MissionOverlay::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<MissionOverlay> properties{
        {"offerTextHeight", ui::nib::field(&MissionOverlay::offerTextHeight_, ui::nib::number)},
        {"awardIconDrop", ui::nib::field(&MissionOverlay::awardIconDrop_, ui::nib::number)},
    };
    return properties.apply(*this, name, value) || ScreenOverlay::setNibProperty(name, value);
}

void MissionOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgManager", imgManager_);
    nib.outlet("lblTitleMission", lblTitleMission_);
    nib.outlet("lblDescMission", lblDescMission_);
    nib.outlet("txtAward", txtAward_);
    nib.outlet("txtDuration", txtDuration_);
    nib.outlet("lblTimer", lblTimer_);
    nib.outlet("missionDescriptionView", missionDescriptionView_);
    nib.outlet("imgDownBar", imgDownBar_);
    nib.outlet("buttonsView", buttonsView_);
    nib.outlet("btnCancel", btnCancel_);
    nib.outlet("btnGo", btnGo_);
    nib.outlet("barContainerView", barContainerView_);
    nib.outlet("barBackgroundView", barBackgroundView_);
    nib.outlet("barView", barView_);
    nib.outlet("lblProgress", lblProgress_);
    nib.outlet("imgMissionComplete", imgMissionComplete_);
    nib.outletCollection("arrayAwardIcons", arrayAwardIcons_);
    nib.outletCollection("arrayAwardLabels", arrayAwardLabels_);
    nib.outlet("imgClock", imgClock_);
    nib.action("goTapped", [this] { goTapped(); });
    // Cancel has no action of its own: it closes.
    nib.action("hide", [this] { hide(); });
}

void MissionOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    lblDescMission_->setTextContainerInset({0, 0, 0, 0});
    // The full frame has to be saved before reset() folds the view to height 0; the entrance
    // unfolds to this frame, and a later reading would give no height to unfold to.
    contentMissionFrame_ = missionDescriptionView_->frame();
    reset();
}

// Puts the panel in its folded starting state. Origin and width of the description stay as they
// were, so only its height has to animate. The buttons start at the overlay's bottom edge: with a
// height of 480 their top is at 480.
void MissionOverlay::reset()
{
    imgMissionComplete_->setAlpha(0);
    barContainerView_->setAlpha(0);
    missionDescriptionView_->setFrame(
        {contentMissionFrame_.origin, gfx::Size{contentMissionFrame_.width(), 0}});
    moveTop(imgDownBar_, imgManager_->frame().maxY());
    imgDownBar_->setHidden(true);
    moveTop(buttonsView_, frame().height());
    buttonsView_->setHidden(true);
    imgManager_->setAlpha(0);
}

void MissionOverlay::observe()
{
    base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
    // The handlers hold the overlay weakly, so a subscription cannot keep a closed panel alive.
    const auto weak = base::weakSelf(this);
    auto close = [weak](const base::Notification&) {
        if (auto self = weak.lock())
            self->hide();
    };
    foreground_ = center.observe(kEnterForegroundNotification, close);
    newMission_ = center.observe(kMissionManagerNewMission, close);
}

void MissionOverlay::showWithMission(const std::shared_ptr<Mission>& mission)
{
    if (!mission)
        return;
    // Must be set before the fill, since adjustLayout picks its branch by it.
    desktopButtonType_ = kButtonMission;
    fillWithMission(mission);
    observe();
    show();
    step_.start(base::Duration(kMissionEntranceDelay), [this] { startAnimation(); });
}

void MissionOverlay::showMissionOnce(const std::shared_ptr<Mission>& mission)
{
    if (!mission)
        return;
    // Main thread only, like every overlay.
    static std::map<int, std::weak_ptr<MissionOverlay>> shownByType;
    // Panels are tracked by mission type. The map holds weak pointers, so it does not keep a panel
    // alive; an expired entry simply locks to null and is overwritten below.
    std::weak_ptr<MissionOverlay>& shown = shownByType[mission->type()];
    // The older panel is taken off at once, without the folding steps, and only if it is still in
    // a view tree.
    if (const auto previous = shown.lock(); previous && previous->superview())
        previous->removeFromSuperview();
    auto overlay = make();
    overlay->showWithMission(mission);
    shown = overlay;
}

void MissionOverlay::showWithDictionary(const Json& dictionary, int countdown, int desktopButtonType)
{
    desktopButtonType_ = desktopButtonType;
    // With no mission held, goTapped goes by the button type and adjustLayout treats the panel as
    // one without rewards.
    myMission_.reset();
    const auto self = base::sharedSelf(this);

    imgClock_->setHidden(false);
    lblTimer_->setHidden(false);
    txtDuration_->setHidden(false);
    txtDuration_->setText(text("subasta", "duracion"));
    lblTimer_->startCountdownWithDelegate(self, countdown, kFormatOffer);
    // A countdown of 0 means no time limit, so caption, clock and timer are all hidden; with 90
    // they stay visible.
    if (countdown == 0) {
        txtDuration_->setHidden(true);
        lblTimer_->setHidden(true);
        imgClock_->setHidden(true);
    }

    for (const auto& icon : arrayAwardIcons_)
        hideView(icon, true);
    for (const auto& label : arrayAwardLabels_)
        hideView(label, true);
    txtAward_->setHidden(true);
    barContainerView_->setHidden(true);

    lblTitleMission_->setText(vsm_stringForKey(dictionary, "titulo").value_or(""));
    lblDescMission_->setText(vsm_stringForKey(dictionary, "descripcion").value_or(""));
    // The height from the interface file is applied before adjustLayout, which may stretch the
    // text further for a shields or cash offer with a running countdown.
    gfx::Rect frame = lblDescMission_->frame();
    frame.size.height = offerTextHeight_;
    lblDescMission_->setFrame(frame);
    btnCancel_->setTitle(text("misiones", "en_otro_momento"));
    btnGo_->setTitle(text("misiones", "ir_ya"));

    adjustLayout();
    observe();
    show();
    step_.start(base::Duration(kOfferEntranceDelay), [this] { startAnimation(); });
}

// The mission is dereferenced without a test, so it must not be null; showWithMission checks it
// first.
void MissionOverlay::fillWithMission(const std::shared_ptr<Mission>& mission)
{
    myMission_ = mission;
    const Mission& m = *mission;
    const auto self = base::sharedSelf(this);
    lblTitleMission_->setText(m.title().value_or(""));
    lblDescMission_->setText(m.desc().value_or(""));

    if (m.state() != Mission::kStateComplete) {
        txtDuration_->setHidden(false);
        imgClock_->setHidden(false);
        lblTimer_->setHidden(false);
        btnCancel_->setHidden(false);
        txtDuration_->setText(text("subasta", "duracion"));
        txtAward_->setText(text("torneos", "recompensa"));
        btnCancel_->setTitle(text("misiones", "en_otro_momento"));
        btnGo_->setTitle(text("misiones", "ir_ya"));
        setBarFill(*barView_, gfx::Image::named(kRunningFill));
        lblProgress_->setTextColor(VSMConvert::vsm_colorWithHexString("#ffffff"));
        // A tutorial mission has neither bar nor countdown. With both out of the way, adjustLayout
        // moves its rewards up into the free space.
        if (m.isTutorial()) {
            barContainerView_->setHidden(true);
            txtDuration_->setHidden(true);
            lblTimer_->setHidden(true);
            imgClock_->setHidden(true);
        } else {
            MissionOverlayFill::setFillWidth(*barBackgroundView_, *barView_, m);
            lblTimer_->startCountdownWithDelegate(self, m.missionTime(), kFormatDetail);
        }
    } else {
        txtDuration_->setHidden(true);
        imgClock_->setHidden(true);
        lblTimer_->setHidden(true);
        btnCancel_->setHidden(true);
        txtAward_->setText(text("levelup", "has_conseguido"));
        btnGo_->setTitle(text("misiones", "recoger_ahora"));
        // Cancel is hidden here, so Go moves to the middle of the button area: in a width of 300
        // its centre goes to x 150. Its height on the panel stays.
        btnGo_->setCenter({buttonsView_->bounds().width() / 2, btnGo_->center().y});
        lblTimer_->stopTimer();
        setBarFill(*barView_, gfx::Image::named(kCompleteFill));
        lblProgress_->setTextColor(VSMConvert::vsm_colorWithHexString("#003333"));
    }

    lblProgress_->setText(MissionOverlayFill::progressText(m));
    // Passes this overlay as delegate, so reward images that load later arrive in imageManager.
    MissionOverlayFill::fillAwards(arrayAwardIcons_, arrayAwardLabels_, m, self);
    // Comes last because it reads the timer's running state and the bar's hidden flag, both
    // settled above.
    adjustLayout();
}

// Closes the gaps left by parts that are not shown. Shields and cash offers push the countdown row
// down; complete missions, and others with rewards but no bar or countdown, get their rewards
// moved up. Any other panel keeps the interface file's layout. The offer branch shifts by a
// relative amount, so it must run once per panel.
void MissionOverlay::adjustLayout()
{
    const bool timerRunning = lblTimer_ && lblTimer_->isRunning();
    // Stretches the text down to the bottom of the duration caption, in whole units: a caption
    // ending at 150.5 and a text starting at 40 give a height of 110.
    auto growDescriptionToDuration = [this] {
        gfx::Rect frame = lblDescMission_->frame();
        frame.size.height = std::trunc(txtDuration_->frame().maxY() - frame.y());
        lblDescMission_->setFrame(frame);
    };

    if (desktopButtonType_ == kButtonBuyShields || desktopButtonType_ == kButtonBuyCash) {
        if (!timerRunning)
            return;
        // Measured before the caption moves; afterwards the text would come out taller by the
        // height of the bar area.
        growDescriptionToDuration();
        const double by = barContainerView_->frame().height();
        moveDown(txtDuration_, by);
        moveDown(imgClock_, by);
        moveDown(lblTimer_, by);
        return;
    }

    const bool complete = myMission_ && myMission_->state() == Mission::kStateComplete;
    const bool noReward = !myMission_ || myMission_->arrayAwards().empty();
    // A complete mission goes on even without rewards. An unfinished one goes on only if it has
    // rewards, no countdown runs and the bar is hidden.
    if (!complete && (timerRunning || shows(barContainerView_) || noReward))
        return;
    growDescriptionToDuration();
    moveTop(txtAward_, imgClock_->frame().y());
    // The rewards take the bar's place, which is free because step three fades the bar in only for
    // a running mission. With a top of 120 and a drop of 6, icons sit at 126 and labels at 120.
    const double top = barContainerView_->frame().y();
    for (const auto& icon : arrayAwardIcons_)
        moveTop(icon, top + awardIconDrop_);
    for (const auto& label : arrayAwardLabels_)
        moveTop(label, top);
}

void MissionOverlay::startAnimation()
{
    if (!hiding_)
        entranceStep(1);
}

// Each step starts its animation and sets the timer for the next one. After the 0.6 s delay a
// running mission reaches step two at 0.9 s, three at 1.2 s, four at 1.5 s, and is done at 1.8 s.
// A complete one needs two animations in step three and ends 0.3 s later.
void MissionOverlay::entranceStep(int step)
{
    entranceStep_ = step;
    // The timer's callback copies the step number, because this helper is gone by the time it
    // fires.
    auto next = [this](int following, double after = kStepDuration) {
        step_.start(base::Duration(after), [this, following] { entranceStep(following); });
    };
    switch (step) {
    case 1:
        ui::View::animate(kStepDuration, [this] {
            imgManager_->setAlpha(1);
        });
        next(2);
        return;
    case 2:
        imgDownBar_->setHidden(false);
        ui::View::animate(kStepDuration, [this] {
            missionDescriptionView_->setFrame(contentMissionFrame_);
            // The lower bar travels with the growing bottom edge of the description, so the panel
            // seems to unroll.
            moveTop(imgDownBar_, contentMissionFrame_.maxY());
        });
        next(3);
        return;
    case 3: {
        const int state = myMission_ ? myMission_->state() : 0;
        if (state == Mission::kStateComplete) {
            // Set outside the animation, so the stamp starts at five times its size, shrinks to
            // 0.9, and then settles at its normal size in a second animation.
            imgMissionComplete_->setTransform(gfx::AffineTransform::scale(5, 5));
            ui::View::animate(kStepDuration, [this] {
                imgMissionComplete_->setAlpha(1);
                imgMissionComplete_->setTransform(gfx::AffineTransform::scale(0.9, 0.9));
            });
            step_.start(base::Duration(kStepDuration), [this] {
                ui::View::animate(kStepDuration,
                                  [this] { imgMissionComplete_->setTransform(gfx::AffineTransform::identity()); });
                step_.start(base::Duration(kStepDuration), [this] { entranceStep(4); });
            });
            return;
        }
        if (state == Mission::kStateRunning) {
            ui::View::animate(kStepDuration, [this] { barContainerView_->setAlpha(1); });
            next(4);
            return;
        }
        // In any other state there is nothing to show here, so step four follows at once, without
        // a pause.
        entranceStep(4);
        return;
    }
    case 4:
        buttonsView_->setHidden(false);
        ui::View::animate(kStepDuration, [this] {
            // Centres the buttons on the lower bar's bottom edge: with the edge at 400 and a
            // height of 60, their top goes to 370. This needs the bar's position from step two.
            moveTop(buttonsView_, imgDownBar_->frame().maxY() - buttonsView_->frame().height() / 2);
        });
        step_.start(base::Duration(kStepDuration), [this] { entranceStep_ = 5; });
        return;
    default:
        return;
    }
}

void MissionOverlay::hide()
{
    if (hiding_)
        return;
    // The flag is not cleared again, so an overlay serves one showing. It also makes repeated
    // calls harmless, such as a tap on Cancel during the folding.
    hiding_ = true;
    foreground_.reset();
    newMission_.reset();
    exitStep(1);
}

void MissionOverlay::exitStep(int step)
{
    switch (step) {
    case 1:
        // Cancels a pending entrance step, which would otherwise go on unfolding the panel while
        // it folds.
        step_.stop();
        buttonsView_->setHidden(true);
        imgMissionComplete_->setHidden(true);
        barContainerView_->setHidden(true);
        ui::View::animate(kStepDuration, [this] {
            missionDescriptionView_->setFrame(
                {contentMissionFrame_.origin, gfx::Size{contentMissionFrame_.width(), 0}});
            moveTop(imgDownBar_, contentMissionFrame_.y());
        });
        step_.start(base::Duration(kStepDuration), [this] { exitStep(2); });
        return;
    case 2:
        imgDownBar_->setHidden(true);
        ui::View::animate(kStepDuration, [this] {
            imgManager_->setAlpha(0);
        });
        step_.start(base::Duration(kStepDuration), [this] { exitStep(3); });
        return;
    default:
        // Calls the base class by name: this class's own hide() would return at once because
        // hiding_ is set, and the panel would stay up. It is reached 0.6 s after the exit began.
        ScreenOverlay::hide();
        return;
    }
}

void MissionOverlay::hideFinished()
{
    step_.stop();
    lblTimer_->stopTimer();
}

void MissionOverlay::goTapped()
{
    // Ignores taps while the panel folds, so a quick second tap cannot move the mission on twice.
    if (hiding_)
        return;
    if (myMission_) {
        // Posted before the mission moves on, so an open mission list starts closing first.
        base::NotificationCenter::defaultCenter().post(kMissionOverlayGo);
        MissionManager::sharedManager().nextStepWithMission(myMission_);
    } else {
        switch (desktopButtonType_) {
        case kButtonBuyShields:
        case kButtonBuyCash:
            // The type goes along because shields and cash share this one call.
            Navigator::shared().showBuyShieldsOffer(desktopButtonType_);
            break;
        case kButtonShopEquipment:
            Navigator::shared().showShopViewEquipmentsSection();
            break;
        case kButtonMyAccount:
            Navigator::shared().showMyAccountView(0);
            break;
        // A button type without a destination only closes the panel.
        default:
            break;
        }
    }
    hide();
}

void MissionOverlay::coundtownTimerFinished(VSMCountdownTimerLabel& label) { label.stopTimer(); }

void MissionOverlay::imageManager(VSMImageManager&, const gfx::ImageRef& image, const std::string&,
                                  const std::any& userInfo)
{
    const int slot = MissionOverlayFill::slotOfUserInfo(userInfo);
    // Drops a failed image or a slot with no icon, leaving the icons as they are: with three
    // icons, slots 0 to 2 are accepted. The sign is tested first, so the cast to an unsigned index
    // is sound.
    if (!image || slot < 0 || slot >= int(arrayAwardIcons_.size()) || !arrayAwardIcons_[std::size_t(slot)])
        return;
    arrayAwardIcons_[std::size_t(slot)]->setImage(image);
}
