#include "screens/progress/MissionOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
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
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/TextView.h"
#include "screens/framework/MarketOpeners.h"
#include "screens/framework/SocialOpeners.h"
#include "screens/progress/MissionOverlayFill.h"

#include <cmath>

using namespace VSMSafeAccess;
using VSMUserInterfaceIdiom::vsm_isIPadDevice;

namespace {

constexpr int kFormatDetail = 1;
constexpr int kFormatOffer = 8;
constexpr const char* kRunningFill = "progressbar_task.png";
constexpr const char* kCompleteFill = "progressbar_completed_task.png";

std::string text(const char* section, const char* reference)
{
    return I18nManager::getTextWithSection(section, reference);
}

using ui::outlets::hideView;
using ui::outlets::setTitle;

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
    if (lblDescMission_)
        lblDescMission_->setTextContainerInset({0, 0, 0, 0});
    if (missionDescriptionView_)
        contentMissionFrame_ = missionDescriptionView_->frame();
    reset();
}

void MissionOverlay::reset()
{
    if (imgMissionComplete_)
        imgMissionComplete_->setAlpha(0);
    if (barContainerView_)
        barContainerView_->setAlpha(0);
    if (missionDescriptionView_)
        missionDescriptionView_->setFrame(
            {contentMissionFrame_.origin, gfx::Size{contentMissionFrame_.width(), 0}});
    if (imgDownBar_) {
        moveTop(imgDownBar_, imgManager_ ? imgManager_->frame().maxY() : contentMissionFrame_.y());
        imgDownBar_->setHidden(true);
    }
    if (buttonsView_) {
        moveTop(buttonsView_, frame().height());
        buttonsView_->setHidden(true);
    }
    if (imgManager_)
        imgManager_->setAlpha(0);
}

void MissionOverlay::observe()
{
    base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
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
    desktopButtonType_ = kButtonMission;
    fillWithMission(mission);
    observe();
    show();
    step_.start(base::Duration(kMissionEntranceDelay), [this] { startAnimation(); });
}

void MissionOverlay::showWithDictionary(const Json& dictionary, int countdown, int desktopButtonType)
{
    desktopButtonType_ = desktopButtonType;
    myMission_.reset();
    const auto self = base::sharedSelf(this);

    hideView(imgClock_, false);
    hideView(lblTimer_, false);
    hideView(txtDuration_, false);
    if (txtDuration_)
        txtDuration_->setText(text("subasta", "duracion"));
    if (lblTimer_)
        lblTimer_->startCountdownWithDelegate(self, countdown, kFormatOffer);
    if (countdown == 0) {
        hideView(txtDuration_, true);
        hideView(lblTimer_, true);
        hideView(imgClock_, true);
    }

    for (const auto& icon : arrayAwardIcons_)
        hideView(icon, true);
    for (const auto& label : arrayAwardLabels_)
        hideView(label, true);
    hideView(txtAward_, true);
    hideView(barContainerView_, true);

    if (lblTitleMission_)
        lblTitleMission_->setText(vsm_stringForKey(dictionary, "titulo").value_or(""));
    if (lblDescMission_) {
        lblDescMission_->setText(vsm_stringForKey(dictionary, "descripcion").value_or(""));
        gfx::Rect frame = lblDescMission_->frame();
        frame.size.height = vsm_isIPadDevice() ? 240 : 120;
        lblDescMission_->setFrame(frame);
    }
    setTitle(btnCancel_, text("misiones", "en_otro_momento"));
    setTitle(btnGo_, text("misiones", "ir_ya"));

    adjustLayout();
    observe();
    show();
    step_.start(base::Duration(kOfferEntranceDelay), [this] { startAnimation(); });
}

void MissionOverlay::fillWithMission(const std::shared_ptr<Mission>& mission)
{
    myMission_ = mission;
    const Mission& m = *mission;
    const auto self = base::sharedSelf(this);
    if (lblTitleMission_)
        lblTitleMission_->setText(m.title().value_or(""));
    if (lblDescMission_)
        lblDescMission_->setText(m.desc().value_or(""));

    if (m.state() != Mission::kStateComplete) {
        hideView(txtDuration_, false);
        hideView(imgClock_, false);
        hideView(lblTimer_, false);
        hideView(btnCancel_, false);
        if (txtDuration_)
            txtDuration_->setText(text("subasta", "duracion"));
        if (txtAward_)
            txtAward_->setText(text("torneos", "recompensa"));
        setTitle(btnCancel_, text("misiones", "en_otro_momento"));
        setTitle(btnGo_, text("misiones", "ir_ya"));
        if (barView_)
            barView_->layer()->setBackgroundPattern(gfx::Image::named(kRunningFill));
        if (lblProgress_)
            lblProgress_->setTextColor(VSMConvert::vsm_colorWithHexString("#ffffff"));
        if (m.isTutorial()) {
            hideView(barContainerView_, true);
            hideView(txtDuration_, true);
            hideView(lblTimer_, true);
            hideView(imgClock_, true);
        } else {
            if (barBackgroundView_ && barView_)
                MissionOverlayFill::setFillWidth(*barBackgroundView_, *barView_, m);
            if (lblTimer_)
                lblTimer_->startCountdownWithDelegate(self, m.missionTime(), kFormatDetail);
        }
    } else {
        hideView(txtDuration_, true);
        hideView(imgClock_, true);
        hideView(lblTimer_, true);
        hideView(btnCancel_, true);
        if (txtAward_)
            txtAward_->setText(text("levelup", "has_conseguido"));
        setTitle(btnGo_, text("misiones", "recoger_ahora"));
        if (btnGo_ && buttonsView_)
            btnGo_->setCenter({buttonsView_->bounds().width() / 2, btnGo_->center().y});
        if (lblTimer_)
            lblTimer_->stopTimer();
        if (barView_)
            barView_->layer()->setBackgroundPattern(gfx::Image::named(kCompleteFill));
        if (lblProgress_)
            lblProgress_->setTextColor(VSMConvert::vsm_colorWithHexString("#003333"));
    }

    if (lblProgress_)
        lblProgress_->setText(MissionOverlayFill::progressText(m));
    MissionOverlayFill::fillAwards(arrayAwardIcons_, arrayAwardLabels_, m, self);
    adjustLayout();
}

