/*
 * Moves the start-up screen forward by two counters: loadingStep_ rises when a step is reported,
 * animationStep_ when an animation ends. Both events try the next animation, and each try returns
 * unless both counters allow it, so the order of reports and endings does not matter. The third
 * try starts hideTimer_, which asks the delegate to take the view away; the delegate answers
 * through hide, and the end of that fade removes the view. Login buttons, panels and the new-game
 * form share the same outlets beside this road.
 */
#include "app/LoadingFakeView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "app/AnimationFakeView.h"
#include "app/LoadingFakeViewDelegate.h"
#include "app/NewGameView.h"
#include "app/VSMAccountView.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Clock.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/OptionalOutlets.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>

using namespace VSMSafeAccess;

namespace {

// A null label is skipped, so callers need not test outlets first.
void setLabelText(const std::shared_ptr<ui::Label>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

void setImageHighlighted(const std::shared_ptr<ui::ImageView>& view, bool on)
{
    if (view)
        view->setHighlighted(on);
}

// Changes the x alone; the view keeps its height on the screen and its size.
void moveToX(const std::shared_ptr<ui::View>& view, double x)
{
    if (!view)
        return;
    gfx::Rect frame = view->frame();
    frame.origin.x = x;
    view->setFrame(frame);
}

} // namespace

std::shared_ptr<LoadingFakeView> LoadingFakeView::make()
{
    return Kolvane::makeWideViewWithNibName<LoadingFakeView>(kNibName);
}

LoadingFakeView::~LoadingFakeView()
{
    // The black backdrop is a sibling in the superview, not a subview, so it would stay behind
    // when this view goes.
    if (blackBackgroundForFlip_)
        blackBackgroundForFlip_->removeFromSuperview();
}

bool LoadingFakeView::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<LoadingFakeView> properties{
        {"loginButtonsX", ui::nib::field(&LoadingFakeView::loginButtonsX_, ui::nib::number)},
    };
    // Own names are tried first; a name the table does not know goes on to the base class.
    return properties.apply(*this, name, value) || ui::View::setNibProperty(name, value);
}

void LoadingFakeView::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("lblVersion", lblVersion_);
    // Must be bound before its frame is read below. This one button's x becomes the waiting
    // position of all three.
    nib.outlet("btnLoginFB", btnLoginFB_);
    // The buttons wait off the screen's right edge where the file puts them.
    loginButtonsAwayX_ = btnLoginFB_->frame().x();
    nib.outlet("btnLoginVSM", btnLoginVSM_);
    nib.outlet("btnLoginNone", btnLoginNone_);
    nib.outlet("maintenanceView", maintenanceView_);
    nib.outlet("lblMaintenanceTitle", lblMaintenanceTitle_);
    nib.outlet("lblMaintenanceText", lblMaintenanceText_);
    nib.outlet("lblUpdateText", lblUpdateText_);
    nib.outlet("imgLoader", imgLoader_);
    nib.outlet("btnAppStore", btnAppStore_);
    nib.outlet("imgFootballers", imgFootballers_);
    nib.outlet("imgHeader", imgHeader_);
    nib.outletCollection("viewsNeedToMove", viewsNeedToMove_);
    nib.outlet("lblReconection", lblReconection_);
    nib.outlet("imgBackground", imgBackground_);
    nib.action("loginWithFacebook", [this] { loginWithFacebook(); });
    nib.action("loginWithVSMAccount", [this] { loginWithVSMAccount(); });
    nib.action("newGameTapped", [this] { newGameTapped(); });
    nib.action("goToAppStore", [this] { goToAppStore(); });
}

// ---- showing

void LoadingFakeView::showWithAnimation(bool animated)
{
    start_ = base::now();
    blackBackgroundForFlip_.reset();
    newGameView_.reset();
    // Back to 0, so that a view shown again can run its animations from the first one.
    animationStep_ = 0;

    setLabelText(lblVersion_, vsm_stringForKey(AppConfigManager::appInfo(), "appversion").value_or(""));
    ui::outlets::hideView(lblVersion_, true);
    setLabelText(lblReconection_, I18nManager::getTextWithSection("comun", "reconectando") + "...");

    if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice()) {
        // The tops are recorded once and then reused while the number of views stays the same. A
        // view at 100 in the file goes to 144 on the first showing and to 144 again on the second.
        if (fileTopsOfViewsToMove_.size() != viewsNeedToMove_.size()) {
            fileTopsOfViewsToMove_.clear();
            for (const auto& view : viewsNeedToMove_)
                fileTopsOfViewsToMove_.push_back(view->frame().y());
        }
        for (std::size_t k = 0; k < viewsNeedToMove_.size(); ++k) {
            gfx::Rect frame = viewsNeedToMove_[k]->frame();
            frame.origin.y = fileTopsOfViewsToMove_[k] + kWidePhoneShift;
            viewsNeedToMove_[k]->setFrame(frame);
        }
    }

    if (animated) {
        setImageHighlighted(imgBackground_, false);
        startAnimationLoading();
    } else {
        // Without animation a running intro is closed as well, and the background takes its
        // highlighted picture at once.
        stopAnimationLoading();
        setImageHighlighted(imgBackground_, true);
    }
}

