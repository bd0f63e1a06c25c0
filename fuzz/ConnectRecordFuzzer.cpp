// The linked accounts as the user record's "connect" brings them, and the
// answers of the two profile look-ups (the social network's public profile,
// the maker account's), of any shape: nothing throws or overflows (the
// sanitizers watch); an account counts as linked only with an id; and the
// profile picture's file stays inside its folder whatever the id holds.
#include "fuzz/FuzzSetup.h"
#include "fuzz/QuietManagers.h"
#include "fuzz/RecordFuzzing.h"

#include "Managers/KLConnectManager.h"
#include "platform/base/Paths.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"

namespace {

void checkAccounts(const KLConnectManager& connect)
{
    FUZZ_CHECK(connect.isConnectedToVSM() == (connect.userVSMId() > 0));
    if (connect.isConnectedToFacebook())
        FUZZ_CHECK(connect.userFacebookId() && !connect.userFacebookId()->empty());
    FUZZ_CHECK(connect.picturePath().parent_path() == base::cachesDirectory() / KLConnectManager::kPictureFolder);
}

void readConnect(const Json& value)
{
    KLConnectManager& connect = KLConnectManager::sharedManager();
    connect.initWithDictionary(value);
    checkAccounts(connect);
    connect.setFacabookData(value);
    connect.setVsmData(value);
    checkAccounts(connect);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No game server and no maker site: the look-ups ask nobody.
    static fuzz::ManagersLoopWithData setup;
    fuzz::readDocumentAndChildren(data, size, readConnect);

    // The input as a look-up's answer.
    KLConnectManager& connect = KLConnectManager::sharedManager();
    const Json profile = KLConnectManager::lookUpAnswer(fuzz::asText(data, size));
    FUZZ_CHECK(profile.is_null() || profile.is_object());
    if (profile.is_object()) {
        connect.facebookProfileReceived(profile);
        connect.vsmProfileReceived(profile);
        checkAccounts(connect);
    }
    base::SharedRegistry::reset<KLConnectManager>();
    base::SharedRegistry::reset<base::UserDefaults>();
    return 0;
}