void MissionOverlay::adjustLayout()
{
    const bool timerRunning = lblTimer_ && lblTimer_->isRunning();
    auto growDescriptionToDuration = [this] {
        if (!lblDescMission_ || !txtDuration_)
            return;
        gfx::Rect frame = lblDescMission_->frame();
        frame.size.height = std::trunc(txtDuration_->frame().maxY() - frame.y());
        lblDescMission_->setFrame(frame);
    };

    if (desktopButtonType_ == kButtonBuyShields || desktopButtonType_ == kButtonBuyCash) {
        if (!timerRunning)
            return;
        growDescriptionToDuration();
        const double by = barContainerView_ ? barContainerView_->frame().height() : 0;
        moveDown(txtDuration_, by);
        moveDown(imgClock_, by);
        moveDown(lblTimer_, by);
        return;
    }

    const bool complete = myMission_ && myMission_->state() == Mission::kStateComplete;
    const bool noReward = !myMission_ || myMission_->arrayAwards().empty();
    if (!complete && (timerRunning || shows(barContainerView_) || noReward))
        return;
    growDescriptionToDuration();
    if (txtAward_ && imgClock_)
        moveTop(txtAward_, imgClock_->frame().y());
    if (barContainerView_) {
        const double top = barContainerView_->frame().y();
        for (const auto& icon : arrayAwardIcons_)
            moveTop(icon, top + (vsm_isIPadDevice() ? 2 : 1));
        for (const auto& label : arrayAwardLabels_)
            moveTop(label, top);
    }
}

void MissionOverlay::startAnimation()
{
    if (!hiding_)
        entranceStep(1);
}

void MissionOverlay::entranceStep(int step)
{
    entranceStep_ = step;
    auto next = [this](int following, double after = kStepDuration) {
        step_.start(base::Duration(after), [this, following] { entranceStep(following); });
    };
    switch (step) {
    case 1:
        ui::View::animate(kStepDuration, [this] {
            if (imgManager_)
                imgManager_->setAlpha(1);
        });
        next(2);
        return;
    case 2:
        hideView(imgDownBar_, false);
        ui::View::animate(kStepDuration, [this] {
            if (missionDescriptionView_)
                missionDescriptionView_->setFrame(contentMissionFrame_);
            moveTop(imgDownBar_, contentMissionFrame_.maxY());
        });
        next(3);
        return;
    case 3: {
        const int state = myMission_ ? myMission_->state() : 0;
        if (state == Mission::kStateComplete && imgMissionComplete_) {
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
        if (state == Mission::kStateRunning && barContainerView_) {
            ui::View::animate(kStepDuration, [this] { barContainerView_->setAlpha(1); });
            next(4);
            return;
        }
        entranceStep(4);
        return;
    }
    case 4:
        hideView(buttonsView_, false);
        ui::View::animate(kStepDuration, [this] {
            if (buttonsView_ && imgDownBar_)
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
    hiding_ = true;
    foreground_.reset();
    newMission_.reset();
    exitStep(1);
}

void MissionOverlay::exitStep(int step)
{
    switch (step) {
    case 1:
        step_.stop();
        hideView(buttonsView_, true);
        hideView(imgMissionComplete_, true);
        hideView(barContainerView_, true);
        ui::View::animate(kStepDuration, [this] {
            if (missionDescriptionView_)
                missionDescriptionView_->setFrame(
                    {contentMissionFrame_.origin, gfx::Size{contentMissionFrame_.width(), 0}});
            moveTop(imgDownBar_, contentMissionFrame_.y());
        });
        step_.start(base::Duration(kStepDuration), [this] { exitStep(2); });
        return;
    case 2:
        hideView(imgDownBar_, true);
        ui::View::animate(kStepDuration, [this] {
            if (imgManager_)
                imgManager_->setAlpha(0);
        });
        step_.start(base::Duration(kStepDuration), [this] { exitStep(3); });
        return;
    default:
        ScreenOverlay::hide();
        return;
    }
}

void MissionOverlay::hideFinished()
{
    step_.stop();
    if (lblTimer_)
        lblTimer_->stopTimer();
}

void MissionOverlay::goTapped()
{
    if (hiding_)
        return;
    if (myMission_) {
        base::NotificationCenter::defaultCenter().post(kMissionOverlayGo);
        MissionManager::sharedManager().nextStepWithMission(myMission_);
    } else {
        switch (desktopButtonType_) {
        case kButtonBuyShields:
        case kButtonBuyCash:
            MarketOpeners::showBuyShieldsOffer(desktopButtonType_);
            break;
        case kButtonShopEquipment:
            MarketOpeners::showShopViewEquipmentsSection();
            break;
        case kButtonMyAccount:
            SocialOpeners::showMyAccountView(0);
            break;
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
    if (!image || slot < 0 || slot >= int(arrayAwardIcons_.size()) || !arrayAwardIcons_[std::size_t(slot)])
        return;
    arrayAwardIcons_[std::size_t(slot)]->setImage(image);
}
