/*
 * Keeps the state of the accounts linked to the user and brings it up to date from server records,
 * link answers and profile look-ups. A "connect" record enters through initWithDictionary(), which
 * hands one slot to each setter; a setter that ends up with an account but no name starts a
 * blocking look-up. A received social-network profile leads on to the picture: loadPicture() asks
 * the image manager, the delivery comes back through imageManager(), and saveImage() masks and
 * writes it on a separate queue. The picture's address and file both derive from the current
 * userFacebookId_, so the id must be set before either is used.
 */
#include "Managers/KLConnectManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIImage/VSMMask.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLScrambler.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/PXNFacebookManager.h"
#include "Managers/LinkedAccounts.h"
#include "Managers/UserState.h"
#include "platform/base/FileUtils.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/Paths.h"
#include "platform/base/PercentEscaping.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/net/CookieStore.h"
#include "platform/net/HttpClient.h"

#include <cmath>
#include <iostream>

using namespace VSMSafeAccess;

namespace {

// What the application or a test sets beside the manager; dropped with the
// shared objects.
struct Settings {
    std::optional<std::string> graphBase;
    double lookupTimeout = KLConnectManager::kDefaultLookupTimeout;
};

// Kept apart from the manager, so a base address or timeout can be set without creating the
// manager.
constinit base::Shared<Settings> installedSettings{"KLConnectManagerSettings", {base::SharedBand::Managers, 13}};

Settings& settingsToChange() { return installedSettings.ref(); }

// Reading never makes the settings (a destructor after a reset must not bring
// them back): the defaults stand in.
std::shared_ptr<const Settings> settings()
{
    if (auto existing = installedSettings.existing())
        return existing;
    static const auto defaults = std::make_shared<const Settings>();
    return defaults;
}

bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// A key holding JSON null counts as absent, so callers fall through to their alternative key.
bool has(const Json& dict, const char* key) { return dict.is_object() && dict.contains(key) && !dict[key].is_null(); }

std::string withoutTrailingSlashes(std::string url)
{
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// The host of a URL ("http://a.b:8/x" -> "a.b").
std::string hostOf(const std::string& url)
{
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const std::size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The side in points, not pixels: pictureURL() asks for this size as it is, while saveImage()
// multiplies it by the screen scale.
int pictureSide() { return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 256 : 128; }

} // namespace

constinit base::Shared<KLConnectManager> KLConnectManager::shared_{"KLConnectManager", {base::SharedBand::Managers, 0}};

KLConnectManager& KLConnectManager::sharedManager() { return shared_.ref(); }

std::shared_ptr<KLConnectManager> KLConnectManager::sharedManagerPointer() { return shared_.get(); }

namespace {

// The linked accounts as the social-network manager sees them.
class SharedLinkedAccounts final : public LinkedAccounts {
public:
    const std::optional<std::string>& userFacebookId() const override
    {
        return KLConnectManager::sharedManager().userFacebookId();
    }
};

} // namespace

LinkedAccounts& LinkedAccounts::current()
{
    static SharedLinkedAccounts accounts;
    return accounts;
}

void KLConnectManager::setSocialNetworkBaseURL(std::optional<std::string> base)
{
    settingsToChange().graphBase = std::move(base);
}

std::optional<std::string> KLConnectManager::socialNetworkBaseURL()
{
    // A base that was set is used as it stands, without "/graph"; that suffix is added only to the
    // game server's address. With neither available the result is nullopt, and look-ups and
    // pictures are skipped.
    if (const auto& base = settings()->graphBase)
        return withoutTrailingSlashes(*base);
    const auto server = AppConfigManager::sharedManager().PHPBaseURL();
    if (!server)
        return std::nullopt;
    return withoutTrailingSlashes(*server) + "/graph";
}

void KLConnectManager::setLookupTimeout(double seconds) { settingsToChange().lookupTimeout = seconds; }

double KLConnectManager::lookupTimeout() { return settings()->lookupTimeout; }

KLConnectManager::KLConnectManager() : pictureQueue_(std::make_unique<base::OperationQueue>("FacebookMaskCache")) {}

KLConnectManager::~KLConnectManager()
{
    // Queued writes finish before the members go, so a picture already handed over still reaches
    // the disk.
    if (pictureQueue_)
        pictureQueue_->waitUntilAllOperationsAreFinished();
}

// ---- the record

void KLConnectManager::initWithDictionary(const Json& connect)
{
    // Anything but an object, null included, counts as having no linked accounts at all.
    if (!connect.is_object()) {
        resetValues();
        return;
    }
    const Json email = vsm_dictValueForKey(connect, "1");
    emailA_ = vsm_stringForKey(email, "email");
    optIn_ = vsm_intForKey(email, "optin");
    emailAValido_ = vsm_intForKey(email, "validado") != 0;
    shieldsA_ = vsm_intForKey(email, "escudos");
    setFacabookData(vsm_dictValueForKey(connect, "2"));
    setVsmData(vsm_dictValueForKey(connect, "3"));
}

// The server's "0" means no account, just like a missing or empty id. Such an id is still stored
// by setFacabookData(), but it starts no look-up.
bool KLConnectManager::isConnectedToFacebook() const
{
    return !isEmpty(userFacebookId_) && *userFacebookId_ != "0";
}

void KLConnectManager::setFacabookData(const Json& slot)
{
    if (!slot.is_object()) {
        deleteFBData();
        return;
    }
    // facabookData() gives out a reference to the member, and deleteFBData() sets that member to
    // null. The copy keeps the values readable even if a caller passes the member itself.
    const Json copy = slot;
    std::string id;
    // "id_fb" wins over "id" whenever it is present and not null, even if its text is empty.
    if (has(copy, "id_fb"))
        id = vsm_stringForKey(copy, "id_fb").value_or("");
    else if (has(copy, "id"))
        id = vsm_stringForKey(copy, "id").value_or("");
    if (id.empty())
        deleteFBData();
    facabookData_ = copy;
    userFacebookId_ = id;
    shieldsFB_ = vsm_intForKey(copy, "escudos");
    if (isEmpty(nameFB_) && has(copy, "name"))
        nameFB_ = vsm_stringForKey(copy, "name");
    // The look-up runs on the calling thread, so refilling from a record can block here for up to
    // lookupTimeout() seconds. When it fails the name stays empty, and the next record tries
    // again.
    if (isConnectedToFacebook() && isEmpty(nameFB_))
        getFacebookDataWithLogin(false);
}

void KLConnectManager::setVsmData(const Json& slot)
{
    if (!slot.is_object()) {
        deleteVSMData();
        return;
    }
    // Copied for the same reason as in setFacabookData(): deleteVSMData() clears the member the
    // slot may refer to.
    const Json copy = slot;
    int id = vsm_intForKey(copy, "id_vsm");
    // Here the fallback depends on the value, not on the key: an "id_vsm" of 0 also moves on to
    // "id".
    if (id == 0)
        id = vsm_intForKey(copy, "id");
    if (id == 0)
        deleteVSMData();
    vsmData_ = copy;
    userVSMId_ = id;
    emailVsmValido_ = vsm_intForKey(copy, "validado") != 0;
    shieldsVSM_ = vsm_intForKey(copy, "escudos");
    if (has(copy, "nick"))
        nameVSM_ = vsm_stringForKey(copy, "nick");
    else if (has(copy, "nombre"))
        nameVSM_ = vsm_stringForKey(copy, "nombre");
    // Reached with an empty name only when the slot had neither a usable "nick" nor "nombre" and
    // none was held before; this look-up blocks as well.
    if (userVSMId_ >= 1 && isEmpty(nameVSM_))
        getVsmData();
}

// ---- linking

void KLConnectManager::connectAccountWithData(const Json& data, int loginType)
{
    // Remembered until the answer arrives, because changeHasBeenMade() needs it to know which slot
    // a refused link must clear.
    tipoLogin_ = loginType;
    VSMRequestArgs args{{"op", "conectar"}, {"tipo", loginType}};
    // If the data can't be written as JSON the request still goes out, without "datos".
    if (auto text = VSMString::vsm_stringWithJSONObject(data))
        args.emplace_back("datos", *text);
    // The block reaches the manager anew: it lives for the process.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "mi_cuenta", std::move(args), false,
        [](const Json& answer) { KLConnectManager::sharedManager().changeHasBeenMade(answer); });
}

void KLConnectManager::changeHasBeenMade(const Json& answer)
{
    // Taken without default handling: its user record is applied here.
    VSMRequestManager::sharedManager().applyAnswer(answer);
    ManagerStatusPolicy::shared().showAnswer(answer);
    // Status 0 and 99 both count as accepted and are announced to observers with the whole answer.
    // Any other status undoes the attempt: type 2 clears the social-network slot and type 3 the
    // maker account, since a null slot leads to the matching delete method. This follows
    // applyAnswer(), so the clearing has the last word over the record just applied.
    const int status = vsm_intForKey(answer, "status");
    if (status == 0 || status == 99) {
        base::NotificationCenter::defaultCenter().post(kKLConnectManagerDidRefresh,
                                                       std::make_shared<Json>(answer));
    } else if (tipoLogin_ == 2) {
        setFacabookData(nullptr);
    } else if (tipoLogin_ == 3) {
        setVsmData(nullptr);
    }
    // Reset last, since the branches above still read it.
    tipoLogin_ = 0;
}

// ---- look-ups

Json KLConnectManager::lookUp(const std::string& url)
{
    net::HttpRequest request;
    request.url = url;
    request.timeout = lookupTimeout();
    request.headers = {{"Cache-Control", "no-cache"}};
    const net::HttpResponse response = net::HttpClient().perform(request);
    // Transport failures and statuses outside 200-299 give the same null as an unreadable body, so
    // callers have a single failure case to test.
    if (!response.ok() || response.status < 200 || response.status >= 300)
        return nullptr;
    return lookUpAnswer(response.body);
}

Json KLConnectManager::lookUpAnswer(std::string_view body)
{
    Json parsed = base::tryParseJson(body);
    // Valid JSON that is not an object, such as an array or a number, is also turned into null.
    return parsed.is_object() ? std::move(parsed) : Json();
}

// With login, the signed-in profile is fetched asynchronously and must belong to the linked
// account; without it, the public profile is looked up synchronously. Both paths set the name and
// ask for the picture.
void KLConnectManager::getFacebookDataWithLogin(bool login)
{
    if (login) {
        // The weak pointer lets the manager be dropped while the fetch is running; the late answer
        // is then ignored.
        std::weak_ptr<KLConnectManager> weak = weak_from_this();
        PXNFacebookManager::sharedManager().fetchUserDetails(
            [weak](bool ok, const std::optional<std::string>& token, const Json& profile) {
                auto self = weak.lock();
                if (!self || !ok)
                    return;
                const auto id = vsm_stringForKey(profile, "id");
                // The signed-in account must be the one the server has linked. If the record says
                // "42" and the profile "77", or no id is held, the user sees an error and
                // deleteFBData() signs the account out again. A failed fetch returned earlier and
                // changes nothing.
                if (id && id == self->userFacebookId_) {
                    self->loadPicture();
                    UserState::current().setUserAccesstoken(token);
                    self->nameFB_ = vsm_stringForKey(profile, "name");
                    self->userFacebookId_ = id;
                    return;
                }
                ManagerScreens::shared().showMessage(ManagerScreens::kMessageError,
                                                     I18nManager::getTextWithSection("error", "usuario_fb_asociado"));
                self->deleteFBData();
            });
        return;
    }
    const auto base = socialNetworkBaseURL();
    if (!base || !userFacebookId_)
        return;
    const Json profile = lookUp(*base + "/" + base::percentEscape(*userFacebookId_));
    if (!profile.is_null())
        facebookProfileReceived(profile);
}

void KLConnectManager::facebookProfileReceived(const Json& profile)
{
    // Replaces the held name even when the profile has none, in which case nameFB_ becomes empty.
    nameFB_ = vsm_stringForKey(profile, "name");
    loadPicture();
}

void KLConnectManager::getVsmData()
{
    const auto account = AppConfigManager::sharedManager().URL_VSMAccount();
    const auto scrambled = AppConfigManager::encriptaTexto(std::to_string(userVSMId_), KLScrambler::kBuiltInKey);
    // Without an account address or a scrambled id there is nothing to ask, and the name stays as
    // it was.
    if (!account || !scrambled)
        return;
    // The account page's address without its last path component.
    std::string base = withoutTrailingSlashes(*account);
    const std::size_t schemeEnd = base.find("://");
    const std::size_t lastSlash = base.rfind('/');
    if (lastSlash != std::string::npos && (schemeEnd == std::string::npos || lastSlash > schemeEnd + 2))
        base.erase(lastSlash);
    // Escaped so that characters of the scrambled id with a meaning in a query, such as "&" or
    // "+", stay part of the value.
    const Json profile = lookUp(base + "/ajax/graph_vsm.php?id_vsm=" + base::percentEscape(*scrambled));
    if (!profile.is_null())
        vsmProfileReceived(profile);
}

void KLConnectManager::vsmProfileReceived(const Json& profile)
{
    // The profile is the full answer for name, validation and e-mail: all three are overwritten,
    // and fields it lacks lose their earlier value.
    if (has(profile, "nick"))
        nameVSM_ = vsm_stringForKey(profile, "nick");
    else
        nameVSM_ = vsm_stringForKey(profile, "nombre");
    emailVsmValido_ = vsm_intForKey(profile, "validado") != 0;
    emailVSM_ = vsm_stringForKey(profile, "email");
}

// ---- clearing

void KLConnectManager::deleteFBData()
{
    PXNFacebookManager::sharedManager().logout();
    facabookData_ = nullptr;
    emailFB_.reset();
    nameFB_.reset();
    userFacebookId_.reset();
}

void KLConnectManager::deleteVSMData()
{
    vsmData_ = nullptr;
    userVSMId_ = 0;
    nameVSM_.reset();
    emailVSM_.reset();
    emailVsmValido_ = false;
    const auto account = AppConfigManager::sharedManager().URL_VSMAccount();
    // The host is empty when no account address is configured. The test in the filter matters,
    // because find("") matches at position 0 and would select every cookie.
    const std::string host = account ? hostOf(*account) : std::string();
    net::CookieStore::shared().deleteCookies([&host](const net::Cookie& cookie) {
        return (!host.empty() && cookie.domain.find(host) != std::string::npos) ||
               cookie.domain.find("vsm") != std::string::npos;
    });
    base::UserDefaults::standard().synchronize();
}

void KLConnectManager::resetValues()
{
    emailA_.reset();
    optIn_ = 0;
    emailAValido_ = false;
    // The delete methods also log out and remove cookies, so they run only for accounts that are
    // actually linked.
    if (isConnectedToFacebook())
        deleteFBData();
    if (isConnectedToVSM())
        deleteVSMData();
    tipoLogin_ = 0;
}

// ---- the profile picture

std::string KLConnectManager::pictureURL() const
{
    // For id "42" on a phone this gives "<base>/42/picture?width=128&height=128". An empty text
    // means there is no base or no id, and callers test for that.
    const auto base = socialNetworkBaseURL();
    if (!base || !userFacebookId_)
        return {};
    const int side = pictureSide();
    return *base + "/" + base::percentEscape(*userFacebookId_) + "/picture?width=" + std::to_string(side) +
           "&height=" + std::to_string(side);
}

std::filesystem::path KLConnectManager::picturePath() const
{
    // Escaped: the server's id must name a file of the folder, whatever it
    // holds ("/" or "..").
    return base::cachesDirectory() / kPictureFolder / ("fb" + base::percentEscape(userFacebookId_.value_or("")) + ".png");
}

void KLConnectManager::loadPicture()
{
    const std::string url = pictureURL();
    if (url.empty())
        return;
    // An image the cache answers at once is not used: only a delivery is
    // masked and written.
    (void)VSMImageManager::imageWithURL(url, std::weak_ptr<VSMImageManagerDelgate>(shared_from_this()), std::any(),
                                        false, "facebook");
}

void KLConnectManager::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                    const std::string& /*url*/, const std::any& /*userInfo*/)
{
    saveImage(image);
}

