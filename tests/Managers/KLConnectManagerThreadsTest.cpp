// The linked-accounts record and its look-ups over loopback: the profile
// look-ups are synchronous on the main thread, the masked picture is written
// on a queue of its own.
#include "Managers/KLConnectManager.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLScrambler.h"
#include "Managers/PXNFacebookManager.h"
#include "Managers/UserAnswerApplier.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PercentEscaping.h"
#include "platform/gfx/Image.h"
#include "platform/net/CookieStore.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingManagerScreens.h"
#include "tests/support/RecordingManagerStatusPolicy.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using standin::Answer;

// Points the configuration at a server on the local machine and records messages and status
// answers instead of showing them, so a test can count both the requests sent and what the user
// would have seen.
class KLConnectManagerThreadsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The reset comes before the addresses, screens and policy are put in place, so that it
        // cannot undo them.
        reset();
        AppConfigManager::sharedManager().setPHPBaseURL(server_.baseUrl());
        // This address also decides which cookies belong to the account service; the cookie test
        // stores one under it.
        AppConfigManager::sharedManager().setURL_VSMAccount(server_.baseUrl() + "cuenta/");
        screens = RecordingManagerScreens::install();
        policy = RecordingManagerStatusPolicy::install();
        // Answers handed back reach the user record as in the program.
        UserAnswerApplier::install();
    }

    void TearDown() override
    {
        // Runs while the server and the temporary directory still exist, as they are members of
        // the fixture, and before the base class takes down the main loop.
        reset();
        MainLoopTest::TearDown();
    }

    static void reset()
    {
        resetSharedObjects();
    }

    static KLConnectManager& connect() { return KLConnectManager::sharedManager(); }
    standin::StandInServer& server() { return server_.server(); }
    // Counts by the start of the path, so "/graph/88/picture" counts while "/ajax/graph_vsm.php",
    // the maker look-up, does not.
    std::size_t graphRequests()
    {
        std::size_t count = 0;
        for (const auto& request : server_.server().requests())
            if (request.path.starts_with("/graph/"))
                ++count;
        return count;
    }

    TempDataDir data;
    TestServer server_;
    std::shared_ptr<RecordingManagerScreens> screens;
    std::shared_ptr<RecordingManagerStatusPolicy> policy;

    // The one-button messages' texts; one of another type than an error's
    // reads "<type>:<text>".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& [type, text] : screens->messages)
            texts.push_back(type == ManagerScreens::kMessageError ? text : std::to_string(type) + ":" + text);
        return texts;
    }
};

TEST_F(KLConnectManagerThreadsTest, RecordFillsTheThreeSlots)
{
    // Key "1" fills the e-mail slot, "2" the Facebook slot and "3" the VSM slot. The ids differ in
    // type on purpose: the Facebook one stays the text "321", the VSM one is the number 44. The
    // shields 5, 7 and 9 show that no slot reads another's.
    connect().initWithDictionary({{"1", {{"email", "a@b.c"}, {"optin", 1}, {"validado", 1}, {"escudos", 5}}},
                                  {"2", {{"id", "321"}, {"escudos", 7}, {"name", "Ana"}}},
                                  {"3", {{"id", 44}, {"validado", 1}, {"escudos", 9}, {"nombre", "Mk"}}}});
    EXPECT_EQ(connect().emailA(), "a@b.c");
    EXPECT_EQ(connect().optIn(), 1);
    EXPECT_TRUE(connect().emailAValido());
    EXPECT_EQ(connect().shieldsA(), 5);
    EXPECT_TRUE(connect().isConnectedToFacebook());
    EXPECT_EQ(connect().userFacebookId(), "321");
    EXPECT_EQ(connect().shieldsFB(), 7);
    EXPECT_EQ(connect().nameFB(), "Ana");
    EXPECT_TRUE(connect().isConnectedToVSM());
    EXPECT_EQ(connect().userVSMId(), 44);
    EXPECT_EQ(connect().nameVSM(), "Mk");
    EXPECT_EQ(connect().shieldsVSM(), 9);
    EXPECT_TRUE(connect().emailVsmValido());
    EXPECT_EQ(server().requestCount(), 0u) << "names known: no look-up";

    // A null record empties the slots instead of keeping the earlier links.
    connect().initWithDictionary(nullptr);
    EXPECT_FALSE(connect().isConnectedToFacebook());
    EXPECT_FALSE(connect().isConnectedToVSM());
    EXPECT_EQ(connect().emailA(), std::nullopt);
}

