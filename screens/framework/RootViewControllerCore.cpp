/*
 * Turns server answers for the home screen into calls on the managers, the overlays and the
 * edition's hooks. Appearing on screen leads through scheduleReload and reloadDesktop to a
 * request, whose answer enters fillWithDictionary, as do the login answer and the answer to a club
 * choice. From there an answer either starts the club creation steps, which pass control to one
 * another through callbacks, or goes to dispatch. Flags in the shared UserManager
 * (forzeReloadDesktop, cancelReloadDesktop) link the parts: one part sets them and a later reload
 * obeys them. Timers and callbacks refer back to the screen, so the order of setting state and
 * showing overlays matters.
 */
#include "screens/framework/RootViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/LoadingLicensesOverlay.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/NameYourTeamOverlay.h"
#include "screens/framework/PromotionButton.h"
#include "screens/framework/SelectFranchiseOverlay.h"
#include "screens/framework/SelectGameModeOverlay.h"
#include "screens/framework/SupportWarningView.h"
#include "screens/framework/YourTeamPresentationOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "screens/squad/records/FootballersList.h"

#include <iostream>
#include <stdexcept>

using namespace VSMSafeAccess;

namespace {

// Names the script both for the request and for the spinner exemption made just before it; the two
// must match for the exemption to apply.
const char* const kHomeScript = "escritorio";

// The overlay members can still hold an overlay after it was hidden, so a test for null alone
// would not tell whether one is on screen. Null counts as not showing.
bool overlayShowing(const std::shared_ptr<ScreenOverlay>& overlay) { return overlay && overlay->isShowing(); }

} // namespace

RootViewControllerCore::RootViewControllerCore(std::string nibName) : SubMenuController(std::move(nibName)) {}

void RootViewControllerCore::notImplemented(const char* hook)
{
    throw std::logic_error(std::string("No esta implementado el ") + hook + " en herencia");
}

// The five hooks are pure virtual but still have bodies. An ordinary call reaches the edition's
// override; a qualified call to the base version lands here and throws.
void RootViewControllerCore::fillTexts() { notImplemented("fillTexts"); }
void RootViewControllerCore::showDailyGiftWithDictionary(const Json&) { notImplemented("showDailyGiftWithDictionary"); }
void RootViewControllerCore::showHelpViewToAcceptTerms() { notImplemented("showHelpViewToAcceptTerms"); }
void RootViewControllerCore::showNews(const Json&, const Json&) { notImplemented("showNews"); }
void RootViewControllerCore::showWoWAnimationWithFootballers(const std::shared_ptr<FootballersList>&)
{
    notImplemented("showWoWAnimationWithFootballers");
}

void RootViewControllerCore::bindOutlets(ui::NibBinder& nib)
{
    SubMenuController::bindOutlets(nib);
    // configPromotion uses promotionButton_ without a null check, so the interface file must
    // supply it. viewMegaPrize_ is tested before use and may be absent.
    nib.outlet("promotionButton", promotionButton_);
    nib.outlet("viewMegaPrize", viewMegaPrize_);
}

void RootViewControllerCore::viewDidLoad()
{
    SubMenuController::viewDidLoad();
    auto self = base::weakSelf(this);
    auto& center = base::NotificationCenter::defaultCenter();
    // Returning to the foreground is treated as an appearance. The call is virtual, so the
    // edition's viewDidAppear runs as well, and the reload follows the usual rules of
    // scheduleReload.
    subscriptions_.push_back(center.observe(
        kEnterForegroundNotification,
        base::bindWeak(self, [](RootViewControllerCore& home, const base::Notification&) { home.viewDidAppear(false); })));
    // A finished purchase asks for fresh data directly, without the delay or the filled check of
    // scheduleReload; the checks inside reloadDesktop still apply.
    subscriptions_.push_back(center.observe(
        StoreKitManager::kDidFinishPurchaseingNotification,
        base::bindWeak(self, [](RootViewControllerCore& home, const base::Notification&) { home.reloadDesktop(); })));

    // Texts may arrive after the view has loaded. In that case fillTexts waits for the manager's
    // isLoaded to change instead of drawing labels without their texts.
    if (I18nManager::sharedManager().isLoaded()) {
        fillTexts();
    } else {
        textsLoaded_ = I18nManager::sharedManager().observe(
            "isLoaded", base::bindWeak(self, [](RootViewControllerCore& home, const std::string&) {
                // The observer reports a change, not a value, so the flag is read again before
                // acting on it.
                if (!I18nManager::sharedManager().isLoaded())
                    return;
                // The observation is given up before the texts are filled: they are needed once,
                // and a later change of isLoaded must not run this again.
                home.textsLoaded_ = {};
                home.fillTexts();
            }));
    }
    setShowAd(false);
}