void KLConnectManager::saveImage(const gfx::ImageRef& image)
{
    if (!image)
        return;
    // Path, size and mask are all worked out here, on the main thread. The operation captures them
    // by value and not the manager, so the queue never touches its fields, and a later change of
    // id can't redirect a write already queued.
    const std::filesystem::path path = picturePath();
    const double scale = device::Screen::main().scale();
    // At scale 2 a phone's 128 points become 256 pixels and a tablet's 256 become 512.
    const int pixels = static_cast<int>(std::lround(pictureSide() * scale));
    const gfx::ImageRef mask = gfx::Image::named(kMaskImageName);
    pictureQueue_->addOperation(
        [image, mask, path, pixels, scale] {
            // Without the mask image the picture is saved unmasked; if masking or scaling yields
            // nothing, no file is written and an earlier one stays.
            const gfx::ImageRef masked = mask ? VSMMask::vsm_maskImage(image, mask) : image;
            const gfx::ImageRef sized = masked ? masked->scaledToPixelSize(pixels, pixels, scale) : nullptr;
            if (!sized)
                return;
            const auto bytes = sized->encodePNG();
            std::error_code error;
            std::filesystem::create_directories(path.parent_path(), error);
            // A failed write is only logged. Nobody is told, and picture() goes on returning
            // whatever file is there.
            if (!base::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           error))
                std::clog << "[KLConnectManager] saveImageInDisk: [Error] " << error.message() << " (" << path.string()
                          << ")\n";
        },
        base::OperationQueue::Priority::VeryLow);
}