void LoadingFakeView::logStep(const char* step, const std::string& extra) const
{
    char seconds[32];
    // Seconds since showWithAnimation set start_, so the times of the steps add up and are not the
    // length of each step.
    std::snprintf(seconds, sizeof seconds, "%f", base::now() - start_);
    std::clog << "[LoadingFakeView] Loading " << step << ".....DONE\n"
              << "[LoadingFakeView] Loading " << step << " Time : " << seconds << extra << "\n";
}

// ---- loading steps

void LoadingFakeView::askForPicture(const char* name, const char* userInfo, const std::shared_ptr<ui::ImageView>& into)
{
    // Without an address there is no request, and the view keeps the picture it has.
    const auto url = AppConfigManager::CDNBaseURLWithImageName(name);
    if (!url)
        return;
    // A picture returned at once is set here; one that comes later arrives in imageManager, where
    // the user info string tells which view it belongs to.
    auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                               std::string(userInfo), true);
    if (image && into)
        into->setImage(image);
}

void LoadingFakeView::configurationLoaded()
{
    askForPicture("Default3.png", kFootballersUserInfo, imgFootballers_);
    askForPicture("Default2.png", kLogoUserInfo, imgHeader_);
    logStep("Configuration");
    // Set before the try, which reads it.
    loadingStep_ = 1;
    tryAnimationStep1();
}

void LoadingFakeView::textsLoaded()
{
    logStep("Texts");
    loadingStep_ = 2;
    tryAnimationStep2();
}

void LoadingFakeView::userLoaded()
{
    const UserManager& user = UserManager::sharedManager();
    logStep("User", " (user " + user.userId().value_or("-") + ", team " + std::to_string(user.idTeam()) + ")");
    loadingStep_ = 3;
    tryAnimationStep3();
}

void LoadingFakeView::tryAnimationStep1()
{
    // The test is "less than", not "unequal", so a later report does not block an earlier
    // animation. If the texts come while step 1 still slides, loadingStep_ is 2 and animationStep_
    // 0: tryAnimationStep2 returns, and animationDidStop tries it again after setting
    // animationStep_ to 1.
    if (animationStep_ != 0 || loadingStep_ < 1)
        return;
    ui::View::beginAnimations(kStep1Animation);
    ui::View::setAnimationDelegate(base::weakSelf(this));
    ui::View::setAnimationDuration(kStep1Duration);
    gfx::Rect frame = imgHeader_->frame();
    // The header slides vertically to the top edge; its x and size stay.
    frame.origin.y = 0;
    imgHeader_->setFrame(frame);
    ui::View::commitAnimations();
}

void LoadingFakeView::tryAnimationStep2()
{
    if (animationStep_ != 1 || loadingStep_ < 2)
        return;
    ui::View::beginAnimations(kStep2Animation);
    ui::View::setAnimationDelegate(base::weakSelf(this));
    ui::View::setAnimationDuration(kStep2Duration);
    if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice()) {
        gfx::Rect frame = imgFootballers_->frame();
        // On the wide phone the picture rises by its own height: from a top of 568 with a height
        // of 300 it goes to 268. Elsewhere it takes the frame of this view.
        frame.origin.y -= frame.height();
        imgFootballers_->setFrame(frame);
    } else {
        imgFootballers_->setFrame(frame());
    }
    ui::View::commitAnimations();
}

void LoadingFakeView::tryAnimationStep3()
{
    // Without a user id the screen stays, whatever the counters say; the login buttons are used in
    // that state.
    if (!UserManager::sharedManager().userId())
        return;
    if (animationStep_ != 2 || loadingStep_ < 3)
        return;
    const bool multiClub = AppConfigManager::isBoxLicence();
    // The multi-club intro runs to its end first; its end tries again.
    if (multiClub && !loadingBoxFinished_ && animationFakeView_)
        return;
    ui::outlets::hideView(maintenanceView_, true);
    // The multi-club edition asks with a delay of 0, the others after 1 s. The weak binding keeps
    // the waiting timer from owning the view.
    hideTimer_.start(base::Duration(multiClub ? 0.0 : kHideDelay),
                     base::bindWeak(this, &LoadingFakeView::callHideLoadingFakeView));
}