TEST_F(KLConnectManagerThreadsTest, SocialIdZeroIsNotLinkedAndLooksNothingUp)
{
    // The zero comes as a text and no name is given. With another id the missing name would start
    // a look-up, so the absence of requests shows that the id is tested first.
    connect().setFacabookData({{"id", "0"}, {"escudos", 3}});
    EXPECT_FALSE(connect().isConnectedToFacebook());
    EXPECT_EQ(graphRequests(), 0u);
}

TEST_F(KLConnectManagerThreadsTest, OlderNonEmptyNameIsKept)
{
    connect().setFacabookData({{"id_fb", "1"}, {"name", "First"}});
    // Same id, new name: a name already held wins, and since one is known no request is made
    // either.
    connect().setFacabookData({{"id_fb", "1"}, {"name", "Second"}});
    EXPECT_EQ(connect().nameFB(), "First");
    EXPECT_EQ(graphRequests(), 0u);
}

TEST_F(KLConnectManagerThreadsTest, MissingSocialNameIsLookedUpAndThePictureMaskedOnDisk)
{
    connect().setFacabookData({{"id_fb", "88"}});
    // Holds without running the main loop, because the name look-up finishes inside
    // setFacabookData(); only the picture comes later.
    EXPECT_EQ(connect().nameFB(), "Social Manager 88");
    // The delivery arrives on the main loop, then the file is written apart.
    ASSERT_TRUE(runUntil([&] {
        advance(0);
        // Waiting comes after advance(0), as the file can only be queued once the main loop has
        // delivered the picture. Checking for the file without this wait could see it before it is
        // complete.
        connect().waitUntilPicturesSaved();
        return std::filesystem::exists(connect().picturePath());
    }));
    EXPECT_EQ(connect().picturePath().filename(), "fb88.png");
    auto picture = connect().picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 256) << "128 points at scale 2";
    const auto requests = server().requests();
    // The picture is asked for in points, 128 by 128, although the stored one has 256 pixels a
    // side.
    EXPECT_NE(std::find_if(requests.begin(), requests.end(),
                           [](const auto& r) { return r.path == "/graph/88/picture" && r.query == "width=128&height=128"; }),
              requests.end());
}

// The server's id names the picture's file: one holding slashes or dots
// still names a file inside the picture folder, never one outside it.
TEST_F(KLConnectManagerThreadsTest, AnIdNeverLeadsThePictureOutOfItsFolder)
{
    const auto folder = base::cachesDirectory() / KLConnectManager::kPictureFolder;
    // The ids try a climb through parent folders, a plain separator, the parent folder's own name
    // and an absolute path.
    for (const char* id : {"../../../escaped", "a/b", "..", "/x"}) {
        SCOPED_TRACE(id);
        connect().setFacabookData({{"id_fb", id}, {"name", "Someone"}});
        const auto path = connect().picturePath();
        // Comparing the parent exactly also refuses a subfolder, which "a/b" would otherwise
        // create.
        EXPECT_EQ(path.parent_path(), folder);
        // A picture is really written for each id, so the check covers the file on disk and not
        // only the path that is reported.
        connect().saveImage(gfx::Image::blank(10, 10));
        connect().waitUntilPicturesSaved();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(base::cachesDirectory() / "escaped.png"));
}

TEST_F(KLConnectManagerThreadsTest, MakerIdZeroDeletesTheMakersCookies)
{
    auto& cookies = net::CookieStore::shared();
    // Three cookies: one for the host of the account address, one for the maker's whole domain and
    // one for an unrelated host. Only the last may survive.
    cookies.setCookieFromHeader("s=1", server_.baseUrl() + "cuenta/");
    cookies.setCookieFromHeader("v=2; Domain=vsm.example", "http://www.vsm.example/");
    cookies.setCookieFromHeader("o=3", "http://other.example/");
    // Both spellings of the id are zero, which means not linked even though a nick is given.
    connect().setVsmData({{"id_vsm", 0}, {"id", 0}, {"nick", "x"}});
    EXPECT_FALSE(connect().isConnectedToVSM());
    const auto left = cookies.cookies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "o");
}

