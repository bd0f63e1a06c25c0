#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace base {
class OperationQueue;
}

// Posted after a link was accepted, with the server answer as its object.
inline constexpr const char* kKLConnectManagerDidRefresh = "kKLConnectManagerDidRefresh";

// The accounts linked to the game account: an e-mail address (slot "1"), a
// social-network account ("2") and the maker's own account ("3"), refilled
// from every user record's "connect". Links a newly signed-in account
// ("mi_cuenta" op "conectar"), completes missing display names with two
// synchronous look-ups, and keeps a masked copy of the social-network
// profile picture on disk. Main thread only, except the picture's masking
// and writing, which run on a queue of their own.
class KLConnectManager final : public VSMImageManagerDelgate, public std::enable_shared_from_this<KLConnectManager> {
public:
    static constexpr double kDefaultLookupTimeout = 10.0;
    static constexpr const char* kPictureFolder = "FacebookMaskCache";
    static constexpr const char* kMaskImageName = "bg_mascara_facebook.png";

    // Dropped with the other shared objects; a picture still being written
    // finishes first.
    static KLConnectManager& sharedManager();
    static std::shared_ptr<KLConnectManager> sharedManagerPointer();

    // Where the social network's public profiles and pictures are asked
    // ("<base>/<id>", "<base>/<id>/picture"); unset: the game server's
    // "graph".
    static void setSocialNetworkBaseURL(std::optional<std::string> base);
    static std::optional<std::string> socialNetworkBaseURL();
    // Seconds the two synchronous look-ups may take.
    static void setLookupTimeout(double seconds);
    static double lookupTimeout();

    // Refills from a "connect" record (null clears everything).
    void initWithDictionary(const Json& connect);
    void setFacabookData(const Json& slot);
    void setVsmData(const Json& slot);
    // Links an account (2 social network, 3 maker account) to the user.
    void connectAccountWithData(const Json& data, int loginType);
    void changeHasBeenMade(const Json& answer);

    bool isConnectedToFacebook() const;
    bool isConnectedToVSM() const { return userVSMId_ > 0; }

    // The name look-ups: the signed-in profile (login) or the public one.
    void getFacebookDataWithLogin(bool login);
    void getVsmData();
    // A look-up's body: the JSON object it holds, else null.
    static Json lookUpAnswer(std::string_view body);
    // What the look-ups' objects give: the social network's public profile
    // its name (and the picture is asked for); the maker account's its name
    // ("nick", else "nombre"), whether it is validated and its e-mail.
    void facebookProfileReceived(const Json& profile);
    void vsmProfileReceived(const Json& profile);

    void deleteFBData();
    void deleteVSMData();
    void resetValues();

    // The profile picture: asked of the image manager, masked and written.
    std::string pictureURL() const;
    void loadPicture();
    void saveImage(const gfx::ImageRef& image);
    // The masked copy on disk, else null.
    gfx::ImageRef picture() const;
    // The downloaded picture in the image cache, never downloading.
    gfx::ImageRef pictureFacebookWithoutMask() const;
    std::filesystem::path picturePath() const;
    // Blocks until pictures being written are on disk (tests, shutdown).
    void waitUntilPicturesSaved();

    // Checks the application's own social-network id and URL schemes
    // against the configured id; a difference shows a message.
    void checkFBIdFromPlistAndDB();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::optional<std::string>& emailA() const { return emailA_; }
    int optIn() const { return optIn_; }
    bool emailAValido() const { return emailAValido_; }
    int shieldsA() const { return shieldsA_; }
    const Json& facabookData() const { return facabookData_; }
    const std::optional<std::string>& userFacebookId() const { return userFacebookId_; }
    const std::optional<std::string>& nameFB() const { return nameFB_; }
    int shieldsFB() const { return shieldsFB_; }
    const std::optional<std::string>& emailFB() const { return emailFB_; }
    const Json& vsmData() const { return vsmData_; }
    int userVSMId() const { return userVSMId_; }
    const std::optional<std::string>& nameVSM() const { return nameVSM_; }
    int shieldsVSM() const { return shieldsVSM_; }
    bool emailVsmValido() const { return emailVsmValido_; }
    const std::optional<std::string>& emailVSM() const { return emailVSM_; }
    int tipoLogin() const { return tipoLogin_; }

    ~KLConnectManager() override;
    KLConnectManager(const KLConnectManager&) = delete;
    KLConnectManager& operator=(const KLConnectManager&) = delete;

private:
    friend class base::Shared<KLConnectManager>;
    static base::Shared<KLConnectManager> shared_;

    KLConnectManager();
    // A synchronous GET on the calling thread; the JSON object answered, or
    // null.
    static Json lookUp(const std::string& url);

    std::optional<std::string> emailA_;
    int optIn_ = 0;
    bool emailAValido_ = false;
    int shieldsA_ = 0;
    Json facabookData_;
    std::optional<std::string> userFacebookId_;
    std::optional<std::string> nameFB_;
    int shieldsFB_ = 0;
    std::optional<std::string> emailFB_;
    Json vsmData_;
    int userVSMId_ = 0;
    std::optional<std::string> nameVSM_;
    int shieldsVSM_ = 0;
    bool emailVsmValido_ = false;
    std::optional<std::string> emailVSM_;
    int tipoLogin_ = 0;
    std::unique_ptr<base::OperationQueue> pictureQueue_;
};
