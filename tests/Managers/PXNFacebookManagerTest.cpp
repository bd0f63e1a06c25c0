/*
 * Drives the shared network login manager against a local kit that records the calls it receives
 * and answers with a preset session outcome. Tests choose that outcome with storeSetting, start a
 * login, then pump the main loop with settle() before reading results, because answers arrive
 * through callbacks. Results are read from several places that must agree: the manager's own
 * state, the kit's session, the user token held by UserManager, the picture cache and the cookie
 * store. The account set by link() decides whether handleLogin accepts the profile coming from the
 * dialog.
 */
#include "Managers/PXNFacebookManager.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/UserDefaults.h"
#include "platform/net/CookieStore.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using services::LocalSocialNetworkKit;
using Session = LocalSocialNetworkKit::Session;
using State = services::SocialNetworkKit::SessionState;

constexpr double kDay = 24 * 3600;
const char* const kLinkedId = "100000000000777"; // the kit stand-in's default profile

class PXNFacebookManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because advance() below belongs to its clock. The kit is
        // installed before a test body first asks for the manager, so no login can reach another
        // kit.
        MainLoopTest::SetUp();
        base::Installed<services::SocialNetworkKit>::replace(kit);
        advance(400 * kDay); // a clock well past its start, so dates go back
    }

    static PXNFacebookManager& manager() { return PXNFacebookManager::sharedManager(); }
    // Sets the account that handleLogin compares with the dialog's profile; tests that call
    // login() directly can leave it unset.
    static void link(const std::string& id) { KLConnectManager::sharedManager().setFacabookData({{"id_fb", id}, {"name", "Ana"}}); }

    // Lets the kit's answers run.
    void settle()
    {
        // Repeated passes also deliver work queued by an earlier callback. Zero seconds are added,
        // so dates compared in a test do not shift.
        for (int i = 0; i < 5; ++i)
            advance(0);
    }

    // An empty result means the callback did not run within settle(), so comparing with true or
    // false also fails on a missing answer.
    std::optional<bool> handleLogin()
    {
        std::optional<bool> answer;
        manager().handleLogin([&](bool ok) { answer = ok; });
        settle();
        return answer;
    }

    struct Details {
        bool ok = false;
        std::optional<std::string> token;
        Json profile;
    };
    // The outer optional tells "no answer" from an answer with ok false, which still carries an
    // empty token and a null profile.
    std::optional<Details> fetchUserDetails()
    {
        std::optional<Details> answer;
        manager().fetchUserDetails([&](bool ok, const std::optional<std::string>& token, const Json& profile) {
            answer = Details{ok, token, profile};
        });
        settle();
        return answer;
    }

    // The count runs over the kit's whole life. Compare it with an earlier reading, or with 1 when
    // the test has opened a single dialog.
    std::size_t dialogs() const { return kit->recorder().countOf("openSession"); }

    // The format, locale and time zone must match those the manager writes with, since the test
    // below compares the stored texts for equality.
    static std::string dateText(double seconds)
    {
        return base::format::formatDate(seconds, PXNFacebookManager::kCleanDateFormat, "en_US",
                                        base::format::systemTimeZone());
    }

    TempDataDir data;
    // Created with the fixture, so a new test starts with an empty call record.
    std::shared_ptr<LocalSocialNetworkKit> kit = std::make_shared<LocalSocialNetworkKit>();
};

// Cleaning and date renewal are separate expectations: on first use the date is written although
// nothing is removed, which starts the week.
struct CleaningCase {
    const char* name;
    std::optional<double> daysAgo; // the stored date; none: never cleaned
    bool cleaned;
    bool dateRenewed;
};

