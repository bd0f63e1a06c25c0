#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AnimationFakeView;
class LoadingFakeViewDelegate;
class NewGameView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The start-up screen. It covers the window while the start-up road finds
// the server and loads the configuration, the texts and the user, and turns
// those three steps into three short animations: each runs once its step has
// been reported and the animation before it has ended, whichever comes last.
// After the third it asks the application delegate to take it away. It
// offers the three login buttons when the automatic login fails, carries the
// maintenance and obsolete-version panels, and flips over to the new-manager
// form. Main thread only.
class LoadingFakeView : public ui::View, public VSMImageManagerDelgate, public ui::ViewAnimationDelegate {
public:
    static constexpr const char* kNibName = "LoadingFakeView";
    static constexpr const char* kStep1Animation = "step1";
    static constexpr const char* kStep2Animation = "step2";
    static constexpr const char* kHideAnimation = "hideLoadingFakeView";
    static constexpr const char* kButtonsAnimation = "FadeIn";
    static constexpr const char* kFlipInAnimation = "showNewGameView";
    static constexpr const char* kFlipBackAnimation = "returningFromNewGameView";
    static constexpr const char* kFootballersUserInfo = "jugadores";
    static constexpr const char* kLogoUserInfo = "logo";
    static constexpr double kStep1Duration = 0.5;
    static constexpr double kStep2Duration = 1.0;
    static constexpr double kHideDuration = 1.0;
    static constexpr double kButtonsDuration = 0.5;
    static constexpr double kFlipDuration = 0.5;
    // Between the third step and the request to hide (none in the multi-club
    // edition, whose intro has already kept the user waiting).
    static constexpr double kHideDelay = 1.0;
    static constexpr double kWidePhoneShift = 44;
    static constexpr double kLoaderCycle = 1.8;
    // Texts of the maintenance panel when the answer brings no own title and
    // message: ours, in the game's language.
    static constexpr const char* kMaintenanceTitle = "Mantenimiento";
    static constexpr const char* kMaintenanceText = "Estamos mejorando el juego. Vuelve dentro de unos minutos.";

    // From the interface file (the wide variant on a 568-point phone).
    static std::shared_ptr<LoadingFakeView> make();
    ~LoadingFakeView() override;

    std::shared_ptr<LoadingFakeViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LoadingFakeViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Call just after the view was added to the window.
    void showWithAnimation(bool animated);
    // Loading steps 1, 2 and 3.
    void configurationLoaded();
    void textsLoaded();
    void userLoaded();
    void tryAnimationStep1();
    void tryAnimationStep2();
    void tryAnimationStep3();
    // Fades the view out; it leaves the window when that has run.
    void hide();

    void showLoginButtons();
    void hideLoginButtons();
    void loginWithFacebook();
    void loginWithVSMAccount();
    void newGameTapped();
    void goToAppStore();

    void showMaintenance(const Json& answer);
    void showObsolete(const Json& answer);
    // The open form's spinner goes off; it keeps what was typed.
    void newUserCreationFailed();

    void startAnimationLoading();
    void stopAnimationLoading();

    bool loadingBoxFinished() const { return loadingBoxFinished_; }
    void setLoadingBoxFinished(bool finished) { loadingBoxFinished_ = finished; }
    int animationStep() const { return animationStep_; }
    int loadingStep() const { return loadingStep_; }
    const std::shared_ptr<NewGameView>& newGameView() const { return newGameView_; }
    const std::shared_ptr<ui::View>& blackBackgroundForFlip() const { return blackBackgroundForFlip_; }
    // The next request to hide, while it waits.
    bool isHideRequestPending() const { return hideTimer_.isRunning(); }

    const std::shared_ptr<ui::Label>& lblVersion() const { return lblVersion_; }
    const std::shared_ptr<ui::Button>& btnLoginFB() const { return btnLoginFB_; }
    const std::shared_ptr<ui::Button>& btnLoginVSM() const { return btnLoginVSM_; }
    const std::shared_ptr<ui::Button>& btnLoginNone() const { return btnLoginNone_; }
    const std::shared_ptr<ui::View>& maintenanceView() const { return maintenanceView_; }
    const std::shared_ptr<ui::Label>& lblMaintenanceTitle() const { return lblMaintenanceTitle_; }
    const std::shared_ptr<ui::Label>& lblMaintenanceText() const { return lblMaintenanceText_; }
    const std::shared_ptr<ui::Label>& lblUpdateText() const { return lblUpdateText_; }
    const std::shared_ptr<ui::ImageView>& imgLoader() const { return imgLoader_; }
    const std::shared_ptr<ui::Button>& btnAppStore() const { return btnAppStore_; }
    const std::shared_ptr<ui::ImageView>& imgFootballers() const { return imgFootballers_; }
    const std::shared_ptr<ui::ImageView>& imgHeader() const { return imgHeader_; }
    const std::shared_ptr<ui::Label>& lblReconection() const { return lblReconection_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    // The multi-club edition's intro while it runs.
    const std::shared_ptr<AnimationFakeView>& animationFakeView() const { return animationFakeView_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void animationDidStop(const std::string& name, bool finished, void* context) override;

    void bindOutlets(ui::NibBinder& nib) override;
    // The interface file gives the x the login buttons slide in to
    // ("loginButtonsX"); they slide back out to where the file puts them.
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    void askForPicture(const char* name, const char* userInfo, const std::shared_ptr<ui::ImageView>& into);
    void slideLoginButtons(double x, bool includeMakerAccount);
    void logStep(const char* step, const std::string& extra = {}) const;
    void removeNewGameView();
    void callHideLoadingFakeView();
    // The delegate, for `call`; a std::logic_error when there is none.
    std::shared_ptr<LoadingFakeViewDelegate> shownBy(const char* call) const;

    std::weak_ptr<LoadingFakeViewDelegate> delegate_;
    std::shared_ptr<ui::View> blackBackgroundForFlip_;
    std::shared_ptr<NewGameView> newGameView_;
    int animationStep_ = 0;
    int loadingStep_ = 0;
    bool loadingBoxFinished_ = false;
    double start_ = 0;
    base::OneShotTimer hideTimer_;

    std::shared_ptr<ui::Label> lblVersion_;
    std::shared_ptr<ui::Button> btnLoginFB_, btnLoginVSM_, btnLoginNone_;
    std::shared_ptr<ui::View> maintenanceView_;
    std::shared_ptr<ui::Label> lblMaintenanceTitle_, lblMaintenanceText_, lblUpdateText_;
    std::shared_ptr<ui::ImageView> imgLoader_;
    std::shared_ptr<ui::Button> btnAppStore_;
    std::shared_ptr<ui::ImageView> imgFootballers_, imgHeader_;
    std::vector<std::shared_ptr<ui::View>> viewsNeedToMove_;
    // Their tops as the interface file has them: a view shown again is
    // lowered from there, not 44 pt further each time.
    std::vector<double> fileTopsOfViewsToMove_;
    std::shared_ptr<ui::Label> lblReconection_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<AnimationFakeView> animationFakeView_;
    double loginButtonsX_ = 0;
    double loginButtonsAwayX_ = 0;
};