// ---- the home request

void RootViewControllerCore::viewDidAppear(bool animated)
{
    SubMenuController::viewDidAppear(animated);
    scheduleReload();
}

void RootViewControllerCore::scheduleReload()
{
    // Before the first fill there is nothing to refresh. fillWithDictionaryFromDelegate calls this
    // method again once it has set the flag, so an early appearance is not lost.
    if (!filledFromDelegate_)
        return;
    UserManager& user = UserManager::sharedManager();
    if (user.forzeReloadDesktop()) {
        // A delayed reload from an earlier appearance is dropped, otherwise a second request would
        // follow the forced one.
        reloadTimer_.stop();
        reloadDesktop();
        // The flag serves one forced reload; the next appearance goes back to the 5 s delay unless
        // something sets it again, as configPromotion does.
        user.setForzeReloadDesktop(false);
        return;
    }
    reloadTimer_.start(base::Duration(kReloadDelay), base::bindWeak(this, [](RootViewControllerCore& home) { home.reloadDesktop(); }));
}

void RootViewControllerCore::viewWillDisappear(bool animated)
{
    SubMenuController::viewWillDisappear(animated);
    reloadTimer_.stop();
    // The request handler is shared, so this setting outlives the screen and applies to the
    // requests that come after it.
    KLRequestHandler::sharedHandler()->setShowLoadingOverlay(true);
}

void RootViewControllerCore::reloadDesktop()
{
    const UserManager& user = UserManager::sharedManager();
    // Covers three cases: the screen is not in a window, the user has no club yet (team id 0), or
    // reloads are held back. showSelectGameMode sets that last flag, so a pending timer does not
    // send a home request in the middle of club creation.
    if (!isViewLoaded() || !view()->window() || user.idTeam() == 0 || user.cancelReloadDesktop())
        return;
    // Has to come before the request, since it exempts the next one for this script.
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(kHomeScript);
    VSMRequestManager::requestToPHPName(
        kHomeScript, true, base::sharedSelf(this),
        [](RootViewControllerCore& home, const Json& answer) { home.fillWithDictionary(answer); });
}

void RootViewControllerCore::forzeTerminateTraining(const Footballer& footballer)
{
    VSMRequestArgs args{{"op", "termina"}, {"escritorio", "1"}, {"jugador", footballer.idUserFootballer()}};
    // The answer's content is ignored. The home request that follows brings the new state, and
    // configImprovement then redraws the panel from it.
    VSMRequestManager::requestToPHPName(
        "mejorar_jugador", std::move(args), true, base::sharedSelf(this),
        [](RootViewControllerCore& home, const Json&) { home.reloadDesktop(); });
}

// ---- the dispatch

void RootViewControllerCore::fillWithDictionaryFromDelegate(const Json& answer)
{
    fillWithDictionary(answer);
    // Set after the fill, because scheduleReload does nothing until it is true. If the fill has
    // just drawn a new promotion, configPromotion has also set forzeReloadDesktop, and the call
    // below then asks at once instead of after 5 s.
    filledFromDelegate_ = true;
    // The screen appeared before it was filled, under the loading view: the
    // first home request follows the fill as it would an appearance.
    if (isViewLoaded() && view()->window())
        scheduleReload();
}