TEST_F(PXNFacebookManagerTest, TheNetworksPicturesAreCleanedOnceAWeek)
{
    // The limit lies at exactly seven days: 6 + 23/24 is about 6.96 days and keeps the pictures,
    // while 7.0 removes them.
    const std::vector<CleaningCase> cases = {
        {"first use", std::nullopt, false, true},
        {"six days", 6.0, false, false},
        {"six days and 23 hours", 6.0 + 23.0 / 24, false, false},
        {"seven days", 7.0, true, true},
        {"a month", 30.0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cleaning check runs when the manager is first created, so a row needs new shared
        // objects. Without the reset, later rows would meet the manager of the first one and check
        // nothing.
        resetSharedObjects();
        base::Installed<services::SocialNetworkKit>::replace(kit);
        auto& defaults = base::UserDefaults::standard();
        // Kept to prove that an unexpired date is left untouched. It is empty for the first-use
        // row, which expects a renewed date and so never compares with it.
        const std::string stored = c.daysAgo ? dateText(base::now() - *c.daysAgo * kDay) : std::string();
        if (c.daysAgo)
            defaults.set(PXNFacebookManager::kCleanDateKey, stored);
        else
            defaults.removeObjectForKey(PXNFacebookManager::kCleanDateKey);
        auto images = VSMImageManager::sharedManager();
        // The two pictures differ in address and in the last argument; only the one saved with
        // "facebook1" may disappear.
        ASSERT_TRUE(images->saveImageDataInCache("picture-bytes", "http://graph/1/picture", std::string("facebook1")));
        ASSERT_TRUE(images->saveImageDataInCache("crest-bytes", "http://cdn/crest.png", std::string("club")));

        // Fetching the manager is the whole action under test; no explicit cleaning call follows.
        manager(); // first use
        EXPECT_EQ(images->dicCache().contains("http://graph/1/picture"), !c.cleaned);
        EXPECT_TRUE(images->dicCache().contains("http://cdn/crest.png")) << "only the network's pictures";
        const auto now = defaults.stringForKey(PXNFacebookManager::kCleanDateKey);
        ASSERT_TRUE(now);
        EXPECT_EQ(*now, c.dateRenewed ? dateText(base::now()) : stored);
        images->cleanCache();
    }
}

TEST_F(PXNFacebookManagerTest, LoginAsksThroughTheWebDialogWithTheReadPermissions)
{
    // A list rather than a single value, because the login callback stays registered and can be
    // called again when the session closes.
    std::vector<bool> answers;
    manager().login([&](bool ok) { answers.push_back(ok); });
    settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(manager().isLogged());
    // at(0) throws when no dialog was opened, which fails the test before the arguments are read.
    const auto dialog = kit->recorder().callsNamed("openSession").at(0);
    EXPECT_EQ(dialog.arguments["readPermissions"], Json({"email", "user_birthday", "user_location"}));
    EXPECT_EQ(dialog.arguments["loginBehavior"], "webDialog");

    // The kit renewing the token later changes nothing; a later closing logs
    // out and tells the login NO.
    kit->reportSessionState(State::OpenTokenExtended);
    settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    kit->reportSessionState(State::Closed);
    settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(manager().isLogged());
    EXPECT_TRUE(manager().session()) << "a fresh session waits for the next login";
}

// A second login while a session is open still hears its answer, so a
// connect tap is never left without one.
TEST_F(PXNFacebookManagerTest, ALoginWhileLoggedInStillAnswers)
{
    // A null callback is accepted; the session opens all the same.
    manager().login(nullptr);
    settle();
    ASSERT_TRUE(manager().isLogged());
    std::optional<bool> again;
    manager().login([&](bool ok) { again = ok; });
    settle();
    EXPECT_EQ(again, true);
}

// Both outcomes must end alike: answer false, kit session closed, and a session object different
// from the one in place before the attempt.
TEST_F(PXNFacebookManagerTest, AFailedOrCancelledLoginStartsOverFromAFreshSession)
{
    for (Session setting : {Session::Cancelled, Session::Failing}) {
        LocalSocialNetworkKit::storeSetting(setting);
        const auto before = manager().createNewSession();
        std::optional<bool> answer;
        manager().login([&](bool ok) { answer = ok; });
        settle();
        EXPECT_EQ(answer, false);
        EXPECT_FALSE(manager().isLogged());
        EXPECT_FALSE(kit->isSessionOpen());
        ASSERT_TRUE(manager().session());
        EXPECT_NE(manager().session(), before);
    }
}

// The preset has no profile of its own, so the kit's default one is used, whose id equals the
// linked id. The dialog count is taken after the login, so handleLogin and fetchUserDetails must
// both add nothing to it.
TEST_F(PXNFacebookManagerTest, WhileLoggedInNoDialogAppearsAndTheDetailsCarryTheSessionsToken)
{
    link(kLinkedId);
    LocalSocialNetworkKit::storeSetting(Session::SignedIn, nullptr, "token-9");
    manager().login(nullptr);
    settle();
    const std::size_t opened = dialogs();

    EXPECT_EQ(handleLogin(), true);
    auto details = fetchUserDetails();
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->ok);
    EXPECT_EQ(details->token, "token-9");
    EXPECT_EQ(details->profile.value("id", ""), kLinkedId);
    EXPECT_EQ(dialogs(), opened) << "no dialog while logged in";
}

