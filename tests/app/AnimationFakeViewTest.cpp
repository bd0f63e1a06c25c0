/*
 * Runs the intro on a clock that moves only with advance(), and checks its three steps: the movie,
 * the clubs' shields and the tap screen. The fixture loads texts, clubs and a picture server;
 * showIntro() then starts the chain, and each step begins when the one before it has faded out.
 * Tests sum the k... spans below to land just before or just after a change. hideBlocks counts how
 * often the block given to the intro has run, which tells a normal ending from a silent one.
 * Texts, clubs, device and loading view are process-wide, so they are set before an intro is
 * shown.
 */
#include "app/AnimationFakeView.h"

#include "Managers/FantasyTeam.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/LoadingFakeLicensesOverlay.h"
#include "app/LoadingFakeMovieView.h"
#include "app/VSMMovieView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/MoviePlayer.h"
#include "platform/gfx/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/FranchiseCell.h"
#include "screens/framework/GameClosedOverlay.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The movie is missing from the test resources: it finishes on the next turn
// of the loop, fades out after 0.1 s in 1.0 s, and the shields follow.
constexpr double kMovieGone = 0.1 + 1.0;
// Counted from the moment the shields appear, not from the start of the intro: 1.5 s on screen and
// 1.0 s of fade.
constexpr double kShieldsGone = 1.5 + 1.0;
// The label settles 0.9 + 0.5 + 0.2 + 0.1 + 0.1 s after the tap screen shows.
constexpr double kLabelSettles = 1.8;
// 1.1 + 2.5 = 3.6 s after the start.
constexpr double kTapScreen = kMovieGone + kShieldsGone;
// 3.6 + 1.8 = 5.4 s after the start, the first moment at which a tap counts.
constexpr double kSettled = kTapScreen + kLabelSettles;
// Longer than any fade of the intro.
constexpr double kFadeWait = 1.5;

class AnimationFakeViewTest : public LoadingScreenTest {
protected:
    void SetUp() override
    {
        LoadingScreenTest::SetUp();
        // The base fixture's texts are extended rather than replaced, because textsDownloaded() is
        // given the whole set at once. The two added sections hold the words of the tap label and
        // of the shields' header.
        Json texts = LoadingScreenTest::texts();
        texts["login"] = {{"tap_entrar", "tap to enter"}};
        texts["licencias"] = {{"licencias_oficiales", "official clubs"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppConfigManager::sharedManager().setCDNBaseURL(server.server().cdnBaseUrl());
        useClubs(2);
        // The play log is shared by the process; left uncleared, plays of earlier tests would
        // upset the count of one play checked below.
        device::MoviePlayer::clearPlayLog();
    }

    void TearDown() override
    {
        // Tests put a lambda here that holds their loading view, so clearing it lets that view go
        // before the base fixture is torn down. This and the device are restored here, not in the
        // tests, because a failed ASSERT leaves a test early.
        TestScreenHost::install().loadingView = nullptr;
        becomeDevice(everyDevice()[0]);
        LoadingScreenTest::TearDown();
    }

    // Gives the clubs the ids 1 to count and replaces the list loaded before; a count of 0 loads
    // an empty list.
    static void useClubs(int count)
    {
        Json clubs = Json::array();
        for (int id = 1; id <= count; ++id)
            clubs.push_back({{"id", id}, {"name", "Club " + std::to_string(id)}});
        KLFranchiseManager::sharedManager().loadWithDictionary({{"equipos_reales", clubs}});
    }

    // A finger down and up on the middle of the window.
    void tapScreen()
    {
        // The touch goes to the window, so whichever view lies on top at the middle gets it, as
        // with a real finger. No time passes between down and up.
        const gfx::Point middle{window->bounds().width() / 2, window->bounds().height() / 2};
        window->sendTouch(ui::TouchPhase::Began, middle);
        window->sendTouch(ui::TouchPhase::Ended, middle);
    }

    std::shared_ptr<AnimationFakeView> showIntro()
    {
        return AnimationFakeView::showOverlayonHide([this] { ++hideBlocks; });
    }

    // Finds the lowest direct subview of the window that is a T, or null. Views nested deeper are
    // not searched.
    template <typename T>
    std::shared_ptr<T> onWindow() const
    {
        for (const auto& view : window->subviews())
            if (auto typed = std::dynamic_pointer_cast<T>(view))
                return typed;
        return nullptr;
    }

    // Starts at 0 for each test; a test that shows several intros has to set it back itself.
    int hideBlocks = 0;
    TestServer server;
};

TEST_F(AnimationFakeViewTest, OnlyATapOnTheSettledTapScreenEndsTheIntro)
{
    struct Case {
        const char* when;
        double at;
        bool counts;
    };
    // The moments fall at 0.5, 2.1, 4.6 and 5.5 s, one in each stage: the movie until 1.1, the
    // shields until 3.6, the moving label until 5.4, then the settled screen.
    const Case cases[] = {{"movie", 0.5, false}, {"shields", kMovieGone + 1.0, false},
                          {"tap screen, label moving", kTapScreen + 1.0, false}, {"settled", kSettled + 0.1, true}};
    for (const bool loggedIn : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.when) + (loggedIn ? ", logged in" : ", no user"));
            UserManager::sharedManager().setUserId(loggedIn ? std::optional<std::string>("501") : std::nullopt);
            auto loading = showLoadingView();
            // The intro finds the loading view through the host, so it must be in place before the
            // intro can end.
            TestScreenHost::install().loadingView = [loading] { return loading; };
            hideBlocks = 0;
            auto intro = showIntro();
            EXPECT_EQ(window->subviews().back(), onWindow<LoadingFakeMovieView>()) << "the movie lies on top";
            advance(c.at);
            tapScreen();
            if (!c.counts) {
                EXPECT_TRUE(intro->isShowing());
                EXPECT_DOUBLE_EQ(intro->alpha(), 1);
                // Longer than the 1.0-s fade, so a fade started by the early tap would have run
                // its block by now. In the third case the label settles during this wait (4.6 +
                // 1.5 = 6.1 s), which shows that an early tap is not kept for later.
                advance(kFadeWait);
                EXPECT_EQ(hideBlocks, 0);
                EXPECT_FALSE(loading->loadingBoxFinished());
            } else if (loggedIn) {
                // A 1.0-s fade, then the block.
                EXPECT_DOUBLE_EQ(intro->alpha(), 0);
                // alpha() already reads 0 when the fade starts, so it tells that a fade began, not
                // that it ended. The end is pinned by the block: not yet at 0.99 s, run at 1.0 s.
                advance(0.99);
                EXPECT_EQ(hideBlocks, 0);
                advance(0.01);
                EXPECT_EQ(hideBlocks, 1);
                tapScreen();
                advance(kFadeWait);
                EXPECT_EQ(hideBlocks, 1) << "a second tap runs nothing more";
            } else {
                // Closed at once; the loading view goes on; no block.
                EXPECT_FALSE(intro->isShowing());
                EXPECT_TRUE(loading->loadingBoxFinished());
                advance(kFadeWait);
                EXPECT_EQ(hideBlocks, 0);
            }
            // In six of the eight passes the intro is still up here; it is closed without its
            // block, so the next pass starts with its own views only.
            intro->silentHide();
            loading->removeFromSuperview();
            advance(1.0);
        }
    }
}

