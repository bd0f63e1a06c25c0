/*
 * Drives ErrorMessageOverlay through its two ways of showing: typed messages closed with Accept,
 * and questions answered with Yes or No. The tests show an overlay, let its animations finish, tap
 * a button and then check what reached the fixture's counters, the asker or the fake video
 * network. Market and session callbacks are replaced with recorders in SetUp, so a remedy such as
 * opening a store is seen as a recorded call. Tables cover the mapping from type to picture, text
 * and remedy, and other tests repeat the drawing and tapping on each device in everyDevice().
 */
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Shared.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Records the remedies an overlay can trigger. GoogleTest builds a new fixture for each test, so
// the counters start at zero there, but a test that loops over cases has to clear them itself.
class ErrorMessageOverlayTest : public OverlayTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the recorders go in on top of it. The callbacks capture
        // this, so they are valid only while the fixture lives.
        OverlayTest::SetUp();
        TestNavigator& market = TestNavigator::install();
        market.buyShields = [this](int type) { storesOpened.push_back(type); };
        market.shop = [this] { ++shopsOpened; };
        TestScreenHost::install().sessionRestart = [this] { ++regenerations; };
    }

    std::vector<int> storesOpened;
    int shopsOpened = 0;
    // Counts calls of sessionRestart, the remedy expected when a message of type -5 is accepted.
    int regenerations = 0;
};

class MessageAsker : public AskUserDelegate {
public:
    void userSaidYes() override { ++yes; }
    void userSaidNo() override { ++no; }
    // Counters and not flags, so that an answer delivered twice would show up as 2.
    int yes = 0, no = 0;
};

// Answers only Yes (No is optional).
class YesOnlyAsker : public AskUserDelegate {
public:
    void userSaidYes() override { ++yes; }
    int yes = 0;
};

// One row of the message table: what to show, what must be seen, and which remedies accepting must
// trigger.
struct MessageCase {
    const char* name;
    int type;
    std::optional<std::string> message; // nullopt: showWithType(type)
    const char* picture;
    const char* text;
    // Compared as a whole sequence: {2} demands exactly one buyShields call with argument 2, and
    // {} demands none. The argument is not the message type, since the shields refusal of type 3
    // opens store 1.
    std::vector<int> storesOnAccept;
    int shopsOnAccept;
    int regenerationsOnAccept;
};

// The remedy follows the type and not the text: -5 restarts the session both with its own text and
// with "Try again". Types 2 and 22 share picture, text and store, so both must lead to the same
// refusal.
const MessageCase kMessageCases[] = {
    {"cash", 2, std::nullopt, "alert_cash.png", "Not enough cash", {2}, 0, 0},
    {"cashFromAuctions", 22, std::nullopt, "alert_cash.png", "Not enough cash", {2}, 0, 0},
    {"shields", 3, std::nullopt, "alert_shields.png", "Not enough shields", {1}, 0, 0},
    {"energyWithoutVideo", 4, std::nullopt, "alert_error.png", "No energy", {}, 1, 0},
    {"generic", -5, std::nullopt, "alert_error.png", "Something went wrong", {}, 0, 1},
    {"cheater", -4, std::nullopt, "alert_error.png", "Cheaters cannot leave", {}, 0, 0},
    // No text of its own: the generic message, accept only closes.
    {"status5", 5, std::nullopt, "alert_error.png", "Something went wrong", {}, 0, 0},
    {"unknown", 12345, std::nullopt, "alert_error.png", "Something went wrong", {}, 0, 0},
    {"errorText", 1, "Bad name", "alert_error.png", "Bad name", {}, 0, 0},
    {"genericText", -5, "Try again", "alert_error.png", "Try again", {}, 0, 1},
    {"errorText6", -6, "Nope", "alert_error.png", "Nope", {}, 0, 0},
    {"success", 99, "Saved", "alert_ok.png", "Saved", {}, 0, 0},
    {"loginPrize", 604, "A gift", "prizes_login.png", "A gift", {}, 0, 0},
    // The cash refusal keeps its own text whatever was passed.
    {"cashWithText", 2, "ignored", "alert_cash.png", "Not enough cash", {2}, 0, 0},
    {"unknownWithText", 5, "Server says no", "alert_error.png", "Server says no", {}, 0, 0},
    // A missing server text shows no text, except where the type has no
    // text of its own.
    {"emptyText", 1, "", "alert_error.png", "", {}, 0, 0},
    {"emptySuccess", 99, "", "alert_ok.png", "", {}, 0, 0},
    {"unknownEmpty", 12345, "", "alert_error.png", "Something went wrong", {}, 0, 0},
};