// No login precedes handleLogin here, so it has to open the one dialog itself. As the returned id
// matches the linked one, the token is passed on to UserManager.
TEST_F(PXNFacebookManagerTest, ARenewedLoginOfTheLinkedAccountKeepsItsToken)
{
    link(kLinkedId);
    LocalSocialNetworkKit::storeSetting(Session::SignedIn, nullptr, "token-10");
    EXPECT_EQ(handleLogin(), true);
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_TRUE(manager().isLogged());
    EXPECT_EQ(UserManager::sharedManager().userAccesstoken(), "token-10");
}

TEST_F(PXNFacebookManagerTest, AnotherAccountInTheDialogEndsLoggedOutWithNo)
{
    link(kLinkedId);
    // The kit signs in successfully, but id "999" differs from the linked id. The manager must
    // therefore close the opened session itself and turn the success into a false answer.
    LocalSocialNetworkKit::storeSetting(Session::SignedIn, {{"id", "999"}, {"name", "Someone else"}});
    EXPECT_EQ(handleLogin(), false);
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_FALSE(manager().isLogged());
    EXPECT_FALSE(kit->isSessionOpen());
    EXPECT_EQ(UserManager::sharedManager().userAccesstoken(), std::nullopt);

    // After the refusal a details request is still answered, with ok false, instead of leaving its
    // caller waiting.
    auto details = fetchUserDetails();
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->ok);
    EXPECT_EQ(details->token, std::nullopt);
    EXPECT_TRUE(details->profile.is_null());
}

TEST_F(PXNFacebookManagerTest, LogoutClosesTheSessionAndSweepsTheNetworksCookies)
{
    auto& cookies = net::CookieStore::shared();
    // One cookie sits on the bare domain and one on a subdomain, to show that the sweep covers
    // both and leaves the unrelated host alone.
    for (const auto& [name, domain] : {std::pair{"c_user", "facebook.com"}, std::pair{"xs", "m.facebook.com"},
                                        std::pair{"session", "127.0.0.1"}}) {
        net::Cookie cookie;
        cookie.name = name;
        cookie.value = "1";
        cookie.domain = domain;
        cookie.path = "/";
        cookies.setCookie(cookie);
    }
    manager().login(nullptr);
    settle();
    ASSERT_TRUE(manager().isLogged());

    manager().logout();
    // There is no settle() before these checks: logout must take effect before it returns. It also
    // leaves no session, unlike a closing reported by the kit, after which a fresh one is waiting.
    EXPECT_FALSE(manager().isLogged());
    EXPECT_FALSE(kit->isSessionOpen());
    EXPECT_FALSE(manager().session());
    std::vector<std::string> left;
    for (const auto& cookie : cookies.cookies())
        left.push_back(cookie.domain);
    EXPECT_EQ(left, std::vector<std::string>{"127.0.0.1"});
}

TEST_F(PXNFacebookManagerTest, BecomingActiveReachesTheKitOnlyWhileLoggedIn)
{
    manager().handleDidBecomeActive();
    EXPECT_EQ(kit->recorder().countOf("handleDidBecomeActive"), 0u);
    manager().login(nullptr);
    settle();
    manager().handleDidBecomeActive();
    EXPECT_EQ(kit->recorder().countOf("handleDidBecomeActive"), 1u);
}

} // namespace