TEST_F(AnimationFakeViewTest, TheStepsFollowTheMovieTheShieldsAndTheBall)
{
    // Only club 2 gets a picture, and the name must carry the device's image base to match what
    // the cell asks for.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "shield_2.png", pngOf(6));
    auto intro = showIntro();
    EXPECT_EQ(intro->animationStep(), 1);
    EXPECT_TRUE(intro->viewBallAnimation()->isHidden());
    EXPECT_FALSE(intro->imgBackground()->isHighlighted());
    // Playing was asked once even though the movie has no content; the intro relies on the
    // player's finish to go on.
    EXPECT_EQ(device::MoviePlayer::playLog().size(), 1u);
    ASSERT_TRUE(intro->loadingFakeMovieView());
    EXPECT_FALSE(intro->loadingFakeMovieView()->videoView()->moviePlayer()->hasContent());
    // The overlays' close notification leaves the intro alone.
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    EXPECT_TRUE(intro->isShowing());
    EXPECT_TRUE(intro->loadingFakeMovieView()->isShowing());

    // The missing movie has finished; the overlay fades after 0.1 s.
    advance(0.1);
    // At 0.1 s the movie overlay has begun to fade but is still on the window; the intro lets go
    // of it only at 1.1 s.
    auto movie = onWindow<LoadingFakeMovieView>();
    ASSERT_TRUE(movie);
    advance(1.0);
    EXPECT_FALSE(intro->loadingFakeMovieView());
    EXPECT_EQ(intro->animationStep(), 2);
    auto shields = intro->loadingFakeLicensesOverlay();
    ASSERT_TRUE(shields);
    EXPECT_EQ(window->subviews().back(), shields) << "the shields lie on top";
    // Posted again because the shields are another overlay, which must ignore the notification
    // just as the movie does.
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    EXPECT_TRUE(shields->isShowing());
    EXPECT_EQ(shields->headerLabel()->text(), "OFFICIAL CLUBS");
    EXPECT_EQ(shields->franchiseCollection()->visibleCells().size(), 2u);
    std::shared_ptr<FranchiseCell> second;
    for (const auto& cell : shields->franchiseCollection()->visibleCells())
        if (auto franchise = std::dynamic_pointer_cast<FranchiseCell>(cell); franchise && franchise->selectedTeam() == 2)
            second = franchise;
    ASSERT_TRUE(second);
    // The picture comes from the server, so the test waits for the image itself and not for a
    // fixed time.
    ASSERT_TRUE(runUntil([&] { return second->imgShield()->image() != nullptr; }));

    advance(kShieldsGone - 0.01);
    EXPECT_EQ(intro->lblEnter()->text(), "");
    advance(0.01);
    EXPECT_FALSE(intro->loadingFakeLicensesOverlay());
    EXPECT_EQ(intro->lblEnter()->text(), "TAP TO ENTER");
    EXPECT_TRUE(intro->imgBackground()->isHighlighted());
    EXPECT_FALSE(intro->viewBallAnimation()->isHidden());
    auto ball = intro->imgBallAnimation();
    // The first pass shows all 27 frames in 1.8 s, the same time the label takes to settle, so
    // both end as step 3 begins.
    EXPECT_EQ(ball->animationImages().size(), 27u);
    EXPECT_DOUBLE_EQ(ball->animationDuration(), 1.8);
    EXPECT_EQ(ball->animationRepeatCount(), 1);

    // Both sizes are read before the animation, since the end positions are measured by them: the
    // label moves right by its own width and the shade up by its own height.
    const double width = intro->lblEnter()->bounds().width();
    const double shade = intro->imgGradientBack()->bounds().height();
    advance(kLabelSettles - 0.01);
    EXPECT_EQ(intro->animationStep(), 2);
    advance(0.01);
    EXPECT_EQ(intro->animationStep(), 3);
    EXPECT_DOUBLE_EQ(intro->lblEnter()->transform().tx, width);
    EXPECT_DOUBLE_EQ(intro->imgGradientBack()->transform().ty, -shade);
    // After the first pass the ball loops frames 19 to 26.
    EXPECT_EQ(ball->animationImages().size(), 8u);
    EXPECT_DOUBLE_EQ(ball->animationDuration(), 0.45);
    EXPECT_EQ(ball->animationRepeatCount(), 0);
    EXPECT_TRUE(ball->isAnimating());
}