void RootViewControllerCore::fillWithDictionary(const Json& answer)
{
    if (!UserManager::sharedManager().name())
        return;
    // Stored whole, with the outer record around "datos", and after the name check: an answer that
    // arrives without a manager name leaves the previous one in place.
    lastAnswer_ = answer;
    // An answer without "datos" (or with something else there) reads as one
    // whose keys are all missing.
    const Json& datos = vsm_dictRefForKey(answer, "datos");
    if (!datos.is_null() && !datos.is_object())
        std::clog << "[RootViewController] the home answer's \"datos\" is not a record; read as empty\n";

    // With a box licence, a record of initial teams means the club is still to be chosen. Such an
    // answer starts the creation steps and skips dispatch, so its other keys are not read.
    if (AppConfigManager::isBoxLicence()) {
        const Json& initialTeams = vsm_dictRefForKey(datos, "equipos_iniciales");
        if (initialTeams.is_object()) {
            runCreationFlow(initialTeams);
            askForBackgroundDownloads();
            requestFinishedLoading();
            return;
        }
    }
    // An answer that gets this far did not start the creation steps, so a club presentation still
    // on screen has done its work. This is what closes it after acceptTeam.
    if (overlayShowing(yourTeamPresentationOverlay_)) {
        yourTeamPresentationOverlay_->hide();
        yourTeamPresentationOverlay_.reset();
    }
    Navigator::shared().checkAndShowTips(2);
    dispatch(datos);
    // Asked after dispatch, so the question comes after the overlays that the answer itself
    // opened. The creation branch above keeps the same order.
    askForBackgroundDownloads();
    requestFinishedLoading();
}

void RootViewControllerCore::dispatch(const Json& datos)
{
    UserManager& user = UserManager::sharedManager();
    AppConfigManager& config = AppConfigManager::sharedManager();
    Navigator& navigator = Navigator::shared();

    // Counts below 1 are not written, so the user record keeps what it had: with 3 stored, an
    // answer of 0 or without the key leaves 3. The partner requests below follow the same rule.
    if (const int unread = vsm_intForKey(datos, "num_mensajes_no_leidos"); unread >= 1)
        user.setNumUnreadMessages(unread);
    if (const int partners = vsm_intForKey(datos, "num_solicitudes_socios"); partners >= 1)
        user.setNumPartnersRequest(partners);
    if (vsm_intForKey(datos, "showTerms") == 1)
        showHelpViewToAcceptTerms();
    // Home answers keep coming while the warning is open, so the showing test prevents a second
    // one on top. A user without a language is checked as an empty string.
    if (config.shouldAlertSupportLanguage(user.lang().value_or("")) && !overlayShowing(lsw_)) {
        lsw_ = LanguageSupportWarningOverlay::make();
        lsw_->show();
    }

    // The save-game prompt stands alone: no offer panel, newspaper or gift
    // over it in that fill.
    const bool savePrompt =
        config.shouldAlertSaveGameSafely() && !overlayShowing(saveGameSafelyOverlay_) && !user.cancelReloadDesktop();
    // A prompt still open from an earlier fill makes this false, so that later fill takes the
    // other branch. It is also false while reloads are held back, which keeps the prompt out of
    // club creation.
    if (savePrompt) {
        saveGameSafelyOverlay_ = navigator.makeSaveGameSafelyOverlay();
        saveGameSafelyOverlay_->show();
    } else {
        const Json& special = vsm_dictRefForKey(datos, "equipamiento_especial");
        // The offer is a record with a "datos" of its own, separate from the answer's. While a
        // mission overlay is showing, a repeated offer does not open another.
        if (special.is_object() && !overlayShowing(missionOverlay_)) {
            missionOverlay_ = navigator.showMissionOverlay(vsm_dictRefForKey(special, "datos"),
                                                           vsm_intForKey(special, "countdown"),
                                                           kSpecialEquipmentButtonType);
        }
        // Done before the newspaper and the daily gift are opened, so that an interstitial does
        // not compete with them for the screen.
        services::InterstitialNetwork::shared().dismissInterstitial();
        // Only a list of news opens the newspaper: a single value is no news.
        const auto news = datos.is_object() ? datos.find("noticias") : datos.end();
        if (datos.is_object() && news != datos.end() && news->is_array() && !news->empty())
            showNews(*news, vsm_dictValueForKey(datos, "banner"));
        else if (datos.is_object() && news != datos.end() && !news->is_array() && !news->is_null())
            std::clog << "[RootViewController] \"noticias\" is not a list; no newspaper\n";
        configDaily(vsm_dictValueForKey(datos, "daily"));
    }

    // The server sends a match day's summary once: every answer that holds
    // one plays it.
    const Json& points = vsm_dictRefForKey(datos, "ptos");
    if (points.is_object()) {
        navigator.showPointsAnimation(points);
    }

    const Json& squad = vsm_dictRefForKey(datos, "plantilla");
    // An empty record passes the type test but holds no footballers to present, so it is left out
    // too.
    if (squad.is_object() && !squad.empty()) {
        auto list = FootballersList::initWithFootballersDictionary(squad, Footballer::kTypeOwnSquad,
                                                                   FootballersList::kOrderByPlace);
        showWoWAnimationWithFootballers(list);
    }

    const auto warning = vsm_stringForKey(datos, "alerta_soporte");
    // Without a warning the record is empty rather than skipped: the delayed call still runs and
    // takes down a banner left by an earlier fill.
    Json warningRecord = warning ? Json{{"aviso", *warning}, {"titulo", nullptr}, {"tipo", "1"}} : Json::object();
    supportWarningTimer_.start(base::Duration(kSupportWarningDelay),
                               base::bindWeak(this, [warningRecord](RootViewControllerCore& home) {
                                   // The lambda holds its own copy of the record, because the
                                   // answer it was built from may be gone when the timer fires 2 s
                                   // later.
                                   home.configSupportWarningDictionary(warningRecord);
                               }));

    configPromotion(datos);
    configImprovement(datos);

    const Json& employees = vsm_dictRefForKey(datos, "empleados");
    // Without a record of employees the manager is not called and keeps what it has loaded.
    if (employees.is_object())
        EmployeeManager::sharedManager().loadEmployeesWithDictionary(employees);
}