TEST_F(ErrorMessageOverlayTest, EachTypedMessageShowsItsPictureTextAndRemedy)
{
    for (const auto& c : kMessageCases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the records are cleared before each. Without this the
        // second cash row would find {2, 2} instead of {2}.
        storesOpened.clear();
        shopsOpened = regenerations = 0;

        auto overlay = ErrorMessageOverlay::make();
        // The optional picks the overload. An empty string still counts as a value and goes to the
        // overload with text, which is how the rows with "" differ from those with nullopt.
        if (c.message)
            overlay->showWithType(c.type, *c.message);
        else
            overlay->showWithType(c.type);
        finishAnimations();

        EXPECT_TRUE(overlay->isShowing());
        EXPECT_EQ(topOverlay(), overlay);
        EXPECT_EQ(overlay->pictureName(), c.picture);
        EXPECT_EQ(overlay->txtView()->text(), c.text);
        // A typed message has a single answer, so Accept is visible and the question's pair stays
        // hidden.
        EXPECT_FALSE(overlay->btnAccept()->isHidden());
        EXPECT_TRUE(overlay->btnYes()->isHidden());
        EXPECT_TRUE(overlay->btnNo()->isHidden());
        EXPECT_EQ(overlay->btnAccept()->currentTitle(), "Accept");

        EXPECT_TRUE(tap(*overlay->btnAccept()));
        // The overlay must stop showing, and the remedy must already have run, as soon as the tap
        // returns. Only its removal from the window is checked after the closing animation.
        EXPECT_FALSE(overlay->isShowing());
        EXPECT_EQ(storesOpened, c.storesOnAccept);
        EXPECT_EQ(shopsOpened, c.shopsOnAccept);
        EXPECT_EQ(regenerations, c.regenerationsOnAccept);
        finishAnimations();
        EXPECT_FALSE(overlay->isInWindow());
    }
}

TEST_F(ErrorMessageOverlayTest, WithoutTextsTheAcceptButtonSaysOK)
{
    // Throws away the texts the fixture loaded, so the overlay made next finds none. The title
    // then falls back to "OK", while a message passed in by the caller is still shown as given.
    base::SharedRegistry::reset<I18nManager>();
    auto overlay = ErrorMessageOverlay::make();
    overlay->showWithType(1, "No connection");
    EXPECT_EQ(overlay->btnAccept()->currentTitle(), "OK");
    EXPECT_EQ(overlay->txtView()->text(), "No connection");

    // Texts that are their own references count as not loaded.
    I18nManager::sharedManager().textsDownloaded({{"comun", {{"btn_aceptar", "btn_aceptar"}}}}, Json::array());
    auto second = ErrorMessageOverlay::make();
    // With btn_aceptar mapped to itself, the raw key must not appear on the button: the title is
    // "OK" again. A second overlay is made so that its titles are worked out after the change.
    second->showWithType(-5);
    EXPECT_EQ(second->btnAccept()->currentTitle(), "OK");
}

TEST_F(ErrorMessageOverlayTest, TheCloseButtonOnlyCloses)
{
    auto overlay = ErrorMessageOverlay::make();
    // Type 2 is used because accepting it would open store 2. An empty storesOpened therefore
    // shows that closing does not run the remedy.
    overlay->showWithType(2);
    finishAnimations();
    EXPECT_TRUE(tap(*overlay->btnClose()));
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_TRUE(storesOpened.empty());
}

TEST_F(ErrorMessageOverlayTest, TheShieldsRefusalShowsTheClubShieldWhenCached)
{
    AppConfigManager::sharedManager().setCDNBaseURLCustom("http://127.0.0.1:9/custom/");
    // The team id becomes part of the picture's name, so 77 leads to alert_shields_77.
    UserManager::sharedManager().setIdTeam(77);
    const auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.alert_shields_77.png");
    ASSERT_TRUE(url);
    // The image is stored under the same URL the overlay is expected to look up, so it can be
    // found in memory without a download. With that entry present, pictureName() is the full URL
    // and not the alert_shields.png of the table.
    VSMImageManager::sharedManager()->saveImageInMemoryCache(gfx::Image::blank(4, 4), *url);

    auto overlay = ErrorMessageOverlay::make();
    overlay->showWithType(3);
    EXPECT_EQ(overlay->pictureName(), *url);
    EXPECT_NE(overlay->imgError()->image(), nullptr);
}