TEST_F(AnimationFakeViewTest, TheShieldsCloseTwoAndAHalfSecondsAfterShowingWhateverTheirNumber)
{
    // No club, a few, and more than a screen is likely to hold: the closing hangs on time alone,
    // with the fade from 1.5 s and the block at 2.5 s, not at 2.49 s.
    for (const int clubs : {0, 2, 40}) {
        SCOPED_TRACE(clubs);
        useClubs(clubs);
        int done = 0;
        auto shields = LoadingFakeLicensesOverlay::showWithRealTeams(true, [&] { ++done; });
        EXPECT_EQ(shields->dataSource().size(), size_t(clubs));
        advance(1.5);
        EXPECT_DOUBLE_EQ(shields->alpha(), 0) << "fading";
        advance(0.99);
        EXPECT_EQ(done, 0);
        advance(0.01);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(shields->isShowing());
        advance(1.0);
    }
}

TEST_F(AnimationFakeViewTest, TextsNotLoadedWhenTheMovieEndsFadeTheIntroOutAtOnce)
{
    // This drops the content network's base and the clubs too, so both are set again; only the
    // texts stay missing.
    resetSharedObjects(); // the texts are gone
    AppConfigManager::sharedManager().setCDNBaseURL(server.server().cdnBaseUrl());
    useClubs(2);
    ASSERT_FALSE(I18nManager::sharedManager().isLoaded());
    auto intro = showIntro();
    advance(kMovieGone);
    EXPECT_EQ(intro->animationStep(), 2);
    EXPECT_FALSE(intro->loadingFakeLicensesOverlay()) << "no shields";
    EXPECT_DOUBLE_EQ(intro->alpha(), 0);
    advance(1.0);
    EXPECT_EQ(hideBlocks, 1);
}

TEST_F(AnimationFakeViewTest, AClosedGameShowsTheGameClosedOverlayAndNeverTakesATap)
{
    AppConfigManager::sharedManager().setConfig_cierre_definitivo(true);
    // With a user logged in, a tap that was taken would fade the intro and raise hideBlocks, so
    // the 0 at the end means something.
    UserManager::sharedManager().setUserId("501");
    auto intro = showIntro();
    advance(kMovieGone);
    EXPECT_EQ(intro->animationStep(), 1);
    auto closed = onWindow<GameClosedOverlay>();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->isShowing());
    EXPECT_FALSE(intro->loadingFakeLicensesOverlay());
    advance(20);
    // Handed straight to the intro as well, because the overlay above it may catch a tap sent
    // through the window.
    intro->touchesBegan({}, ui::Event({}, 0));
    tapScreen();
    advance(2);
    EXPECT_TRUE(intro->isShowing());
    EXPECT_EQ(hideBlocks, 0);
}