void RootViewControllerCore::configPromotion(const Json& datos)
{
    UserManager& user = UserManager::sharedManager();
    const Json& promo = vsm_dictRefForKey(datos, "promo");
    if (!promo.is_object()) {
        // promoDict_ is not cleared here. If an equal offer comes back later, the comparison
        // further down lets it be drawn again only when the button is hidden by then.
        promotionButton_->fillWithDictionary(nullptr);
        user.setTime_megapremio(0);
        return;
    }
    // Type 0 is the beginner offer, which has no promotion button: only its remaining time is
    // stored, and the button and promoDict_ stay as they are.
    if (vsm_intForKey(promo, "tipo_boton_escritorio") == 0) {
        user.setTime_megapremio(vsm_intForKey(promo, "time_megapremio"));
        return;
    }
    // Whether the beginner offer is on screen is read before its time is
    // cleared: the screen hides the panel as soon as the time is 0.
    const bool megaPrizeShown = viewMegaPrize_ && !viewMegaPrize_->isHidden();
    user.setTime_megapremio(0);
    // The same offer already on screen is left alone.
    if (promoDict_ == promo && !promotionButton_->isHidden())
        return;
    // A promotion does not replace the beginner offer in the same fill. Since promoDict_ is left
    // unchanged, the next answer with this promotion still counts as new and draws it once the
    // panel has gone.
    if (megaPrizeShown)
        return;
    // Kept for the comparison above, which covers the whole record: a single changed value makes
    // it a new offer and refills the button.
    promoDict_ = promo;
    promotionButton_->fillWithDictionary(promoDict_);
    // Sends nothing by itself; the next scheduleReload sees the flag and asks at once. An equal
    // promotion in that answer returns earlier while the button is visible, so the flag is not set
    // again and the reloads do not chain.
    user.setForzeReloadDesktop(true);
}

void RootViewControllerCore::configImprovement(const Json& datos)
{
    // A home menu with a sprints button leaves room for the panel only on
    // the 568-pt phone.
    const Json& home = vsm_dictRefForKey(UserManager::sharedManager().section_buttons(), "inicio");
    if (vsm_intForKey(home, "sprints") != 0 && !VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice())
        return;
    // The hook is also called when no footballer is being improved, which lets the edition take
    // the panel away once an improvement has ended.
    configurePlayerImprovementView(vsm_dictValueForKey(datos, "jugador_mejorando"));
}

void RootViewControllerCore::askForBackgroundDownloads()
{
    if (!AppConfigManager::sharedManager().shouldAskUserForAllowingBackground())
        return;
    // The screen passes itself as the delegate, so the reply comes back through userSaidYes or
    // userSaidNo.
    ErrorMessageOverlay::make()->showWithAskType(0, I18nManager::getTextWithSection("alertas", "contenido_adicional"),
                                                 std::static_pointer_cast<AskUserDelegate>(
                                                     base::sharedSelf(this)));
}

// This pair answers the question of askForBackgroundDownloads. An override that handles questions
// of its own has to pass this one up, or the choice never reaches the configuration.
void RootViewControllerCore::userSaidYes() { AppConfigManager::sharedManager().userAcceptedBackgroundDownloading(); }

