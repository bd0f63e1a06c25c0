/*
 * Checks the local social network kit, whose stored setting decides how a login, a profile request
 * and a post come out. Answers come through callbacks on a later turn of the main loop, so the
 * fixture's helpers start a request, turn the loop until the callback has filled an optional, and
 * hand that back. The setting is stored through the class and not through the kit object, so a
 * test stores it before the request it is to steer. The kit's recorder shows which calls were
 * made, in what order and with what arguments.
 */
#include "platform/services/LocalSocialNetworkKit.h"

#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using services::LocalSocialNetworkKit;
using Session = LocalSocialNetworkKit::Session;

class LocalSocialNetworkKitTest : public MainLoopTest {
protected:
    // Declared before the kit, so it is set up first and torn down after the kit is gone.
    TempDataDir data;
    LocalSocialNetworkKit kit;

    // Opens a session and runs the loop until the completion came.
    std::optional<bool> openSession()
    {
        // Empty means no answer yet, which a plain bool could not tell from a refused login. The
        // callback writes here by reference, so the loop has to turn before this returns.
        std::optional<bool> opened;
        kit.openSession({"email"}, [&](bool result) { opened = result; });
        EXPECT_FALSE(opened.has_value()) << "the dialog answers on a later turn";
        runUntil([&] { return opened.has_value(); });
        return opened;
    }

    struct Profile {
        bool ok = false;
        Json profile;
    };
    std::optional<Profile> requestProfile()
    {
        // Holds the flag and the JSON together, so a refusal (ok false) stays distinct from no
        // answer at all.
        std::optional<Profile> answer;
        kit.requestOwnProfile([&](bool ok, const Json& profile) { answer = Profile{ok, profile}; });
        runUntil([&] { return answer.has_value(); });
        return answer;
    }
};

struct SessionCase {
    const char* name;
    Session session;
    bool opens;
    bool profileAfterOpening; // with the setting switched to this after a good login
};

class LocalSocialNetworkKitSessions : public LocalSocialNetworkKitTest,
                                      public ::testing::WithParamInterface<SessionCase> {};

TEST_P(LocalSocialNetworkKitSessions, TheSettingDecidesTheLoginAndTheProfile)
{
    const SessionCase& c = GetParam();
    LocalSocialNetworkKit::storeSetting(c.session);
    EXPECT_EQ(openSession(), c.opens);
    EXPECT_EQ(kit.isSessionOpen(), c.opens);
    EXPECT_EQ(kit.accessToken(), c.opens ? LocalSocialNetworkKit::kDefaultAccessToken : "");

    // A profile needs a session: open one, then let the setting speak.
    LocalSocialNetworkKit::storeSetting(Session::SignedIn);
    // Cancelled and Failing open no session themselves, so a good login comes first. The setting
    // is then switched under the open session: Cancelled still yields the profile, while Failing
    // refuses it.
    ASSERT_EQ(openSession(), true);
    LocalSocialNetworkKit::storeSetting(c.session);
    auto answer = requestProfile();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ok, c.profileAfterOpening);
    // A refused request hands over a JSON null, not an empty object.
    EXPECT_EQ(answer->profile, c.profileAfterOpening ? LocalSocialNetworkKit::defaultProfile() : Json(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Settings, LocalSocialNetworkKitSessions,
                         ::testing::Values(SessionCase{"signedIn", Session::SignedIn, true, true},
                                           SessionCase{"cancelled", Session::Cancelled, false, true},
                                           SessionCase{"failing", Session::Failing, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalSocialNetworkKitTest, ProfileAndTokenComeFromTheSetting)
{
    const Json profile{{"id", "42"}, {"name", "Ana"}};
    LocalSocialNetworkKit::storeSetting(Session::SignedIn, profile, "token-42");
    ASSERT_EQ(openSession(), true);
    EXPECT_EQ(kit.accessToken(), "token-42");
    auto answer = requestProfile();
    ASSERT_TRUE(answer && answer->ok);
    EXPECT_EQ(answer->profile, profile);
}

TEST_F(LocalSocialNetworkKitTest, WithoutASessionNoProfileAndClosingForgetsTheToken)
{
    // Without a session the request is still answered, with ok false; a caller is not left
    // waiting.
    auto before = requestProfile();
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->ok);

    // No setting is stored in this test, so this also shows that a login succeeds by default.
    ASSERT_EQ(openSession(), true);
    kit.closeSession();
    EXPECT_FALSE(kit.isSessionOpen());
    EXPECT_EQ(kit.accessToken(), "");
    auto after = requestProfile();
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->ok);
}

TEST_F(LocalSocialNetworkKitTest, RecordsWhatItWasAsked)
{
    // A null completion is accepted here. The three calls are recorded as they are made, without a
    // turn of the loop.
    kit.openSession({"email", "user_birthday"}, nullptr);
    kit.closeSession();
    kit.handleDidBecomeActive();
    const auto calls = kit.recorder().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "openSession");
    EXPECT_EQ(calls[0].arguments["readPermissions"], Json({"email", "user_birthday"}));
    EXPECT_EQ(calls[1].name, "closeSession");
    EXPECT_EQ(calls[2].name, "handleDidBecomeActive");
}

