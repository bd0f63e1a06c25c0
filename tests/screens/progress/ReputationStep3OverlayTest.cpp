#include "screens/progress/ReputationStep3Overlay.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLConnectManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/base/Paths.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/progress/ReputationScreenTestSupport.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using standin::Answer;

class ReputationStep3OverlayTest : public ReputationScreenTest {
protected:
    void SetUp() override
    {
        // Runs first because the addresses below are built from the server the base fixtures
        // provide.
        ReputationScreenTest::SetUp();
        // Names the records lack are looked up on the stand-in server.
        AppConfigManager::sharedManager().setURL_VSMAccount(server.baseUrl() + "cuenta/");
        KLConnectManager::setSocialNetworkBaseURL(server.baseUrl() + "graph");
    }

    // Returns with the entrance finished, so frames are at rest and buttons can be tapped.
    // Configuration and accounts must be set before the call.
    std::shared_ptr<ReputationStep3Overlay> open()
    {
        auto steps = ReputationStep3Overlay::make();
        steps->show();
        finishAnimations();
        return steps;
    }
};

TEST_F(ReputationStep3OverlayTest, ThreeNumberedStepsOnTheDarkPanel)
{
    auto steps = open();
    // The text supplied is "Manager reputation"; the overlay puts it in capitals.
    EXPECT_EQ(steps->txtTitle()->text(), "MANAGER REPUTATION");
    EXPECT_EQ(steps->lblStep1()->text(), "Step 1");
    EXPECT_EQ(steps->lblStep2()->text(), "Step 2");
    EXPECT_EQ(steps->lblStep3()->text(), "Step 3");
    EXPECT_EQ(steps->lblExplain1()->text(), "Download the new season's game");
    EXPECT_EQ(steps->txtExplain()->text(), "Log in there with the same account");
    EXPECT_EQ(steps->txtAwards()->text(), "Enjoy your awards");
    EXPECT_EQ(steps->contentView()->backgroundColor(), VSMConvert::vsm_colorWithHexString("#222222"));
    ASSERT_TRUE(tap(*steps->btnContinue()));
    // Lets the closing play out, after which the overlay must also have left its parent view. The
    // test's own pointer keeps it alive for these checks.
    advance(1);
    EXPECT_FALSE(steps->isShowing());
    EXPECT_FALSE(steps->superview());
}

TEST_F(ReputationStep3OverlayTest, TheStoreButtonWorksOnlyOnceTheNewGameIsOut)
{
    AppConfigManager& config = AppConfigManager::sharedManager();
    config.setConfig_url_itunes(std::string("https://store.example/kolvane-next"));
    // A reference to the application's own list, so addresses opened later appear in it without
    // fetching it again.
    auto& opened = ui::Application::shared().openedExternalURLs();

    config.setConfig_reputacion_nueva_version(0);
    auto before = open();
    EXPECT_FALSE(before->btnGoStore()->isEnabled());
    // The result of the tap is not checked: a disabled button may refuse it, and what counts is
    // that no address is opened.
    tap(*before->btnGoStore());
    EXPECT_TRUE(opened.empty());
    // Closed before the second overlay opens, so the tap below meets only the new one.
    before->hide();

    config.setConfig_reputacion_nueva_version(1);
    auto after = open();
    EXPECT_TRUE(after->btnGoStore()->isEnabled());
    ASSERT_TRUE(tap(*after->btnGoStore()));
    // Fatal because back() on an empty vector is undefined behaviour.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), "https://store.example/kolvane-next");
}

// The store button draws its face within its own frame, beside the new
// game's picture and the first step's text, on every device.
TEST_F(ReputationStep3OverlayTest, OnEveryDeviceTheStoreButtonKeepsToItsPlace)
{
    if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
        base::setResourcesDirectory(build_paths::builtResources());
    // Without this picture the button has no face to measure, so the test is skipped and not
    // failed.
    if (!gfx::Image::named("button_download.png"))
        GTEST_SKIP() << "the pictures are not rendered in this build";
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The window is replaced before open(), so the overlay is laid out for this device's size.
        window = keyWindowOn(each);
        auto steps = open();
        ui::Button& store = *steps->btnGoStore();
        // Forces any pending layout, so the picture's position inside the button is current when
        // it is measured.
        store.layoutIfNeeded();
        ASSERT_TRUE(store.currentImage() || store.currentBackgroundImage()) << "the button shows its face";
        const auto parent = store.superview();
        ASSERT_TRUE(parent);
        // What the button draws, in its container: its frame, and its
        // picture wherever it is laid.
        gfx::Rect drawn = store.frame();
        if (store.currentImage()) {
            // The picture's bounds are in its own coordinates; they are converted to the
            // container's, in which store.frame() is expressed.
            const gfx::Rect picture = store.imageView()->convertRectToView(store.imageView()->bounds(), parent.get());
            drawn = drawn.unionWith(picture);
        }
        // The union equals the frame only if the picture lies inside it. With a frame from x 10 to
        // 110 and a picture from 90 to 130, the union would be 120 wide instead of 100 and the
        // check would fail.
        EXPECT_EQ(drawn, store.frame()) << "nothing of it outside its frame";
        // Frames are compared directly here and below, which holds only while the picture and the
        // label share the button's container.
        EXPECT_FALSE(drawn.intersects(steps->imgKL2015()->frame())) << "the new game's picture stays in sight";
        EXPECT_FALSE(drawn.intersects(steps->lblExplain1()->frame()));
        steps->hide();
        advance(1);
    }
    base::setResourcesDirectory({});
}