void LoadingFakeView::callHideLoadingFakeView() { shownBy("hideLoadingFakeView")->hideLoadingFakeView(); }

// The application delegate shows the view and lives as long as the
// application, so the view never runs without one.
std::shared_ptr<LoadingFakeViewDelegate> LoadingFakeView::shownBy(const char* call) const
{
    auto delegate = delegate_.lock();
    if (!delegate)
        throw std::logic_error(std::string("[LoadingFakeView] ") + call +
                               ": no application delegate; the delegate that shows the view must outlive it");
    return delegate;
}

void LoadingFakeView::hide()
{
    // With the step at 0 and the timer stopped, no second request to hide can come from step 3
    // during the fade.
    animationStep_ = 0;
    hideTimer_.stop();
    ui::View::beginAnimations(kHideAnimation);
    ui::View::setAnimationDelegate(base::weakSelf(this));
    ui::View::setAnimationDuration(kHideDuration);
    setAlpha(0);
    ui::View::commitAnimations();
}

void LoadingFakeView::removeNewGameView()
{
    if (!newGameView_)
        return;
    newGameView_->removeFromSuperview();
    newGameView_.reset();
}

void LoadingFakeView::animationDidStop(const std::string& name, bool finished, void* /*context*/)
{
    // An interrupted animation does not count as ended, so it moves no step on and removes
    // nothing.
    if (!finished)
        return;
    if (name == kStep1Animation) {
        animationStep_ = 1;
        tryAnimationStep2();
    } else if (name == kStep2Animation) {
        animationStep_ = 2;
        tryAnimationStep3();
    } else if (name == kFlipBackAnimation) {
        // The form is let go after the flip has ended, so it stays alive while it is still being
        // drawn.
        newGameView_.reset();
    } else if (name == kHideAnimation) {
        auto keep = base::sharedSelf(this); // leaving the superview may drop the last owner
        removeNewGameView();
        shownBy("loadingViewFinishedAnimation")->loadingViewFinishedAnimation();
        removeFromSuperview();
    }
}

void LoadingFakeView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                   const std::string& /*url*/, const std::any& userInfo)
{
    if (!image)
        return;
    // The pointer form of any_cast gives null for another type instead of throwing. It matches
    // because askForPicture wraps the tag in a std::string; a bare const char* would not match,
    // and every picture would go to the header.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    const auto& into = tag && *tag == kFootballersUserInfo ? imgFootballers_ : imgHeader_;
    if (into)
        into->setImage(image);
}

// ---- login buttons