TEST_F(LocalSocialNetworkKitTest, APostIsRecordedInOrderAndFailsOnlyWhileTheNetworkFails)
{
    struct Outcome {
        std::optional<std::string> error;
        Json result;
    };
    // Sends one post and waits for its outcome, so the same request can be compared under two
    // settings.
    auto post = [&] {
        std::optional<Outcome> outcome;
        kit.startGraphRequest("POST", "feed", {{"link", "L"}, {"app_id", "A"}},
                              [&](const std::optional<std::string>& error, const Json& result) {
                                  outcome = Outcome{error, result};
                              });
        EXPECT_FALSE(outcome.has_value()) << "the network answers on a later turn";
        runUntil([&] { return outcome.has_value(); });
        return outcome;
    };
    // No session was opened before this, so a post does not depend on one.
    auto posted = post();
    ASSERT_TRUE(posted);
    EXPECT_FALSE(posted->error);
    const auto call = kit.recorder().callsNamed("startGraphRequest").at(0);
    EXPECT_EQ(call.arguments["method"], "POST");
    EXPECT_EQ(call.arguments["graphPath"], "feed");
    // Recorded as an array of pairs: "link" stays ahead of "app_id", where an object sorted by key
    // would swap them.
    EXPECT_EQ(call.arguments["parameters"], Json::parse(R"([["link","L"],["app_id","A"]])")) << "order kept";

    LocalSocialNetworkKit::storeSetting(Session::Failing);
    auto refused = post();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->error);
}

TEST_F(LocalSocialNetworkKitTest, TheWebDialogReportsStatesAndLaterChangesToTheSameHandler)
{
    using State = services::SocialNetworkKit::SessionState;
    std::vector<State> states;
    // This form takes a handler for session states in place of a yes or no, and the handler stays
    // in use after the login.
    kit.openSession({"email"}, services::SocialNetworkKit::LoginBehavior::WebDialog,
                    [&](State state) { states.push_back(state); });
    runUntil([&] { return !states.empty(); });
    EXPECT_EQ(kit.recorder().callsNamed("openSession").at(0).arguments["loginBehavior"], "webDialog");
    ASSERT_EQ(states, std::vector<State>{State::Open});

    // Both reports go to the handler given at opening. With the Open already there, the loop turns
    // until 1 + 2 = 3 states have come.
    kit.reportSessionState(State::OpenTokenExtended);
    kit.reportSessionState(State::Closed);
    runUntil([&] { return states.size() == 3; });
    EXPECT_EQ(states, (std::vector<State>{State::Open, State::OpenTokenExtended, State::Closed}));
    EXPECT_FALSE(kit.isSessionOpen()) << "a closing forgets the token";

    // Closed by the application, the session's handler hears nothing more.
    LocalSocialNetworkKit::storeSetting(Session::Cancelled);
    // Appends to the same vector, so the failed login is its fourth state.
    kit.openSession({"email"}, services::SocialNetworkKit::LoginBehavior::WebDialog,
                    [&](State state) { states.push_back(state); });
    runUntil([&] { return states.size() == 4; });
    EXPECT_EQ(states.back(), State::ClosedLoginFailed);
    kit.closeSession();
    kit.reportSessionState(State::Open);
    // Nothing can be waited for when nothing should come, so a few turns give a late report the
    // chance to show itself.
    for (int i = 0; i < 3; ++i)
        advance(0);
    EXPECT_EQ(states.size(), 4u);
}

} // namespace