TEST_F(ReputationStep3OverlayTest, AccountRowsByLinkAndName)
{
    // One row per combination of linked accounts. In "connect" the maker account is under "3" and
    // the social one under "2".
    struct Case {
        const char* name;
        Json connect;
        // Answers of the name look-ups, when the record lacks the name.
        Json makerLookUp;
        // A null look-up queues no answer, while an empty object is not null and queues an answer
        // without a name.
        Json socialLookUp;
        const char* makerText; // null: the row is hidden
        const char* socialText;
        bool socialMovesUp;
    };
    const Json maker = {{"id_vsm", 77}, {"nick", "marta77"}};
    const Json social = {{"id_fb", "1001"}, {"name", "Ana Ruiz"}};
    // The maker rows give the order of choice: a nick in the record, then the e-mail looked up,
    // then the nick looked up if the e-mail is empty, then the general text. In the "neither" row
    // socialMovesUp is true as well, so the hidden social row still takes the maker's place.
    const Case cases[] = {
        {"maker with a nick", {{"3", maker}}, nullptr, nullptr, "With marta77", nullptr, false},
        {"maker's e-mail before its nick", {{"3", {{"id_vsm", 78}}}},
         {{"nick", "Maker"}, {"email", "m@k.er"}}, nullptr, "With m@k.er", nullptr, false},
        {"maker with an empty e-mail", {{"3", {{"id_vsm", 79}}}}, {{"nick", "Nick"}, {"email", ""}}, nullptr,
         "With Nick", nullptr, false},
        {"maker without a name", {{"3", {{"id_vsm", 80}}}}, Json::object(), nullptr, "With your maker account",
         nullptr, false},
        {"social only", {{"2", social}}, nullptr, nullptr, nullptr, "With Ana Ruiz", true},
        {"social without a name", {{"2", {{"id_fb", "1002"}}}}, nullptr, {{"id", "1002"}}, nullptr,
         "With your social account", true},
        {"both", {{"3", maker}, {"2", social}}, nullptr, nullptr, "With marta77", "With Ana Ruiz", false},
        {"neither", Json::object(), nullptr, nullptr, nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before the accounts are loaded and the overlay opened, so the answer is waiting
        // whichever of the two sends the look-up.
        if (!c.makerLookUp.is_null())
            server.server().enqueue("graph_vsm", Answer::json(c.makerLookUp));
        if (!c.socialLookUp.is_null())
            server.server().enqueue("graph", "profile", Answer::json(c.socialLookUp));
        KLConnectManager::sharedManager().initWithDictionary(c.connect);

        auto steps = open();
        // A null expected text means a hidden row, so visibility is compared with whether there is
        // a text at all.
        EXPECT_EQ(!steps->lblVsmAccount()->isHidden(), c.makerText != nullptr);
        // The icon must be shown or hidden together with its label.
        EXPECT_EQ(steps->imgVsmAccount()->isHidden(), steps->lblVsmAccount()->isHidden());
        if (c.makerText) {
            EXPECT_EQ(steps->lblVsmAccount()->text(), c.makerText);
        }
        EXPECT_EQ(!steps->lblFBConnect()->isHidden(), c.socialText != nullptr);
        EXPECT_EQ(steps->imgFBConnect()->isHidden(), steps->lblFBConnect()->isHidden());
        if (c.socialText) {
            EXPECT_EQ(steps->lblFBConnect()->text(), c.socialText);
        }
        // The social row takes the maker's place when the maker's is gone.
        EXPECT_EQ(steps->lblFBConnect()->frame() == steps->lblVsmAccount()->frame(), c.socialMovesUp);
        // The icon is compared apart from the label, as moving only one of them would split the
        // row.
        EXPECT_EQ(steps->imgFBConnect()->frame() == steps->imgVsmAccount()->frame(), c.socialMovesUp);
        steps->hide();
        advance(1);
        // The manager outlives the row; without the reset, a maker account from one row could
        // still be linked in a later row that expects none.
        KLConnectManager::sharedManager().resetValues();
    }
}

TEST_F(ReputationStep3OverlayTest, PictureOfTheCarryOverSteps)
{
    useRenderedPictures();
    // Set before open(), so the picture shows the store button enabled.
    AppConfigManager::sharedManager().setConfig_reputacion_nueva_version(1);
    KLConnectManager::sharedManager().initWithDictionary(
        {{"3", {{"id_vsm", 77}, {"nick", "marta77"}}}, {"2", {{"id_fb", "1001"}, {"name", "Ana Ruiz"}}}});
    // The returned pointer is dropped, so the picture relies on the overlay being kept alive while
    // it is on screen.
    open();
    snapshot("reputation_carry_over_steps.png");
}

} // namespace
