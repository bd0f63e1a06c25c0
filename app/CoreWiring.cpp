#include "app/CoreWiring.h"

#include "Libraries/VSMContentNetwork.h"
#include "Libraries/VSMTextProvider.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/InternetReachability.h"
#include "Managers/LocalNotificationHooks.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/RecordMakers.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/AnimationFakeView.h"
#include "app/AppCardMakers.h"
#include "app/AppInternetReachability.h"
#include "app/AppManagerScreens.h"
#include "app/AppManagerStatusPolicy.h"
#include "app/AppNavigator.h"
#include "app/AppRecordMakers.h"
#include "app/HookSetCheck.h"
#include "app/KLLocalNotificationsSon.h"
#include "app/KolvaneAppDelegateiPhone.h"
#include "app/LoadingFakeView.h"
#include "app/ViewClassRegistration.h"
#include "platform/base/Installed.h"
#include "platform/base/RunLoop.h"
#include "platform/device/StoreStandIn.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/RewardedVideoServiceAdapter.h"
#include "screens/framework/ScreenHost.h"
#include "screens/framework/ScreenOverlayHost.h"

#include <stdexcept>
#include <string>

namespace {

// The application's delegate, reached as the other layers reach it: through
// the application (null in programs and tests that run another one).
std::shared_ptr<KolvaneAppDelegate> appDelegate()
{
    return std::dynamic_pointer_cast<KolvaneAppDelegate>(ui::Application::shared().delegate());
}

// The status policy's panels (-1 maintenance, -6 the loading view again,
// -7 obsolete version) are the delegate's; the publications go to the
// publication manager.
void installStatusPolicyHooks()
{
    KLRequestHandlerHooks hooks;
    hooks.inMaintenenceMsg = [](const Json& answer) {
        if (auto delegate = appDelegate())
            delegate->InMaintenenceMsg(answer);
    };
    hooks.showLoadingFakeViewWithoutAnimation = [] {
        if (auto delegate = appDelegate())
            delegate->showLoadingFakeViewWithoutAnimation();
    };
    hooks.stopSpinnerOfLoadingFakeView = [] {
        if (auto delegate = appDelegate())
            delegate->stopSpinnerOfLoadingFakeView();
    };
    hooks.obsoleteMessage = [](const Json& answer) {
        if (auto delegate = appDelegate())
            delegate->obsoleteMessage(answer);
    };
    hooks.storeLastResponseInfo = [](const Json& publication) {
        KLFacebookManager::sharedManager().storeLastResponseInfo(publication);
    };
    KLRequestHandler::sharedHandler()->setHooks(std::move(hooks));
}

// Overlays go into the delegate's window, below its loading view.
void installOverlayHostHooks()
{
    ScreenOverlayHost host;
    host.windowProvider = []() -> std::shared_ptr<ui::View> {
        auto delegate = appDelegate();
        if (delegate && delegate->window())
            return delegate->window();
        return ui::Window::keyWindow();
    };
    host.loadingViewProvider = []() -> std::shared_ptr<ui::View> {
        auto delegate = appDelegate();
        return delegate ? delegate->loadingFakeView() : nullptr;
    };
    host.sessionRegenerator = [] {
        if (auto delegate = appDelegate())
            delegate->regenerateSession();
    };
    ScreenOverlayHost::install(std::move(host));
}

// The utility library's texts and content-network URLs are the core's.
void installUtilityLibraryProviders()
{
    VSMTextProvider::setHooks({.textLookup = [](std::string_view section, std::string_view reference) {
        return I18nManager::getTextWithSection(section, reference);
    }});
    VSMContentNetwork::setHooks({.urlProvider = [](const std::string& imageName) {
        return AppConfigManager::CDNBaseURLWithImageName(Json(imageName));
    }});
}

// The screens reach the delegate's tab bar controller and master header,
// and ask it which header to show.
void installScreenHostHooks()
{
    ScreenHost host;
    host.tabBarControllerProvider = []() -> std::shared_ptr<KLTabBarControllerCore> {
        auto delegate = appDelegate();
        return delegate ? std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController()) : nullptr;
    };
    host.headerViewProvider = []() -> std::shared_ptr<HeaderView> {
        auto delegate = appDelegate();
        return delegate ? std::dynamic_pointer_cast<HeaderView>(delegate->headerView()) : nullptr;
    };
    host.headerChooser = [](bool full) {
        auto delegate = std::dynamic_pointer_cast<KolvaneAppDelegateiPhone>(appDelegate());
        if (!delegate)
            return;
        if (full)
            delegate->showHeaderFullView();
        else
            delegate->showHeaderView();
    };
    ScreenHost::install(std::move(host));
}