TEST_F(AnimationFakeViewTest, AMovieOfTheResourcesPlaysToItsEnd)
{
    useEdition(10001);
    const auto resources = base::resourcesDirectory();
    // Any bytes do for the movie's content; its length comes from the .duration file beside it.
    // With 3.0 s, the step changes at 3.0 + 0.1 + 1.0 = 4.1 s.
    std::ofstream(resources / "VSM.m4v") << "movie";
    std::ofstream(resources / "VSM.m4v.duration") << "3.0";
    auto intro = showIntro();
    auto player = intro->loadingFakeMovieView()->videoView()->moviePlayer();
    EXPECT_TRUE(player->hasContent());
    EXPECT_TRUE(player->isPlaying());
    advance(3.0 + 0.1 + 0.99);
    EXPECT_EQ(intro->animationStep(), 1);
    advance(0.01);
    EXPECT_EQ(intro->animationStep(), 2);
    EXPECT_TRUE(intro->loadingFakeLicensesOverlay());
}

TEST_F(AnimationFakeViewTest, ASilentHideClosesWhatRunsAndNothingFollows)
{
    auto loading = showLoadingView();
    TestScreenHost::install().loadingView = [loading] { return loading; };
    auto intro = showIntro();
    // At 1.6 s the shields have been up for 0.5 of their 2.5 s, so both they and the steps after
    // them are still to be stopped.
    advance(kMovieGone + 0.5);
    auto shields = intro->loadingFakeLicensesOverlay();
    ASSERT_TRUE(shields);
    intro->silentHide();
    EXPECT_FALSE(intro->isShowing());
    EXPECT_FALSE(shields->isShowing());
    EXPECT_FALSE(intro->loadingFakeLicensesOverlay());
    EXPECT_TRUE(loading->loadingBoxFinished());
    advance(10);
    EXPECT_EQ(intro->lblEnter()->text(), "") << "no tap screen after a silent hide";
    EXPECT_EQ(hideBlocks, 0);
    EXPECT_FALSE(intro->superview());
}

TEST_F(AnimationFakeViewTest, TheLoadingViewRunsTheIntroAndGoesOnAfterTheTap)
{
    useEdition(10001);
    installCoreWiring();
    UserManager::sharedManager().setUserId("501");
    auto loading = showLoadingView();
    TestScreenHost::install().loadingView = [loading] { return loading; };
    auto intro = loading->animationFakeView();
    ASSERT_TRUE(intro);
    // These calls report everything else as ready, so the only thing that can still hold back the
    // hide request is the intro.
    loading->configurationLoaded();
    loading->textsLoaded();
    loading->userLoaded();
    advance(kSettled + 0.1);
    EXPECT_TRUE(delegate->hideRequests.empty()) << "the intro still runs";

    tapScreen();
    advance(1.0);
    EXPECT_TRUE(loading->loadingBoxFinished());
    EXPECT_FALSE(loading->animationFakeView());
    EXPECT_FALSE(intro->isShowing());
    // Turns the loop once without moving time, so that work queued at the end of the fade is done
    // before the requests are counted.
    advance(0);
    EXPECT_EQ(delegate->hideRequests.size(), 1u);
}

// On both phones the intro is drawn over the whole screen with the version
// on its bottom (on the 568-pt phone it once kept the 480-pt phone's places,
// the version 96 pt above the bottom).
TEST_F(AnimationFakeViewTest, OnBothPhonesTheIntroFillsTheScreenWithTheVersionAtItsBottom)
{
    for (const DeviceCase& each : everyDevice()) {
        if (each.idiom == device::UserInterfaceIdiom::Pad)
            continue;
        SCOPED_TRACE(each.name);
        // The device is changed before the intro is made, so that the intro is laid out for this
        // screen.
        becomeDevice(each);
        auto intro = showIntro();
        const double height = each.screen.height();
        EXPECT_EQ(intro->frame().height(), height);
        const ui::View& version = *intro->lblVersion();
        // The label's frame is relative to its own superview, so it is converted to the intro's
        // coordinates before being compared with the screen's height.
        const gfx::Rect place = version.convertRectToView(version.bounds(), intro.get());
        EXPECT_LE(place.maxY(), height);
        // On a 568-pt screen the label must end between 548 and 568; one left 96 pt above the
        // bottom would end at 472 and fail.
        EXPECT_GE(place.maxY(), height - 20);
        intro->removeFromSuperview();
    }
}

// Checks only that the picture could be written; how it looks is left to whoever opens it.
TEST_F(AnimationFakeViewTest, SnapshotOfTheTapScreenForPeopleToLookAt)
{
    auto intro = showIntro();
    advance(kSettled + 0.3);
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "intro-tap-screen.png"));
}

} // namespace