TEST_F(ErrorMessageOverlayTest, AQuestionsYesAndNoReachTheCallerThroughTheButtons)
{
    // One asker serves both questions, so its counts carry over. The locals yes and no are
    // overlays; asker->yes and asker->no are the counters.
    auto asker = std::make_shared<MessageAsker>();
    auto yes = ErrorMessageOverlay::make();
    yes->showWithAskType(2, "Buy it?", asker);
    finishAnimations();
    EXPECT_FALSE(yes->btnYes()->isHidden());
    EXPECT_FALSE(yes->btnNo()->isHidden());
    // The reverse of a typed message: the pair is visible, while Accept and the close button are
    // hidden, leaving Yes and No as the answers on offer.
    EXPECT_TRUE(yes->btnAccept()->isHidden());
    EXPECT_TRUE(yes->btnClose()->isHidden());
    EXPECT_EQ(yes->btnYes()->currentTitle(), "Yes");
    EXPECT_EQ(yes->btnNo()->currentTitle(), "No");
    EXPECT_EQ(yes->pictureName(), "alert_ok.png");
    EXPECT_EQ(yes->txtView()->text(), "Buy it?");
    EXPECT_TRUE(tap(*yes->btnYes()));
    EXPECT_EQ(asker->yes, 1);
    EXPECT_EQ(asker->no, 0);
    EXPECT_FALSE(yes->isShowing());

    auto no = ErrorMessageOverlay::make();
    no->showWithAskType(9, "Leave?", asker);
    finishAnimations();
    EXPECT_TRUE(tap(*no->btnNo()));
    // Still 1 from the first question, which shows that No did not also report a Yes.
    EXPECT_EQ(asker->yes, 1);
    EXPECT_EQ(asker->no, 1);
    EXPECT_FALSE(no->isShowing());
}

// On every device a message and a question are drawn at the device's
// measures (not a phone's panel in the middle of a tablet), their picture,
// text and buttons on the panel, and the answer takes its tap.
TEST_F(ErrorMessageOverlayTest, OnEveryDeviceAMessageAndAQuestionAreDrawnForTheDevice)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // Replaces the fixture's window with one for this device before the overlay is made, so
        // that the overlay is laid out and tapped there.
        window = keyWindowOn(each);
        auto message = ErrorMessageOverlay::make();
        message->showWithType(1, "Something went wrong");
        finishAnimations();
        expectPanelDrawnForDevice(*message->contentView(), *window, each);
        for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
                 message->imgError(), message->txtView(), message->btnAccept(), message->btnClose()})
            EXPECT_TRUE(liesWithin(*part, *message->contentView()));
        EXPECT_TRUE(tap(*message->btnAccept()));
        EXPECT_FALSE(message->isShowing());
        // Lets the message finish leaving before the question is shown in the same window.
        finishAnimations();

        auto asker = std::make_shared<MessageAsker>();
        auto question = ErrorMessageOverlay::make();
        question->showWithAskType(24, "Hire him?", asker);
        finishAnimations();
        expectPanelDrawnForDevice(*question->contentView(), *window, each);
        for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
                 question->imgError(), question->txtView(), question->btnYes(), question->btnNo()})
            EXPECT_TRUE(liesWithin(*part, *question->contentView()));
        EXPECT_TRUE(tap(*question->btnYes()));
        EXPECT_EQ(asker->yes, 1);
        finishAnimations();
    }
}