// The multi-club edition's intro runs while the loading view loads.
void installIntro()
{
    LoadingFakeView::Intro intro;
    intro.show = [](std::function<void()> onHide) -> std::shared_ptr<ui::View> {
        return AnimationFakeView::showOverlayonHide(std::move(onHide));
    };
    intro.silentHide = [](ui::View& view) {
        if (auto* animation = dynamic_cast<AnimationFakeView*>(&view))
            animation->silentHide();
        else
            view.removeFromSuperview();
    };
    LoadingFakeView::setIntro(std::move(intro));
}

// The store stand-in's question when told to ask: a Buy/Cancel alert, as the
// platform's payment sheet would be. The question keeps itself until answered.
class StorePurchaseQuestion final : public ui::AlertViewDelegate {
public:
    static void ask(const device::Product& product, std::function<void(bool buy)> answer)
    {
        auto question = std::make_shared<StorePurchaseQuestion>();
        question->answer_ = std::move(answer);
        question->self_ = question;
        const std::string text = product.localizedTitle + " (" + product.productIdentifier + ")";
        ui::AlertView::make("Confirm your purchase", text, question, "Cancel", {"Buy"})->show();
    }

    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override
    {
        const auto keep = std::move(self_); // gone once this returns
        if (answer_)
            answer_(buttonIndex != alert.cancelButtonIndex());
    }

private:
    std::function<void(bool)> answer_;
    std::shared_ptr<StorePurchaseQuestion> self_;
};

// ---- local notifications: through the game's scheduler, made on first use
// (which cancels what a previous run left pending).

KLLocalNotificationsSon& scheduler() { return *KLLocalNotificationsSon::sharedInstance(); }

void scheduleNotification(const LocalNotificationRequest& request)
{
    scheduler().scheduleNotificationOn(request.fireDate, request.text, request.action, request.sound,
                                       request.launchImage, request.userInfo, request.replace);
}

void cancelLocalNotificationWithType(const std::string& type) { scheduler().cancelLocalNotificationWithType(type); }

} // namespace

void installCoreWiring(const std::function<void()>& beforeCheck)
{
    registerViewClasses();
    installUtilityLibraryProviders();

    LocalNotificationHooks notifications;
    notifications.scheduleNotification = scheduleNotification;
    notifications.cancelLocalNotificationWithType = cancelLocalNotificationWithType;
    notifications.cancelLocalNotificationsWithPrefix = [](const std::string& prefix) {
        scheduler().cancelLocalNotificationsWithPrefix(prefix);
    };
    notifications.cancelAllLocalNotifications = [] { scheduler().cancelAllLocalNotification(); };
    LocalNotificationHooks::install(std::move(notifications));

    // What the managers put on screen, their status policy, the records
    // they make of the screens' record classes, and the connection kind.
    AppManagerScreens::install();
    AppManagerStatusPolicy::install();
    AppRecordMakers::install();
    AppInternetReachability::install();
    // Made at start, as the program always had them: the user manager
    // applies every answer's user record from the first request on, and the
    // store manager watches the payment queue, which hands it at once what
    // an earlier run left unfinished.
    UserManager::sharedManager();
    StoreKitManager::sharedStoreKitManager();

    installStatusPolicyHooks();
    installOverlayHostHooks();
    AppNavigator::install();
    AppCardMakers::install();
    device::StoreStandIn::shared().setAsker(&StorePurchaseQuestion::ask);
    installScreenHostHooks();
    installIntro();
    RewardedVideoNetwork::setShared(std::make_shared<RewardedVideoServiceAdapter>());

    if (beforeCheck)
        beforeCheck();
    validateCoreWiring();
}

namespace {

// An upward interface of a lower layer whose maker is not installed.
template <class Interface>
void requireInstalled()
{
    if (!base::Installed<Interface>::hasMaker())
        throw std::logic_error(std::string("[CoreWiring] ") + Interface::kInstalledName + ": not installed");
}

} // namespace

void validateCoreWiring()
{
    using HookSetCheck::requireEveryHook;
    requireInstalled<Navigator>();
    requireEveryHook("LocalNotificationHooks", LocalNotificationHooks::installed());
    requireInstalled<ManagerScreens>();
    requireInstalled<ManagerStatusPolicy>();
    requireInstalled<RecordMakers>();
    requireInstalled<InternetReachability>();
    requireEveryHook("KLRequestHandler", KLRequestHandler::sharedHandler()->hooks());
    requireEveryHook("ScreenOverlayHost", ScreenOverlayHost::installed());
    requireEveryHook("ScreenHost", ScreenHost::installed());
    requireEveryHook("CardMakers", CardMakers::installed());
    if (!VSMContentNetwork::hasURLProvider())
        throw std::logic_error("[CoreWiring] VSMContentNetwork: no URL provider");
    if (!RewardedVideoNetwork::shared())
        throw std::logic_error("[CoreWiring] RewardedVideoNetwork: none installed");
}
