#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/SubMenuController.h"

#include <memory>
#include <string>
#include <vector>

class FootballersList;
class Footballer;
class LanguageSupportWarningOverlay;
class PromotionButton;
class ScreenOverlay;
class SupportWarningView;

// The home screen's engine, the root of the home tab. The application
// delegate fills it once with the login answer when the loading view has
// gone (fillWithDictionaryFromDelegate); from then on every appearance asks
// for the home data ("escritorio") 5 s later, or at once when the user record
// forces it, and leaving the screen within those 5 s sends nothing. Each
// answer is handed key by key, in a fixed order, to its receiver: the user
// record's counters, the other subsystems' overlays (through the Navigator), the
// promotion button, the employees and the edition's drawing hooks. In the
// multi-club edition a first answer with "equipos_iniciales" runs the
// first-team creation flow instead. Main thread.
class RootViewControllerCore : public SubMenuController, public AskUserDelegate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kExceptionName = "RootViewControllerCore";
    static constexpr const char* kEnterForegroundNotification = "kEnterForegroundReceivedNotification";
    static constexpr double kReloadDelay = 5.0;
    static constexpr double kSupportWarningDelay = 2.0;
    static constexpr double kLoadingLicensesDelay = 0.5;
    // The desktop button type of the special-equipment offer.
    static constexpr int kSpecialEquipmentButtonType = 7;

    explicit RootViewControllerCore(std::string nibName = {});

    int getSelection() const override { return kSelection; }
    // The home screen has no header title.
    std::string getControllerName() const override { return {}; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    // ---- hooks the edition supplies: an edition without one does not
    // build; calling up to these throws std::logic_error "No esta
    // implementado el ... en herencia".
    virtual void fillTexts() = 0;
    virtual void showDailyGiftWithDictionary(const Json& daily) = 0;
    virtual void showHelpViewToAcceptTerms() = 0;
    virtual void showNews(const Json& news, const Json& banner) = 0;
    virtual void showWoWAnimationWithFootballers(const std::shared_ptr<FootballersList>& squad) = 0;
    // The footballer being improved ("jugador_mejorando"), null when none.
    virtual void configurePlayerImprovementView(const Json& /*improving*/) {}

    // ---- the home request and its answer
    // A whole server answer ("escritorio", "usuario_select_team", the login
    // answer): the dispatch. Nothing at all while the user record has no
    // manager name.
    virtual void fillWithDictionary(const Json& answer);
    // fillWithDictionary, then filledFromDelegate.
    void fillWithDictionaryFromDelegate(const Json& answer);
    // Sends "escritorio" (no spinner) when the view is in a window, the user
    // has a team and the reload is not cancelled; otherwise nothing.
    void reloadDesktop();
    // The appearance's part: once filled, reloadDesktop now when the user
    // record forces it (the flag is cleared), else 5 s later.
    void scheduleReload();
    // Whether a delayed reloadDesktop waits.
    bool isReloadScheduled() const { return reloadTimer_.isRunning(); }
    // Cancels a delayed reloadDesktop (also on a session restart).
    void cancelScheduledReload() { reloadTimer_.stop(); }
    // Finishes the footballer's improvement at once ("mejorar_jugador" op
    // "termina"); the answer is followed by a home request.
    void forzeTerminateTraining(const Footballer& footballer);

    // ---- receivers
    // {"aviso", "titulo", "tipo"}: shows, refreshes or removes the support
    // warning banner.
    void configSupportWarningDictionary(const Json& warning);
    // The daily gift when it was not received today ("hasRecibidoHoy" "0").
    void configDaily(const Json& daily);
    // The start-up splash has been shown.
    void checkTolmarView() { splashAppeared_ = true; }
    // The upper-case form of a label's text; Greek capitals carry no
    // accents.
    static std::string prepareUppercaseString(const std::string& text);

    // ---- the multi-club creation flow
    void showSelectGameMode();
    void showNameYourTeam();
    void showSelectFranchiseWithRealTeams(bool realTeams, const std::string& name);
    void showYourTeamPresentationOverlayWithTeam(int franchise, const std::string& name);

    // The background-download question.
    void userSaidYes() override;
    void userSaidNo() override;

    bool filledFromDelegate() const { return filledFromDelegate_; }
    void setFilledFromDelegate(bool filled) { filledFromDelegate_ = filled; }
    bool splashAppeared() const { return splashAppeared_; }
    void setSplashAppeared(bool appeared) { splashAppeared_ = appeared; }
    // The answer last given to fillWithDictionary.
    const Json& lastAnswer() const { return lastAnswer_; }
    const std::shared_ptr<SupportWarningView>& supportWarningView() const { return supportWarningView_; }
    const std::shared_ptr<PromotionButton>& promotionButton() const { return promotionButton_; }
    const Json& promoDict() const { return promoDict_; }
    const std::shared_ptr<ui::View>& viewMegaPrize() const { return viewMegaPrize_; }
    const std::shared_ptr<ScreenOverlay>& selectGameModeOverlay() const { return selectGameModeOverlay_; }
    const std::shared_ptr<ScreenOverlay>& nameYourTeamOverlay() const { return nameYourTeamOverlay_; }
    const std::shared_ptr<ScreenOverlay>& selectFranchiseOverlay() const { return selectFranchiseOverlay_; }
    const std::shared_ptr<ScreenOverlay>& yourTeamPresentationOverlay() const { return yourTeamPresentationOverlay_; }
    void setYourTeamPresentationOverlay(std::shared_ptr<ScreenOverlay> overlay)
    {
        yourTeamPresentationOverlay_ = std::move(overlay);
    }
    const std::shared_ptr<LanguageSupportWarningOverlay>& lsw() const { return lsw_; }
    const std::shared_ptr<ScreenOverlay>& saveGameSafelyOverlay() const { return saveGameSafelyOverlay_; }
    const std::shared_ptr<ScreenOverlay>& missionOverlay() const { return missionOverlay_; }

protected:
    // "No esta implementado el <hook> en herencia".
    [[noreturn]] static void notImplemented(const char* hook);

    std::shared_ptr<PromotionButton> promotionButton_;
    std::shared_ptr<ui::View> viewMegaPrize_;

private:
    // The presentation's accept sends the club once until its answer comes.
    RequestInFlightGuard selectingTeam_;
    void dispatch(const Json& datos);
    void runCreationFlow(const Json& initialTeams);
    void configPromotion(const Json& datos);
    void configImprovement(const Json& datos);
    void askForBackgroundDownloads();
    void acceptTeam(int franchise, const std::string& name);
    static void hideOverlay(const std::shared_ptr<ScreenOverlay>& overlay);

    bool filledFromDelegate_ = false;
    bool splashAppeared_ = false;
    Json lastAnswer_;
    Json promoDict_ = Json::object();
    std::shared_ptr<SupportWarningView> supportWarningView_;
    std::shared_ptr<ScreenOverlay> selectGameModeOverlay_;
    std::shared_ptr<ScreenOverlay> nameYourTeamOverlay_;
    std::shared_ptr<ScreenOverlay> selectFranchiseOverlay_;
    std::shared_ptr<ScreenOverlay> yourTeamPresentationOverlay_;
    std::shared_ptr<LanguageSupportWarningOverlay> lsw_;
    std::shared_ptr<ScreenOverlay> saveGameSafelyOverlay_;
    std::shared_ptr<ScreenOverlay> missionOverlay_;
    base::OneShotTimer reloadTimer_;
    base::OneShotTimer supportWarningTimer_;
    base::OneShotTimer loadingLicensesTimer_;
    std::vector<base::Subscription> subscriptions_;
    base::Subscription textsLoaded_;
};