void RootViewControllerCore::userSaidNo() { AppConfigManager::sharedManager().userRejectedBackgroundDownloading(); }

// ---- receivers

void RootViewControllerCore::configDaily(const Json& daily)
{
    // The comparison needs the exact text "0". A missing key gives no string, which is not equal
    // to it, so an answer without gift data shows nothing.
    if (vsm_stringForKey(daily, "hasRecibidoHoy") == "0")
        showDailyGiftWithDictionary(daily);
}

void RootViewControllerCore::configSupportWarningDictionary(const Json& warning)
{
    // A record whose "aviso" is missing or empty counts as no warning, the same as an empty
    // record.
    const bool hasWarning =
        warning.is_object() && !warning.empty() && vsm_stringForKey(warning, "aviso").value_or("") != "";
    // The banner view is made on the first real warning and then reused; until then, calls without
    // a warning end at the next check.
    if (!supportWarningView_ && hasWarning)
        supportWarningView_ = SupportWarningView::make();
    if (!supportWarningView_)
        return;
    // Taken down in either case. Without a warning that is the whole job; with one, the view gets
    // its new content and is added again below.
    supportWarningView_->removeFromSuperview();
    if (!hasWarning || !isViewLoaded())
        return;
    supportWarningView_->establishWarningDictionary(warning);
    view()->addSubview(supportWarningView_);
}

std::string RootViewControllerCore::prepareUppercaseString(const std::string& text)
{
    // The choice follows the configured language of the application, not the letters in the text.
    // With no language set, the general rule below is used.
    if (AppConfigManager::sharedManager().lang().value_or("") == "el")
        return base::format::uppercase(text, "el");
    return LocaleUppercase::upper(text);
}

// ---- the creation flow

void RootViewControllerCore::hideOverlay(const std::shared_ptr<ScreenOverlay>& overlay)
{
    // The pointer may be null. The overlay is only hidden, not released: the member passed in
    // still holds it until a later step replaces it.
    if (overlay)
        overlay->hide();
}

void RootViewControllerCore::runCreationFlow(const Json& initialTeams)
{
    // A save-game prompt of an earlier fill (the login's) would stay under
    // the steps: there is no game to keep until the club is made. It goes
    // unanswered (its own hide would mark it seen), so the first home answer
    // after the welcome squad asks again.
    if (overlayShowing(saveGameSafelyOverlay_)) {
        // The qualified name calls the base class's hide directly and bypasses the override of
        // this overlay.
        saveGameSafelyOverlay_->ScreenOverlay::hide();
        saveGameSafelyOverlay_.reset();
    }
    // Must come before realClubs is read, as that list decides the first step: with real clubs the
    // user picks a mode, otherwise the flow starts with naming a team.
    KLFranchiseManager::sharedManager().loadWithDictionary(initialTeams);
    if (!KLFranchiseManager::sharedManager().realClubs().empty())
        showSelectGameMode();
    else
        showNameYourTeam();
    // Started after the first step has been opened, so the licences overlay follows it half a
    // second later. The callback uses no member of the screen and needs no reference to it.
    loadingLicensesTimer_.start(base::Duration(kLoadingLicensesDelay), [] {
        LoadingLicensesOverlay::make()->showWithArray(AppConfigManager::sharedManager().arrayCountryCoord());
    });
}

void RootViewControllerCore::showSelectGameMode()
{
    // From here on reloadDesktop sends nothing and dispatch holds back the save-game prompt.
    UserManager::sharedManager().setCancelReloadDesktop(true);
    auto self = base::weakSelf(this);
    selectGameModeOverlay_ = SelectGameModeOverlay::showWithRealTeamOnSelectedMode(
        base::bindWeak(self,
                       [](RootViewControllerCore& home, bool realTeams) {
                           // An empty name stands for a real club through the rest of the flow.
                           // The later steps, their way back and acceptTeam all decide by it, so
                           // the naming step must hand on a name that is not empty.
                           if (realTeams)
                               home.showSelectFranchiseWithRealTeams(true, "");
                           else
                               home.showNameYourTeam();
                           // The next step is opened before this one is hidden, so the home screen
                           // does not show between them. The other steps keep the same order.
                           hideOverlay(home.selectGameModeOverlay_);
                       }),
        base::bindWeak(self, [](RootViewControllerCore& home, int franchise) {
            // The mode step can also hand over a club directly; the flow then skips the club list
            // and goes straight to the presentation.
            home.showYourTeamPresentationOverlayWithTeam(franchise, "");
            hideOverlay(home.selectGameModeOverlay_);
        }));
}