void KLConnectManager::waitUntilPicturesSaved() { pictureQueue_->waitUntilAllOperationsAreFinished(); }

gfx::ImageRef KLConnectManager::picture() const
{
    const std::filesystem::path path = picturePath();
    std::error_code error;
    // The id is tested as well as the file, because without one picturePath() still names a file,
    // "fb.png".
    if (!userFacebookId_ || !std::filesystem::exists(path, error))
        return nullptr;
    return gfx::Image::contentsOfFile(path);
}

gfx::ImageRef KLConnectManager::pictureFacebookWithoutMask() const
{
    // Uses the same address as loadPicture(), which is what lets the cached download be found;
    // both must keep building it through pictureURL().
    const std::string url = pictureURL();
    return url.empty() ? nullptr : VSMImageManager::imageInCacheWithURL(url);
}

// ---- start-up check

void KLConnectManager::checkFBIdFromPlistAndDB()
{
    // A missing configured id is compared as empty text. Empty text is found in any scheme, so in
    // that case only the first comparison can report a difference.
    const auto configured = AppConfigManager::sharedManager().facebook_app_id().value_or("");
    const std::string own = AppConfigManager::kFacebookAppID;
    const auto show = [](const std::string& message) {
        ManagerScreens::shared().showMessage(ManagerScreens::kMessageError, message);
    };
    if (own != configured)
        show("Facebook: Differences between id stored on plist and readed from DB '" + own + " - " + configured + "'.");
    for (const char* scheme : AppConfigManager::kFacebookURLSchemes) {
        const std::string text = scheme;
        if (!text.starts_with("fb"))
            continue;
        // The scheme only has to contain the id, so "fb123" matches "123". The check stops at the
        // first scheme that differs, which limits a run to two messages.
        if (text.find(configured) == std::string::npos) {
            show("Facebook: Differences between id stored on plist (CFBundleURLSchemes) and readed from DB '" + text +
                 " - " + configured + "'.");
            return;
        }
    }
}