// A question asked while a field is being edited ends that editing first:
// the keyboard goes down and the answer takes its tap, on every device.
TEST_F(ErrorMessageOverlayTest, AQuestionShownOverAFieldBeingEditedEndsTheEditing)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        // Starts 20 points from the left and is 40 narrower than the screen, which leaves 20 on
        // the right as well: a screen 320 wide gets a field 280 wide.
        auto field = ui::TextField::make({20, 40, each.screen.width() - 40, 40});
        window->addSubview(field);
        // These assertions establish that editing has really begun. Without them the checks after
        // the question would pass even if the keyboard had never come up.
        ASSERT_TRUE(tap(*field));
        ASSERT_TRUE(field->isFirstResponder());
        ASSERT_TRUE(window->keyboardPanel());

        auto asker = std::make_shared<MessageAsker>();
        auto question = ErrorMessageOverlay::make();
        question->showWithAskType(3, "Deposit 10,000?", asker);
        // Checked before any animation is run, so editing has to end within showWithAskType()
        // itself and not when the overlay has finished appearing.
        EXPECT_FALSE(field->isFirstResponder());
        EXPECT_FALSE(ui::Keyboard::isVisible());
        EXPECT_FALSE(window->keyboardPanel());
        finishAnimations();
        EXPECT_TRUE(tap(*question->btnYes()));
        EXPECT_EQ(asker->yes, 1);
        finishAnimations();
    }
    // The loop ends on the last device, so the first one is made current again.
    becomeDevice(everyDevice()[0]);
}

TEST_F(ErrorMessageOverlayTest, NoFromACallerWithoutUserSaidNoOrACallerGoneJustCloses)
{
    // This asker does not override userSaidNo(), so tapping No reaches the delegate's default. The
    // overlay must close and must not report a Yes in its place.
    auto yesOnly = std::make_shared<YesOnlyAsker>();
    auto overlay = ErrorMessageOverlay::make();
    overlay->showWithAskType(5, "Restore?", yesOnly);
    finishAnimations();
    EXPECT_TRUE(tap(*overlay->btnNo()));
    EXPECT_EQ(yesOnly->yes, 0);
    EXPECT_FALSE(overlay->isShowing());

    auto gone = std::make_shared<MessageAsker>();
    auto second = ErrorMessageOverlay::make();
    second->showWithAskType(0, "Download?", gone);
    // Drops the test's only reference while the question is still open. The tap on Yes must then
    // close the overlay without counting on the caller to be alive.
    gone.reset();
    finishAnimations();
    EXPECT_TRUE(tap(*second->btnYes()));
    EXPECT_FALSE(second->isShowing());
}

TEST_F(ErrorMessageOverlayTest, AskTypesChooseTheirPictureAndTitles)
{
    struct AskCase {
        int askType;
        const char* picture; // "" : the interface file's
        const char* yes;
        const char* no;
    };
    // Ask type 4 is the row with its own titles, Accept and Cancel; the others use Yes and No.
    // Types 10 and 77 choose no picture by name.
    const AskCase cases[] = {
        {0, "alert_download.png", "Yes", "No"}, {3, "alert_ok.png", "Yes", "No"},
        {24, "alert_ok.png", "Yes", "No"},       {4, "alert_fusion.png", "Accept", "Cancel"},
        {13, "alert_error.png", "Yes", "No"},   {18, "alert_error.png", "Yes", "No"},
        {10, "", "Yes", "No"},                  {77, "", "Yes", "No"},
    };
    auto asker = std::make_shared<MessageAsker>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.askType);
        auto overlay = ErrorMessageOverlay::make();
        overlay->showWithAskType(c.askType, "?", asker);
        // Picture and titles are set by the time showWithAskType() returns, so no animation has to
        // run first.
        EXPECT_EQ(overlay->pictureName(), c.picture);
        EXPECT_EQ(overlay->btnYes()->currentTitle(), c.yes);
        EXPECT_EQ(overlay->btnNo()->currentTitle(), c.no);
        // Hidden without an answer, so that the overlay of one row is not left showing under the
        // next.
        overlay->hide();
    }
}

// A rewarded-video network that records what it was asked.
class FakeVideoNetwork : public RewardedVideoNetwork {
public:
    // Reports one zone as active. Tests switch between a video on offer and none by making
    // readyZone equal to the configured zone or different from it.
    int zoneStatus(const std::string& zoneId) override { return zoneId == readyZone ? kZoneStatusActive : 1; }
    void playVideoInZone(const std::string& zoneId, AttemptFinished done) override
    {
        played.push_back(zoneId);
        // The callback is kept and not called, so the test decides when the network answers and
        // with what result. It can be called more than once.
        finished = std::move(done);
    }
    std::string readyZone;
    std::vector<std::string> played;
    AttemptFinished finished;
};

