/*
 * Checks how publications brought by server answers are kept and later posted to the social
 * network. storeLastResponseInfo() keeps one publication per type, and shareInFacebookWithType()
 * picks one by its type, posts its parameters through the installed kit and shows the outcome. The
 * local kit records the requests, while the recording screens and policy collect messages, link
 * offers and spinner changes. The kit answers through the main loop, so a test has to call
 * settle() before it looks at an outcome.
 */
#include "Managers/KLFacebookManager.h"

#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/services/SocialNetworkKit.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingManagerScreens.h"
#include "tests/support/RecordingManagerStatusPolicy.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using services::LocalSocialNetworkKit;
using Parameters = KLFacebookPublication::Parameters;

class KLFacebookManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        resetSharedObjects();
        // Installed after the reset, and kept as a member so that the tests can read its recorder.
        // Each test gets a new kit and so starts with no recorded calls.
        base::Installed<services::SocialNetworkKit>::replace(kit);
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setFacebook_app_id(std::string("app-7"));
        config.setFacebook_app_link(std::string("https://game.example/app"));
        config.setCDNBaseURL(std::string("https://cdn.example/img/"));
        // The two texts differ so that a success cannot be mistaken for a failure in the messages
        // shown.
        I18nManager::sharedManager().textsDownloaded(
            {{"publicaciones", {{"publica_ok", "Posted"}, {"publica_ko", "Not posted"}}}}, Json::array());
        screens = RecordingManagerScreens::install();
        policy = RecordingManagerStatusPolicy::install();
    }

    void TearDown() override
    {
        resetSharedObjects();
        MainLoopTest::TearDown();
    }

    static KLFacebookManager& manager() { return KLFacebookManager::sharedManager(); }
    // The name is given with the id, so linking starts no name look-up.
    static void linkSocialNetwork() { KLConnectManager::sharedManager().setFacabookData({{"id_fb", "555"}, {"name", "Ana"}}); }

    // Keeps the order of storage, which the tests rely on: the publication stored last comes last.
    std::vector<int> storedTypes() const
    {
        std::vector<int> types;
        for (const auto& publication : manager().arrayPublications())
            types.push_back(publication.type());
        return types;
    }

    // Lets the kit's completions run.
    void settle()
    {
        // One pass may run a completion that queues more work for the loop; the further passes let
        // that run too. The time does not move.
        for (int i = 0; i < 3; ++i)
            advance(0);
    }

    std::vector<services::RecordedCall> posts() const { return kit->recorder().callsNamed("startGraphRequest"); }

    TempDataDir data;
    std::shared_ptr<LocalSocialNetworkKit> kit = std::make_shared<LocalSocialNetworkKit>();
    std::shared_ptr<RecordingManagerScreens> screens;
    std::shared_ptr<RecordingManagerStatusPolicy> policy;

    // The messages shown, as "<type>:<text>".
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const auto& [type, text] : screens->messages)
            texts.push_back(std::to_string(type) + ":" + text);
        return texts;
    }
    // std::count compares whole entries, so "spinner-off" is not counted as a "spinner".
    long spinnersDrawn() const { return std::count(policy->calls.begin(), policy->calls.end(), "spinner"); }
    long spinnersHidden() const { return std::count(policy->calls.begin(), policy->calls.end(), "spinner-off"); }
    long linksOffered() const { return std::count(screens->calls.begin(), screens->calls.end(), "offer-link"); }
};

struct StoreCase {
    const char* name;
    std::vector<Json> entries; // handed one by one, as the status policy does
    std::vector<int> types;    // stored afterwards, in order
    std::string lastMessage;   // the message of the last stored one
};