void RootViewControllerCore::showNameYourTeam()
{
    auto self = base::weakSelf(this);
    nameYourTeamOverlay_ = NameYourTeamOverlay::returnOnName(base::bindWeak(self,
                                               [](RootViewControllerCore& home, const std::string& name) {
                                                   home.showSelectFranchiseWithRealTeams(false, name);
                                                   hideOverlay(home.nameYourTeamOverlay_);
                                               }),
                                base::bindWeak(self, [](RootViewControllerCore& home) {
                                    home.showSelectGameMode();
                                    hideOverlay(home.nameYourTeamOverlay_);
                                }));
}

void RootViewControllerCore::showSelectFranchiseWithRealTeams(bool realTeams, const std::string& name)
{
    auto self = base::weakSelf(this);
    selectFranchiseOverlay_ = SelectFranchiseOverlay::showWithRealTeams(
        realTeams, base::bindWeak(self,
                       [name](RootViewControllerCore& home, int franchise) {
                           // The name is captured by value, since the parameter is a reference and
                           // this runs long after the method has returned.
                           home.showYourTeamPresentationOverlayWithTeam(franchise, name);
                           hideOverlay(home.selectFranchiseOverlay_);
                       }),
        base::bindWeak(self, [name](RootViewControllerCore& home) {
            // Going back leads to the step the user came from: an empty name means the mode step,
            // while a typed one such as "Rovers" means the naming step.
            if (name.empty())
                home.showSelectGameMode();
            else
                home.showNameYourTeam();
            hideOverlay(home.selectFranchiseOverlay_);
        }));
}

void RootViewControllerCore::showYourTeamPresentationOverlayWithTeam(int franchise, const std::string& name)
{
    auto self = base::weakSelf(this);
    // The accept stays open until the answer of "usuario_select_team"
    // closes it (dispatch step 3).
    setYourTeamPresentationOverlay(YourTeamPresentationOverlay::showWithFranchise(
        franchise, name,
        base::bindWeak(self, [franchise, name](RootViewControllerCore& home) { home.acceptTeam(franchise, name); }),
        base::bindWeak(self, [name](RootViewControllerCore& home) {
            // A local copy keeps hold of the overlay being left, so that it is the one hidden even
            // if the member changes while the next step opens.
            auto leaving = home.yourTeamPresentationOverlay_;
            // A real club goes back to the mode step, even when it was picked from the club list.
            // A named team goes back to the club list with its name kept.
            if (name.empty())
                home.showSelectGameMode();
            else
                home.showSelectFranchiseWithRealTeams(false, name);
            hideOverlay(leaving);
        })));
}

void RootViewControllerCore::acceptTeam(int franchise, const std::string& name)
{
    auto self = base::sharedSelf(this);
    const std::string id = std::to_string(franchise);
    // A real club is sent by its id alone; a team of the user's own also sends the typed name, and
    // its answer needs the extra step below.
    if (name.empty()) {
        selectingTeam_.requestToPHPNameWithArgs("usuario_select_team", VSMRequestArgs{{"id_franquicia", id}}, true, self,
                                                [](RootViewControllerCore& home, const Json& answer) {
                                                    // The answer takes the same way as a home answer,
                                                    // which closes the presentation and fills the home
                                                    // screen in one go.
                                                    home.fillWithDictionary(answer);
                                                });
        return;
    }
    // This form of the request gets no owner, so the callback holds a weak pointer and does not
    // keep the screen alive while it waits.
    std::weak_ptr<RootViewControllerCore> weak = self;
    selectingTeam_.requestToPHPNameWithArgs("usuario_select_team",
                                            VSMRequestArgs{{"nombre_equipo", name}, {"id_franquicia", id}}, true,
                                            [weak](const Json& answer) {
                                                // The spinner shows the club left behind: made afresh.
                                                KLRequestHandler::sharedHandler()->setLoadingOverlay(nullptr);
                                                // The screen may have gone by now. The shared
                                                // loading overlay has already been reset above,
                                                // which is needed whether or not there is a screen
                                                // left to fill.
                                                if (auto home = weak.lock())
                                                    home->fillWithDictionary(answer);
                                            });
}