TEST_F(ErrorMessageOverlayTest, TheEnergyVideoSetsHalfTheMaximumEnergyTwoSecondsAfterItWasShown)
{
    auto network = std::make_shared<FakeVideoNetwork>();
    network->readyZone = "energy-zone";
    base::Installed<RewardedVideoNetwork>::replace(network);
    AppConfigManager::sharedManager().setAdColonyZoneIdEnergy("energy-zone");
    auto& user = UserManager::sharedManager();
    // The offer is set up from three parts: this flag, a configured energy zone and a network that
    // reports the same zone as active.
    user.setShouldAskForVideoEnergy(true);
    user.setMaxEnergy(15);
    user.setEnergy(1);

    auto overlay = ErrorMessageOverlay::make();
    overlay->showWithType(4);
    EXPECT_TRUE(overlay->isEnergyVideoOffered());
    EXPECT_EQ(overlay->txtView()->text(), "No energy: watch a video?");
    finishAnimations();
    EXPECT_TRUE(tap(*overlay->btnAccept()));
    EXPECT_FALSE(overlay->isShowing());
    // Accept has to play the configured zone, and it does so in place of the shop that the same
    // type opens when no video is ready.
    ASSERT_EQ(network->played, std::vector<std::string>{"energy-zone"});
    EXPECT_EQ(shopsOpened, 0);

    // The overlay is long gone when the network answers.
    finishAnimations();
    overlay.reset();
    network->finished(true, "energy-zone");
    // 1.9 s is just short of the two-second delay and the further 0.2 s makes 2.1 s, so the two
    // checks enclose the moment of the change.
    advance(1.9);
    EXPECT_EQ(user.energy(), 1);
    advance(0.2);
    // Half of the maximum of 15 is 7.5, and the expected energy is 8, so the half is rounded up.
    EXPECT_EQ(user.energy(), 8);

    // Another zone, or no video shown, gives nothing.
    user.setEnergy(1);
    // Energy was put back to 1 first, because at 8 a second grant would go unnoticed. Each call
    // fails one condition: no video shown, then a zone that is not the energy zone. The 3 s wait
    // is longer than the delay.
    network->finished(false, "energy-zone");
    network->finished(true, "other-zone");
    advance(3);
    EXPECT_EQ(user.energy(), 1);
}

TEST_F(ErrorMessageOverlayTest, WithoutAReadyVideoTheNoEnergyMessageOpensTheShop)
{
    auto network = std::make_shared<FakeVideoNetwork>();
    // The flag and the configured zone are as in the video test; only the active zone differs.
    // That alone must withdraw the offer and bring back the shop.
    network->readyZone = "another-zone";
    base::Installed<RewardedVideoNetwork>::replace(network);
    AppConfigManager::sharedManager().setAdColonyZoneIdEnergy("energy-zone");
    UserManager::sharedManager().setShouldAskForVideoEnergy(true);

    auto overlay = ErrorMessageOverlay::make();
    overlay->showWithType(4);
    EXPECT_FALSE(overlay->isEnergyVideoOffered());
    finishAnimations();
    EXPECT_TRUE(tap(*overlay->btnAccept()));
    EXPECT_TRUE(network->played.empty());
    EXPECT_EQ(shopsOpened, 1);
}

TEST_F(ErrorMessageOverlayTest, WithoutTheMarketInstalledAcceptOnlyCloses)
{
    auto overlay = ErrorMessageOverlay::make();
    overlay->showWithType(2);
    finishAnimations();
    EXPECT_TRUE(tap(*overlay->btnAccept()));
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(ErrorMessageOverlayTest, CentringTwiceLeavesTheTextWhereOnceDoes)
{
    auto overlay = ErrorMessageOverlay::make();
    overlay->showWithType(1, "Short");
    const gfx::Rect once = overlay->txtView()->frame();
    const gfx::Point offset = overlay->txtView()->contentOffset();
    // Showing has already placed the text, so this call is a repeat. It must work from the
    // original measures: adding an offset to a frame that has already been moved would push the
    // text further down each time.
    overlay->vsm_setVerticalAlignTextView();
    EXPECT_EQ(overlay->txtView()->frame(), once);
    EXPECT_EQ(overlay->txtView()->contentOffset(), offset);
}

} // namespace