TEST_F(KLFacebookManagerTest, OnePublicationPerTypeTheLatestLast)
{
    // In the second case the list goes from 3 to 3, 4 and then to 4, 3: a repeated type loses its
    // old entry and the new one goes to the end, not into the old place. Entries that are not
    // records are dropped without disturbing those already stored.
    const std::vector<StoreCase> cases = {
        {"two of type 3 in one answer", {{{"tipo", 3}, {"mensaje", "first"}}, {{"tipo", 3}, {"mensaje", "second"}}}, {3}, "second"},
        {"3, 4, then 3 again",
         {{{"tipo", 3}, {"mensaje", "old"}}, {{"tipo", 4}, {"mensaje", "match"}}, {{"tipo", 3}, {"mensaje", "new"}}},
         {4, 3},
         "new"},
        {"no tipo reads as type 0", {{{"mensaje", "untyped"}}}, {0}, "untyped"},
        {"tipo as a text", {{{"tipo", "4"}, {"mensaje", "text type"}}}, {4}, "text type"},
        {"entries that are not records", {Json("publish"), Json(7), Json(nullptr), Json::array({1})}, {}, ""},
        {"a record among bad ones", {Json("x"), {{"tipo", 3}, {"mensaje", "kept"}}, Json(3)}, {3}, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by the cases of this loop, so each has to start from an empty
        // list.
        manager().removeAllPublications();
        for (const auto& entry : c.entries)
            manager().storeLastResponseInfo(entry);
        EXPECT_EQ(storedTypes(), c.types);
        // Calling back() on an empty vector is undefined, and the case with only bad entries
        // leaves nothing stored.
        if (!c.types.empty()) {
            EXPECT_EQ(manager().arrayPublications().back().message(), c.lastMessage);
        }
        for (int type : c.types)
            EXPECT_TRUE(manager().checkPublicationExistsWithType(type));
    }
    EXPECT_FALSE(manager().checkPublicationExistsWithType(5));
}

struct ParametersCase {
    const char* name;
    Json entry;
    std::optional<std::string> cdnBase;
    Parameters expected;
};

TEST_F(KLFacebookManagerTest, ParametersGoInOrderAndOnlyWhenPresent)
{
    const Parameters configured = {{"app_id", "app-7"}, {"link", "https://game.example/app"}};
    // Appends the expected extras to the two configured parameters, as app_id and link always lead
    // the expected lists.
    auto with = [&](Parameters more) {
        Parameters all = configured;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The order is that of the code, not of the entry: "imagen" comes before "titulo" in the first
    // case, yet name precedes picture. The picture is the base address followed by the file name,
    // and without a base it is left out rather than sent as a bare name.
    const std::vector<ParametersCase> cases = {
        {"every field",
         {{"tipo", 3}, {"imagen", "lvl_up.png"}, {"mensaje", "m"}, {"titulo", "t"}, {"concepto", "c"}, {"descripcion", "d"}},
         "https://cdn.example/img/",
         with({{"name", "t"}, {"picture", "https://cdn.example/img/lvl_up.png"}, {"caption", "c"}, {"message", "m"},
               {"description", "d"}})},
        {"nothing but the type", {{"tipo", 3}}, "https://cdn.example/img/", configured},
        {"nulls are no values", {{"tipo", 3}, {"titulo", nullptr}, {"imagen", nullptr}}, "https://cdn.example/img/", configured},
        {"numbers become their text", {{"titulo", 12}, {"mensaje", 7}}, "https://cdn.example/img/",
         with({{"name", "12"}, {"message", "7"}})},
        {"picture needs the content network", {{"imagen", "a.png"}, {"titulo", "t"}}, std::nullopt, with({{"name", "t"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, because a nullopt left by one would take the picture away from the
        // next.
        AppConfigManager::sharedManager().setCDNBaseURL(c.cdnBase);
        EXPECT_EQ(KLFacebookPublication::initWithDictionary(c.entry).getPublicationParamethers(), c.expected);
    }
}

TEST_F(KLFacebookManagerTest, ASharePostsTheFeedUnderTheSpinnerAndTellsTheOutcome)
{
    linkSocialNetwork();
    manager().storeLastResponseInfo({{"tipo", 3}, {"titulo", "Level 4!"}, {"imagen", "lvl.png"}});

    manager().shareInFacebookWithType(3);
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0].arguments["method"], "POST");
    EXPECT_EQ(posts()[0].arguments["graphPath"], "feed");
    // Compared as an array of pairs, since the order counts and a JSON object would not express
    // it.
    EXPECT_EQ(posts()[0].arguments["parameters"],
              Json::parse(R"([["app_id","app-7"],["link","https://game.example/app"],["name","Level 4!"],)"
                          R"(["picture","https://cdn.example/img/lvl.png"]])"));
    EXPECT_EQ(spinnersDrawn(), 1);
    EXPECT_TRUE(shown().empty()) << "the network answers later";
    settle();
    // Success is shown with message type 99 and the refusal further down with type 1. The spinner
    // is hidden only once the kit has answered.
    EXPECT_EQ(shown(), std::vector<std::string>{"99:Posted"});
    EXPECT_EQ(spinnersHidden(), 1);

    // It stays: the same type posts again; a refused post says so.
    LocalSocialNetworkKit::storeSetting(LocalSocialNetworkKit::Session::Failing);
    manager().shareInFacebookWithType(3);
    settle();
    EXPECT_EQ(posts().size(), 2u);
    // The same parameters go out again, so sharing does not use up the stored publication, even
    // when the post is refused.
    EXPECT_EQ(posts()[1].arguments["parameters"], posts()[0].arguments["parameters"]);
    EXPECT_EQ(shown(), (std::vector<std::string>{"99:Posted", "1:Not posted"}));
    EXPECT_EQ(spinnersDrawn(), 2);
    EXPECT_EQ(spinnersHidden(), 2);
    EXPECT_TRUE(manager().checkPublicationExistsWithType(3));
}

// Without a linked account nothing is posted and the link is offered
// instead; with one, a type no answer brought posts nothing and says nothing.
TEST_F(KLFacebookManagerTest, NothingIsPostedWithoutThatTypeOrWithoutALinkedAccountWhichIsOffered)
{
    manager().storeLastResponseInfo({{"tipo", 3}, {"titulo", "Level 4!"}});
    // Type 3 is stored, so the missing link alone stops this share and leads to the offer.
    manager().shareInFacebookWithType(3); // not linked
    EXPECT_EQ(linksOffered(), 1);
    linkSocialNetwork();
    manager().shareInFacebookWithType(4); // only type 3 stored
    settle();
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(spinnersDrawn(), 0);
    // Still one: the second share, of a type not stored, ends silently and offers nothing, because
    // the account is linked by then.
    EXPECT_EQ(linksOffered(), 1);
}

// Without the application's link the network would take no post: the user
// hears it failed and the spinner goes, rather than a post that never ends.
TEST_F(KLFacebookManagerTest, WithoutTheApplicationLinkTheShareFailsCleanly)
{
    linkSocialNetwork();
    // Only the application's link is removed; the account is linked and the type is stored, so
    // nothing else can make this share fail.
    AppConfigManager::sharedManager().setFacebook_app_link(std::nullopt);
    manager().storeLastResponseInfo({{"tipo", 4}, {"titulo", "3-1"}});
    manager().shareInFacebookWithType(4);
    settle();
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(shown(), std::vector<std::string>{"1:Not posted"});
    // The spinner is drawn even though no request goes out, so the failing path has to hide it
    // itself.
    EXPECT_EQ(spinnersDrawn(), 1);
    EXPECT_EQ(spinnersHidden(), 1);
}

TEST_F(KLFacebookManagerTest, APublicationLastsUntilAnAnswerBringsAnotherOfItsTypeALogoutKeepsIt)
{
    linkSocialNetwork();
    manager().storeLastResponseInfo({{"tipo", 3}, {"titulo", "Marta reached level 9"}});
    manager().storeLastResponseInfo({{"tipo", 4}, {"titulo", "Marta won 3-0"}});

    // Stands for the logout. Both publications must still be there, as they belong to the
    // manager's list and not to the user's data.
    UserManager::sharedManager().cleanUserData();
    ASSERT_EQ(manager().arrayPublications().size(), 2u);

    manager().storeLastResponseInfo({{"tipo", 3}, {"titulo", "Marta reached level 10"}});
    // Linked again because sharing needs a linked account, and the clean-up above may have ended
    // the first link.
    linkSocialNetwork();
    manager().shareInFacebookWithType(3);
    settle();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(manager().arrayPublications().size(), 2u);
    // The new type 3 entry replaced the old one and moved behind type 4, so the count stays at 2
    // and the last title is the new one.
    EXPECT_EQ(manager().arrayPublications().back().title(), "Marta reached level 10");
}

} // namespace