void LoadingFakeView::slideLoginButtons(double x, bool includeMakerAccount)
{
    ui::View::beginAnimations(kButtonsAnimation);
    ui::View::setAnimationDuration(kButtonsDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    moveToX(btnLoginFB_, x);
    // When the account login is closed, its button is left where it waits. Sliding out passes
    // true, which does no harm to a button that never came in.
    if (includeMakerAccount)
        moveToX(btnLoginVSM_, x);
    moveToX(btnLoginNone_, x);
    ui::View::commitAnimations();
}

void LoadingFakeView::showLoginButtons()
{
    setImageHighlighted(imgBackground_, true);
    ui::outlets::hideView(lblVersion_, false);
    // The configuration decides at each showing, so a changed value takes effect the next time the
    // buttons slide in.
    const bool makerAccount = AppConfigManager::sharedManager().config_vsmaccount_abierto() != 0;
    slideLoginButtons(loginButtonsX_, makerAccount);
    btnLoginFB_->setTitle(I18nManager::getTextWithSection("comun", "btn_login_facebook"));
    btnLoginVSM_->setTitle(I18nManager::getTextWithSection("comun", "btn_login_vsm"));
    btnLoginNone_->setTitle(I18nManager::getTextWithSection("comun", "btn_login_anonimo"));
    ui::outlets::hideView(imgFootballers_, true);
    ui::outlets::hideView(lblReconection_, true);
}

void LoadingFakeView::hideLoginButtons()
{
    ui::outlets::hideView(lblVersion_, false);
    setImageHighlighted(imgBackground_, true);
    // Undoes showLoginButtons in part: the footballers come back, while the version label stays
    // visible and the reconnection label stays as it was.
    slideLoginButtons(loginButtonsAwayX_, true);
    ui::outlets::hideView(imgFootballers_, false);
}

void LoadingFakeView::loginWithFacebook()
{
    hideLoginButtons();
    UserManager::sharedManager().doFacebookLoginRequest();
}

void LoadingFakeView::loginWithVSMAccount()
{
    hideLoginButtons();
    VSMAccountView::make()->showFromLogin();
}

void LoadingFakeView::newGameTapped()
{
    // Each tap makes a new, empty form; the backdrop below is made once and kept.
    newGameView_ = NewGameView::make();
    auto container = superview();
    if (!blackBackgroundForFlip_ && container) {
        blackBackgroundForFlip_ = ui::View::make(newGameView_->frame());
        blackBackgroundForFlip_->setBackgroundColor(gfx::Color::black());
        // Placed under this view in the same container, so that black shows behind it while it
        // turns. Without a container there is no backdrop, and the flip still runs.
        container->insertSubviewBelow(blackBackgroundForFlip_, shared_from_this());
    }
    ui::View::beginAnimations(kFlipInAnimation);
    ui::View::setAnimationDelegate(base::weakSelf(this));
    ui::View::setAnimationDuration(kFlipDuration);
    ui::View::setAnimationTransition(ui::ViewAnimationTransition::FlipFromRight, shared_from_this(), true);
    // Added between begin and commit, so that the flip turns from the old content to the form.
    addSubview(newGameView_);
    ui::View::commitAnimations();
}

void LoadingFakeView::goToAppStore() { AppConfigManager::sharedManager().goToAppStore(); }

void LoadingFakeView::newUserCreationFailed()
{
    if (newGameView_)
        newGameView_->newUserCreationFailed();
}

// ---- panels

void LoadingFakeView::showMaintenance(const Json& answer)
{
    hideLoginButtons();
    // Both panels use maintenanceView_, so each clears the text label that belongs to the other.
    setLabelText(lblUpdateText_, "");
    const Json title = answer.is_object() && answer.contains("titulo") ? answer["titulo"] : Json();
    const Json message = answer.is_object() && answer.contains("mensaje") ? answer["mensaje"] : Json();
    // Title and message are taken together or not at all: a proper title with a number as message
    // gives both default texts, never a mixture.
    if (title.is_string() && message.is_string()) {
        setLabelText(lblMaintenanceTitle_, title.get<std::string>());
        setLabelText(lblMaintenanceText_, message.get<std::string>());
    } else {
        setLabelText(lblMaintenanceTitle_, kMaintenanceTitle);
        setLabelText(lblMaintenanceText_, kMaintenanceText);
    }
    ui::outlets::hideView(maintenanceView_, false);
    std::vector<gfx::ImageRef> frames;
    for (int i = 1; i <= 24; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "loader%02d.png", i);
        // The names run from loader01.png to loader24.png, and a missing picture is left out. With
        // all 24, a cycle of 1.8 s shows each for 0.075 s; with fewer, each stays longer.
        if (auto image = gfx::Image::named(name))
            frames.push_back(image);
    }
    imgLoader_->setHidden(false);
    imgLoader_->setAnimationImages(std::move(frames));
    imgLoader_->setAnimationDuration(kLoaderCycle);
    // Zero means repeat without end.
    imgLoader_->setAnimationRepeatCount(0);
    imgLoader_->startAnimating();
    ui::outlets::hideView(btnAppStore_, true);
}

void LoadingFakeView::showObsolete(const Json& answer)
{
    hideLoginButtons();
    ui::outlets::hideView(maintenanceView_, false);
    ui::outlets::hideView(imgLoader_, true);
    // A missing title or message becomes an empty text; unlike the maintenance panel, this one has
    // no default wording.
    setLabelText(lblMaintenanceTitle_, vsm_stringForKey(answer, "titulo").value_or(""));
    setLabelText(lblUpdateText_, vsm_stringForKey(answer, "mensaje").value_or(""));
    setLabelText(lblMaintenanceText_, "");
    ui::outlets::hideView(btnAppStore_, false);
}

// ---- multi-club intro

void LoadingFakeView::startAnimationLoading()
{
    // Cleared before the edition test, so a new start never inherits the finished mark of an
    // earlier intro.
    loadingBoxFinished_ = false;
    if (!AppConfigManager::isBoxLicence())
        return;
    animationFakeView_ = AnimationFakeView::showOverlayonHide(base::bindWeak(this, [](LoadingFakeView& view) {
        // The mark comes first because tryAnimationStep3 would otherwise still wait for the intro.
        // The intro is released last, after the try has used the mark.
        view.loadingBoxFinished_ = true;
        view.tryAnimationStep3();
        view.stopAnimationLoading();
    }));
}

void LoadingFakeView::stopAnimationLoading()
{
    if (!animationFakeView_)
        return;
    // Moved out first, so the member is already null if silentHide leads back here, and the local
    // keeps the intro alive until the call returns.
    auto intro = std::move(animationFakeView_);
    intro->silentHide();
}