TEST_F(KLConnectManagerThreadsTest, UnknownMakerNameIsOneEscapedLookUp)
{
    server().enqueue("graph_vsm", Answer::json({{"nick", "Maker"}, {"validado", 1}, {"email", "m@k.er"}}));
    connect().setVsmData({{"id_vsm", 1234}, {"escudos", 2}});
    // The id came without a name, so setVsmData() asks for it and returns with the answer applied;
    // exactly one request may have gone out.
    ASSERT_EQ(server().requestsFor("graph_vsm").size(), 1u);
    const auto request = server().requestsFor("graph_vsm").front();
    EXPECT_EQ(request.path, "/ajax/graph_vsm.php");
    // The expected value is computed with the same scrambler and key the manager uses, so the test
    // does not depend on a fixed scrambled text.
    const std::string scrambled = *KLScrambler::encriptaTexto("1234", KLScrambler::kBuiltInKey);
    // The raw query shows that the scrambled id was escaped, and the decoded field below shows
    // that the server gets it back unchanged. Without escaping, a character with a meaning in
    // queries would alter the id.
    EXPECT_EQ(request.query, "id_vsm=" + base::percentEscape(scrambled));
    EXPECT_EQ(request.field("id_vsm"), scrambled);
    EXPECT_EQ(connect().nameVSM(), "Maker");
    EXPECT_TRUE(connect().emailVsmValido());
    EXPECT_EQ(connect().emailVSM(), "m@k.er");
}

// One way in which the maker look-up can fail. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct BadLookUp {
    const char* name;
    Answer answer;
    // The answer never comes while the look-up waits: it gives up.
    bool heldBack = false;
};

// Joins the fixture with the parameter interface, which TEST_P needs to hand each case to
// GetParam().
class BadLookUps : public KLConnectManagerThreadsTest, public ::testing::WithParamInterface<BadLookUp> {};

TEST_P(BadLookUps, LeaveTheFieldsAsTheyWere)
{
    // Held back rather than late, and a look-up that waits long enough to
    // have sent its request however busy the machine: the answer cannot win
    // the race with the time limit.
    std::optional<standin::AnswerHold> hold;
    if (GetParam().heldBack) {
        // Kept in the optional declared outside this block, so the hold lasts until the test ends
        // and not just until the brace below.
        hold = server().holdAnswers();
        KLConnectManager::setLookupTimeout(1.0);
    }
    server().enqueue("graph_vsm", GetParam().answer);
    // Comes with the validated flag but without a name, which starts the look-up. The flag and the
    // id must outlive the failure, while the name and e-mail stay absent.
    connect().setVsmData({{"id_vsm", 5}, {"validado", 1}});
    // The server may note the request after the manager has already given up, so the test waits
    // for it before counting. A count of one also rules out a second try.
    EXPECT_TRUE(runUntil([&] { return !server().requestsFor("graph_vsm").empty(); }));
    EXPECT_EQ(server().requestsFor("graph_vsm").size(), 1u);
    EXPECT_EQ(connect().nameVSM(), std::nullopt);
    EXPECT_TRUE(connect().emailVsmValido());
    EXPECT_EQ(connect().emailVSM(), std::nullopt);
    EXPECT_EQ(connect().userVSMId(), 5);
}

