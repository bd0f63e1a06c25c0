#pragma once

#include "Libraries/VSMBackgroundImageDownloaderDelegate.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigValues.h"
#include "Managers/DeviceIdentity.h"
#include "Managers/LoadingManagerProtocol.h"
#include "Managers/RealTeam.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Posted (no object) when a configuration answer with status 0 or 99 has been
// applied.
inline const std::string kAppConfigReceivedNotification = "kAppConfigReceivedNotification";

// Everything the game is told rather than decides: the edition's resource
// plist ("licencia", "url_game"), the identity of the device and the program
// (told by DeviceIdentity), and the game server's configuration answer
// ("app_configuration", read by AppConfigAnswerReader), applied and kept. Also
// the content-network URL rule, the store link and the game's scrambler.
//
// Main thread only, except the content-network bases, which the image
// requests of any thread read through the utility library's provider
// (guarded).
class AppConfigManager final : public LoadingManagerBase,
                               public VSMBackgroundImageDownloaderDelegate,
                               public std::enable_shared_from_this<AppConfigManager> {
public:
    using OptionalString = std::optional<std::string>;

    static constexpr const char* kScriptName = "app_configuration";
    static constexpr const char* kResourcePlistName = "kl_config_box.plist";
    // Edition numbers from here up are the multi-club edition.
    static constexpr int kBoxLicenceMinimum = 10000;

    // The one instance, made on first use (not loaded). The utility library
    // reaches its content-network rule through the provider app/CoreWiring
    // installs; I18nManager reads its texts from here.
    static AppConfigManager& sharedManager();
    static std::shared_ptr<AppConfigManager> sharedManagerPointer();

    // ---- the device and the program (see DeviceIdentity)
    static OptionalString deviceUDID() { return DeviceIdentity::deviceUDID(); }
    static OptionalString keyChainUUID() { return DeviceIdentity::keyChainUUID(); }
    static OptionalString vendorID() { return DeviceIdentity::vendorID(); }
    static std::string ASIdentifier() { return DeviceIdentity::ASIdentifier(); }
    static Json deviceInfo() { return DeviceIdentity::deviceInfo(); }
    static Json appInfo() { return DeviceIdentity::appInfo(); }
    static Json remoteNotificationTypeInfo() { return DeviceIdentity::remoteNotificationTypeInfo(); }
    static std::string deviceKindName() { return DeviceIdentity::deviceKindName(); }
    // The program's own social-network application id and the URL schemes it
    // answers, as the configured "config_facebook_app_id" should match them.
    static constexpr const char* kFacebookAppID = "100000000000001";
    static constexpr std::array<const char*, 1> kFacebookURLSchemes = {"fb100000000000001"};

    // ---- the edition plist (resources/kl_config_box.plist, read at each call)
    static Json returnValueFromKey(const std::string& key);
    // A value that stands in for the plist's (the program's --edition and
    // --server). Null removes it. Any thread.
    static void setResourcePlistOverride(const std::string& key, Json value);
    // The edition number is 10000 or more: the user chooses the club.
    static bool isBoxLicence();

    // ---- content network
    // "mobile." on a phone, "ipad2x." on a pad of scale above 1, else "ipad.".
    static std::string getDeviceImageBaseName();
    // The base (per-club base for names holding "personalizada.") joined with
    // the device prefix and the name; nullopt for a name that is not a string
    // and while the base is unknown.
    static OptionalString CDNBaseURLWithImageName(const Json& imageName);

    // ---- the scrambler, always with the built-in key
    static std::string base64forData(std::string_view bytes);
    static OptionalString encriptaTexto(const Json& text, std::string_view key);
    static OptionalString desencriptaTexto(const Json& text, std::string_view key);

    AppConfigManager(const AppConfigManager&) = delete;
    AppConfigManager& operator=(const AppConfigManager&) = delete;

    // ---- loading pattern (state and accessors in LoadingManagerBase)
    // When loaded: not loaded, and the configuration's values cleared.
    void resetConfig() override;
    // resetConfig(), then the "app_configuration" request.
    void loadConfig() override;
    // Applies an answer; see the source for the order of the steps.
    void appConfigDownloaded(const Json& answer);
    // The arguments loadConfig() sends, in order; missing values left out.
    VSMRequestArgs configurationRequestArguments() const;

    // ---- look-ups
    std::shared_ptr<RealTeam> getRealTeamWithId(int idTeam) const;
    OptionalString getCountryNameWithAbrv(const std::string& code) const;
    OptionalString getLanguageyNameWithAbrv(const std::string& code) const;
    OptionalString getLeagueNameWithId(int idLeague) const;
    bool shouldAlertSupportLanguage(const std::string& code) const;
    bool shouldAlertSaveGameSafely() const;
    // The store link: config_url_itunes, else one built from itunes_id.
    std::string appStoreLink() const;
    void goToAppStore() const;

    // ---- background image downloads
    std::string backgroundImageCDNBaseURL() override;
    std::string backgroundImageCDNBaseURLCustom();
    bool shouldStartDownloadingChanges(const std::vector<std::string>& changes, int priority) override;
    void backgroundImageDownloaderFinishedChanges(bool) override {}
    void userAcceptedBackgroundDownloading();
    void userRejectedBackgroundDownloading() {}
    bool userAllowsBackgroundDownloading() const { return userAllowsBackgroundDownloading_; }
    bool shouldAskUserForAllowingBackground() const { return shouldAskUserForAllowingBackground_; }
    void setShouldAskUserForAllowingBackground(bool ask) { shouldAskUserForAllowingBackground_ = ask; }
    int minPriorityWithoutAsking() const { return minPriorityWithoutAsking_; }

    // ---- the content-network bases (readable from any thread)
    OptionalString CDNBaseURL() const;
    void setCDNBaseURL(OptionalString url);
    OptionalString CDNBaseURLCustom() const;
    void setCDNBaseURLCustom(OptionalString url);

    // ---- the other values: `Type name() const` and `setName(Type)` for
    // each value of AppConfigValues.h.
#define KL_CONFIG_PROPERTY(Type, name, setter)                                                                       \
    const Type& name() const { return values_.name; }                                                               \
    void setter(Type value) { values_.name = std::move(value); }
    KL_APP_CONFIG_VALUES(KL_CONFIG_PROPERTY)
#undef KL_CONFIG_PROPERTY

private:
    friend class base::Shared<AppConfigManager>;
    AppConfigManager() = default;
    static base::Shared<AppConfigManager> shared_;

    OptionalString contentNetworkURL(const Json& imageName) const;

    AppConfigValues values_;

    mutable std::mutex cdnMutex_; // the bases are read by image requests on any thread
    OptionalString CDNBaseURL_;
    OptionalString CDNBaseURLCustom_;

    int minPriorityWithoutAsking_ = 0;
    bool userAllowsBackgroundDownloading_ = false;
    bool shouldAskUserForAllowingBackground_ = false;

    base::DelayedCalls delayedCalls_;
};