// The held-back answer is valid on purpose: if it were read after all, the name would be "late".
// The others fail one stage at a time: a good status with a body that is not JSON, JSON that is
// not an object, an error status, and no answer at all.
const BadLookUp kBadLookUps[] = {
    {"timesOut", Answer::json({{"nick", "late"}}), true},
    {"garbage", Answer::html(200, "<html>not json</html>")},
    {"notAnObject", Answer::json(Json::array({1, 2}))},
    {"serverError", Answer::html(500, "<h1>boom</h1>")},
    {"dropped", Answer::dropConnection()},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadLookUps, ::testing::ValuesIn(kBadLookUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KLConnectManagerThreadsTest, RefusedLinkClearsThatSlotAfterThePolicy)
{
    connect().setVsmData({{"id_vsm", 3}, {"nick", "mk"}});
    connect().setFacabookData({{"id_fb", "9"}, {"name", "F"}});
    int refreshed = 0;
    auto subscription = base::NotificationCenter::defaultCenter().observe(
        kKLConnectManagerDidRefresh, [&](const base::Notification&) { ++refreshed; });

    // No link is under way here; an answer with status 0 refreshes the listeners.
    connect().changeHasBeenMade({{"status", 0}});
    EXPECT_EQ(refreshed, 1);

    // Starts a link of type 2, the Facebook slot. The manager remembers the type, and that is how
    // the refusal below knows which slot to clear.
    connect().connectAccountWithData({{"id", "9"}}, 2);
    EXPECT_EQ(connect().tipoLogin(), 2);
    connect().changeHasBeenMade({{"status", 4}, {"mensaje", "Already linked"}});
    EXPECT_EQ(policy->answers.size(), 2u) << "the policy sees every answer";
    EXPECT_FALSE(connect().isConnectedToFacebook());
    EXPECT_TRUE(connect().isConnectedToVSM()) << "only the slot of the link";
    // The remembered type goes back to 0, so a later answer is not taken for the outcome of this
    // link.
    EXPECT_EQ(connect().tipoLogin(), 0);
    EXPECT_EQ(refreshed, 1);
}

// A linking answer goes without default handling: the manager has its user
// record applied once, before the policy shows it, whatever the status.
TEST_F(KLConnectManagerThreadsTest, ALinkingAnswersUserRecordIsAppliedOnceBeforeThePolicyShowsIt)
{
    AppConfigManager::sharedManager().setIsLoaded(true);
    UserManager& user = UserManager::sharedManager();
    for (const int status : {0, 4}) {
        SCOPED_TRACE(status);
        // Set before the observer is attached, so it is not counted, and different from the 90 the
        // answer brings.
        user.setShields(10);
        int shieldSets = 0;
        auto counting = user.observe("shields", [&](const std::string&) { shieldSets++; });
        int shieldsShown = -1;
        // Reads the shields at the moment the policy shows the answer: 90 there means the record
        // was applied earlier, and a single notification means it was not applied again
        // afterwards.
        policy->onShowAnswer = [&](const Json&) { shieldsShown = user.shields(); };
        connect().changeHasBeenMade({{"status", status}, {"usuario", {{"escudos", 90}}}});
        EXPECT_EQ(shieldsShown, 90);
        EXPECT_EQ(user.shields(), 90);
        EXPECT_EQ(shieldSets, 1);
    }
}

TEST_F(KLConnectManagerThreadsTest, SignedInProfileOfAnotherUserIsRefused)
{
    I18nManager::sharedManager().textsDownloaded({{"error", {{"usuario_fb_asociado", "Another account"}}}},
                                                 Json::array());
    // The stored session belongs to user "2", while the manager is linked to "1" below.
    services::LocalSocialNetworkKit::storeSetting(services::LocalSocialNetworkKit::Session::SignedIn,
                                                  {{"id", "2"}, {"name", "Other"}});
    connect().setFacabookData({{"id_fb", "1"}, {"name", "Mine"}});
    // Signed in already (a renewed login is checked by the session itself).
    bool signedIn = false;
    PXNFacebookManager::sharedManager().login([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(runUntil([&] {
        advance(0);
        return signedIn;
    }));
    // Fetches the signed-in profile and compares its id with the linked one. As "2" is not "1",
    // the error text is shown and the link and its name are dropped.
    connect().getFacebookDataWithLogin(true);
    ASSERT_TRUE(runUntil([&] {
        advance(0);
        return !messages().empty();
    }));
    EXPECT_EQ(messages(), std::vector<std::string>{"Another account"});
    EXPECT_FALSE(connect().isConnectedToFacebook());
    EXPECT_EQ(connect().nameFB(), std::nullopt);
}

TEST_F(KLConnectManagerThreadsTest, ApplicationsSocialIdIsCheckedAgainstTheConfiguration)
{
    AppConfigManager::sharedManager().setFacebook_app_id(std::string(AppConfigManager::kFacebookAppID));
    connect().checkFBIdFromPlistAndDB();
    EXPECT_TRUE(messages().empty());

    // One differing id gives two messages, since the application id and the URL scheme are
    // compared separately. Only the scheme's message puts "fb" before the built-in id; the
    // configured 42 appears bare in both.
    AppConfigManager::sharedManager().setFacebook_app_id(std::string("42"));
    connect().checkFBIdFromPlistAndDB();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], "Facebook: Differences between id stored on plist and readed from DB '" +
                               std::string(AppConfigManager::kFacebookAppID) + " - 42'.");
    EXPECT_EQ(messages()[1], "Facebook: Differences between id stored on plist (CFBundleURLSchemes) and readed from "
                           "DB 'fb" + std::string(AppConfigManager::kFacebookAppID) + " - 42'.");
}

} // namespace
