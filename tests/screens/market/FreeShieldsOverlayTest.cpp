/*
 * Drives the overlay that offers free shields and checks its four options: the offer wall, a video
 * and the two account links. The fixture puts recording doubles behind the video network, the
 * social kit and the My Account navigation, so a test taps a button and then reads what was
 * recorded. A test sets the accounts first, then calls open(), which returns once the buttons can
 * take a tap. After the tap it moves the clock with advance() or turns the main loop with
 * runUntil() until the effect arrives. Doubles live as long as the fixture, so tests that loop
 * compare counts taken before and after.
 */
#include "tests/screens/market/BuyShieldsTestSupport.h"

#include "Managers/KLConnectManager.h"
#include "platform/services/FullScreenAdCover.h"
#include "platform/services/LocalRewardedVideoService.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/services/SocialNetworkKit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/RewardedVideoServiceAdapter.h"
#include "screens/market/FreeShieldsOverlay.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

// A rewarded-video network whose one zone is ready or not.
class RecordingVideoNetwork : public RewardedVideoNetwork {
public:
    // Both conditions must hold: with ready true "zone-main" reads as active and another id gives
    // 1, and with ready false "zone-main" gives 1 as well.
    int zoneStatus(const std::string& zoneId) override
    {
        return ready && zoneId == "zone-main" ? kZoneStatusActive : 1;
    }
    // The callback is dropped, so a video started here never reports its end. The double-tap test
    // needs an ending and installs another network for that reason.
    void playVideoInZone(const std::string& zoneId, AttemptFinished) override { played.push_back(zoneId); }

    // Read at each status query, so a test can flip it between cases without installing the
    // network again.
    bool ready = true;
    std::vector<std::string> played;
};

// GoogleTest builds a new fixture for each test, so the lists of played zones and opened sections
// start empty every time.
class FreeShieldsTest : public BuyShieldsTest {
protected:
    void SetUp() override
    {
        // The base runs first, so that the lines below override what it sets and not the other way
        // round.
        BuyShieldsTest::SetUp();
        Json texts = storeTexts();
        // These words are in mixed case while the texts test expects capitals, which shows that
        // the overlay does the capitalising.
        texts["shieldcash"]["ver_videos"] = "Watch videos";
        texts["mi_cuenta"] = {{"fb_connect", "Link social"}, {"vsm_account", "Maker account"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        base::Installed<RewardedVideoNetwork>::replace(video);
        // This must be the id RecordingVideoNetwork::zoneStatus compares with. With another id no
        // zone would read as active and the video button would turn to the offer wall.
        AppConfigManager::sharedManager().setAdColonyZoneId(std::string("zone-main"));
        AppConfigManager::sharedManager().setAdColonyActive(1);
        // The buttons' pictures come from the test's own server; open() waits for them.
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
        TestNavigator& social = TestNavigator::install();
        // The handler writes into this fixture, one entry per call, so the order and the number of
        // openings can both be checked.
        social.myAccount = [this](int section) { myAccountOpened.push_back(section); };
        base::Installed<services::SocialNetworkKit>::replace(kit);
    }

    void resetSharedState() override
    {
        BuyShieldsTest::resetSharedState();
        // The kit was put in a slot outside the fixture; emptying it keeps a later test from
        // finding this test's kit there.
        base::Installed<services::SocialNetworkKit>::replace(nullptr);
    }

    // The accounts as the user record left them: linked or not, and the
    // shields a link would grant.
    static void accounts(bool socialLinked, int socialShields, bool makerLinked, int makerShields)
    {
        KLConnectManager& connect = KLConnectManager::sharedManager();
        // The shields are in the record whether the account is linked or not; the id and name tell
        // the two apart. So accounts(true, 5, false, 8) gives a social record with three keys and
        // a maker record with "escudos" alone.
        Json social{{"escudos", socialShields}};
        if (socialLinked)
            social.update({{"id_fb", "123"}, {"name", "Ana"}});
        Json maker{{"escudos", makerShields}};
        if (makerLinked)
            maker.update({{"id_vsm", 9}, {"nick", "mk"}});
        connect.setFacabookData(social);
        connect.setVsmData(maker);
    }

    // Shown as a player sees it complete: zoomed in, with the buttons'
    // pictures from the content network in and faded in (a button whose late
    // picture is still fading takes no tap).
    std::shared_ptr<FreeShieldsOverlay> open()
    {
        auto overlay = FreeShieldsOverlay::make();
        overlay->show();
        finishAnimations();
        const ui::Button* buttons[] = {overlay->btnOfferWorld().get(), overlay->btnDirectPlay().get(),
                                       overlay->btnFBConnect().get(), overlay->btnVSMAccount().get()};
        // Hidden buttons are skipped, so an option that is not offered cannot hold up the wait.
        // The check is an EXPECT because a GoogleTest ASSERT returns without a value, which a
        // method that returns the overlay does not allow.
        EXPECT_TRUE(runUntil([&] {
            for (const ui::Button* button : buttons)
                if (!button->isHidden() && !button->currentBackgroundImage())
                    return false;
            return true;
        }, 10.0)) << "the buttons' pictures came";
        // The last picture may have arrived only now, so a whole fade is run after the wait.
        advance(FreeShieldsOverlay::kPictureFade);
        return overlay;
    }

    // Counts the window's direct subviews that are a ViewClass or derive from it; views nested
    // deeper are not looked at. Each cast adds 0 or 1.
    template <class ViewClass>
    int windowViewsOf() const
    {
        int count = 0;
        for (const auto& view : window->subviews())
            count += dynamic_cast<const ViewClass*>(view.get()) != nullptr;
        return count;
    }

    // A running total over the whole test: a loop has to note it before its step and compare the
    // difference.
    std::size_t callsTo(const std::string& name) const { return offerWall->recorder().countOf(name); }

    // The same object is installed as the network, so changing ready or reading played here acts
    // on what the overlay uses.
    std::shared_ptr<RecordingVideoNetwork> video = std::make_shared<RecordingVideoNetwork>();
    std::shared_ptr<services::LocalSocialNetworkKit> kit = std::make_shared<services::LocalSocialNetworkKit>();
    std::vector<int> myAccountOpened;
};

TEST_F(FreeShieldsTest, TheLinkingOptionsShowWhileUnlinkedWithShieldsAndCloseTheirGaps)
{
    // The first four fields are the accounts, the last four what must be seen. For {true, 5,
    // false, 8} the social link is hidden because it is linked, the maker link shows its 8 shields
    // in the first slot, and the container keeps its full height because one link remains. It gets
    // shorter only when neither link shows.
    const struct {
        bool socialLinked;
        int socialShields;
        bool makerLinked;
        int makerShields;
        bool social, maker, makerInFirstSlot, shorter;
    } cases[] = {
        {false, 5, false, 8, true, true, false, false},
        {true, 5, false, 8, false, true, true, false},
        {false, 0, false, 8, false, true, true, false},
        {false, 5, true, 8, true, false, false, false},
        {false, 5, false, 0, true, false, false, false},
        {true, 5, true, 8, false, false, false, true},
        {false, 0, false, 0, false, false, false, true},
    };
    for (const DeviceCase& each : everyDevice()) {
        // The device is set before an overlay is made, so that the frames compared below are that
        // device's.
        becomeDevice(each);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << each.name << ": " << c.socialLinked << c.socialShields << c.makerLinked
                                            << c.makerShields);
            accounts(c.socialLinked, c.socialShields, c.makerLinked, c.makerShields);
            // The overlay is made but not shown: visibility, texts and frames are already settled
            // by make(), so nothing has to be waited for.
            auto overlay = FreeShieldsOverlay::make();
            EXPECT_EQ(!overlay->btnFBConnect()->isHidden(), c.social);
            EXPECT_EQ(!overlay->lblFBShields()->isHidden(), c.social);
            EXPECT_EQ(!overlay->imgRibbonFB()->isHidden(), c.social);
            EXPECT_EQ(!overlay->btnVSMAccount()->isHidden(), c.maker);
            EXPECT_EQ(!overlay->lblVSMShields()->isHidden(), c.maker);
            EXPECT_EQ(!overlay->imgRibbonVSM()->isHidden(), c.maker);
            if (c.social) {
                EXPECT_EQ(overlay->lblFBShields()->text(), "5");
            }
            if (c.maker) {
                EXPECT_EQ(overlay->lblVSMShields()->text(), "8");
            }
            // The frames are compared for hidden options too. With {true, 5, true, 8} neither link
            // shows, and the maker option must still have its own place.
            EXPECT_EQ(overlay->btnVSMAccount()->frame() == overlay->btnFBConnect()->frame(), c.makerInFirstSlot);
            EXPECT_EQ(overlay->lblVSMShields()->frame() == overlay->lblFBShields()->frame(), c.makerInFirstSlot);
            EXPECT_EQ(overlay->imgRibbonVSM()->frame() == overlay->imgRibbonFB()->frame(), c.makerInFirstSlot);
            // The container loses the linking row with the gap above it: it ends
            // at the first row's foot, at the device's measures.
            const auto& lowestRow = c.shorter ? overlay->btnDirectPlay() : overlay->btnFBConnect();
            // The social button marks the foot of the linking row even when it is hidden, since
            // the maker button then takes over its frame.
            EXPECT_EQ(overlay->btnContainerView()->frame().height(), lowestRow->frame().maxY());
            // The offer wall and the video are always there.
            EXPECT_FALSE(overlay->btnOfferWorld()->isHidden());
            EXPECT_FALSE(overlay->btnDirectPlay()->isHidden());
        }
    }
}

// On every device the panel is drawn at the device's measures, centred, with
// its four options on it, and the video option takes its tap.
TEST_F(FreeShieldsTest, OnEveryDeviceThePanelFitsTheScreenAndItsOptionsTakeTheirTaps)
{
    // Both accounts are unlinked and grant shields, so all four options are visible and can be
    // measured.
    accounts(false, 5, false, 8);
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto overlay = open();
        const auto& panel = *overlay->contentView();
        expectPanelDrawnForDevice(panel, *window, each);
        for (const auto& option : {overlay->btnOfferWorld(), overlay->btnDirectPlay(), overlay->btnFBConnect(),
                                   overlay->btnVSMAccount()})
            EXPECT_TRUE(liesWithin(*option, panel));
        // The recorder is kept from one device to the next, so the tap is checked as one more than
        // before.
        const std::size_t played = video->played.size();
        ASSERT_TRUE(tap(*overlay->btnDirectPlay()));
        EXPECT_EQ(video->played.size(), played + 1);
        // Each overlay is closed completely before the next device's window is made.
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(FreeShieldsTest, TextsAreTheStoresAndTheAccountsInCapitals)
{
    auto overlay = open();
    EXPECT_EQ(overlay->lblTitle()->text(), "Free shields");
    EXPECT_EQ(overlay->btnDirectPlay()->currentTitle(), "WATCH VIDEOS");
    EXPECT_EQ(overlay->btnFBConnect()->currentTitle(), "LINK SOCIAL");
    EXPECT_EQ(overlay->btnVSMAccount()->currentTitle(), "MAKER ACCOUNT");
}

TEST_F(FreeShieldsTest, AReadyVideoPlaysAndTheOverlayHidesAfterAMoment)
{
    auto overlay = open();
    ASSERT_TRUE(tap(*overlay->btnDirectPlay()));
    EXPECT_EQ(video->played, std::vector<std::string>{"zone-main"});
    // A ready video must leave the offer wall out of it altogether.
    EXPECT_EQ(callsTo("getFullScreenAd"), 0u);
    // The delay is checked from both sides: 0.05 s before its end the overlay still shows, and 0.1
    // s later, 0.05 s past it, it is gone.
    advance(FreeShieldsOverlay::kHideAfterVideo - 0.05);
    EXPECT_TRUE(overlay->isShowing());
    advance(0.1);
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(FreeShieldsTest, WithoutAVideoTheOfferWallsAdIsAskedForWithTheButtonDisabledUntilItsAnswer)
{
    // A video needs the switch on and the zone ready, and each row lacks at least one. In {false,
    // true, true} the zone is ready but the switch is off, so the offer wall must still be asked.
    const struct {
        bool switchOn, zoneReady, adAvailable;
    } cases[] = {
        {false, true, true},
        {true, false, true},
        {true, false, false},
        {false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switchOn << c.zoneReady << c.adAvailable);
        AppConfigManager::sharedManager().setAdColonyActive(c.switchOn ? 1 : 0);
        video->ready = c.zoneReady;
        video->played.clear();
        offerWall->setFullScreenAdAvailable(c.adAvailable);
        const std::size_t shownBefore = callsTo("showFullScreenAd");
        auto overlay = open();
        ASSERT_TRUE(tap(*overlay->btnDirectPlay()));
        EXPECT_TRUE(video->played.empty());
        EXPECT_FALSE(overlay->btnDirectPlay()->isEnabled());
        EXPECT_EQ(offerWall->recorder().calls().back().name, "getFullScreenAd");
        // This pass of the main loop delivers the ad's answer. The disabled button can only be
        // seen before it, because the answer enables the button again whether or not there was an
        // ad.
        base::RunLoop::main().runOnce();
        EXPECT_TRUE(overlay->btnDirectPlay()->isEnabled());
        EXPECT_EQ(callsTo("showFullScreenAd") - shownBefore, c.adAvailable ? 1u : 0u);
        // Unlike a played video, the offer wall's ad does not take the overlay away.
        advance(1);
        EXPECT_TRUE(overlay->isShowing()) << "the ad shows over it";
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(FreeShieldsTest, TheOfferWallShowsItsOffersAndItsPointsAreRefreshedWhenItsViewCloses)
{
    auto overlay = open();
    ASSERT_TRUE(tap(*overlay->btnOfferWorld()));
    EXPECT_EQ(callsTo("showOffers"), 1u);
    EXPECT_EQ(callsTo("getPoints"), 0u);
    // The refresh is posted when the wall's view closes: wait for it, since
    // other work may be queued on the main loop before it.
    advance(services::FullScreenAdCover::kShowSeconds);
    EXPECT_TRUE(runUntil([&] { return callsTo("getPoints") == 1u; }, 10.0));
    // After a full-screen ad too.
    overlay->showFullScreenAd();
    // The ad must have started before the clock moves by its length, or the time would pass
    // without it. The points then reach 2 in total, one refresh for each view that closed.
    ASSERT_TRUE(runUntil([&] { return callsTo("showFullScreenAd") == 1u; }, 10.0));
    advance(services::FullScreenAdCover::kShowSeconds);
    EXPECT_TRUE(runUntil([&] { return callsTo("getPoints") == 2u; }, 10.0));
    // Offers that failed show no view.
    offerWall->setOffersAvailable(false);
    ASSERT_TRUE(tap(*overlay->btnOfferWorld()));
    base::RunLoop::main().runOnce();
    EXPECT_EQ(callsTo("getPoints"), 2u);
    EXPECT_TRUE(overlay->isShowing());
}

// The ad a tap on the video button starts covers the screen as it plays, so
// the second tap of a double tap meets the ad, not the button: one ad, and
// one reward or one refresh of the offer wall's points when it ends.
TEST_F(FreeShieldsTest, ADoubleTapOnTheVideoButtonPlaysOneAd)
{
    // Counts successful endings only, so a granted of 1 means that exactly one video ended with
    // its reward.
    struct Rewards : services::RewardedVideoDelegate {
        void onReward(bool success, const std::string&, int, const std::string&) override
        {
            if (success)
                ++granted;
        }
        int granted = 0;
    };
    for (const bool rewardedVideo : {false, true}) {
        SCOPED_TRACE(rewardedVideo ? "a rewarded video" : "the offer wall's full-screen ad");
        AppConfigManager::sharedManager().setAdColonyActive(rewardedVideo ? 1 : 0);
        auto videos = std::make_shared<services::LocalRewardedVideoService>();
        auto rewards = std::make_shared<Rewards>();
        videos->configure("app", {"zone-main"}, rewards, false);
        // This service plays videos to their end, unlike the fixture's recorder. The adapter
        // installed next stands between it and the overlay.
        base::Installed<services::RewardedVideoService>::replace(videos);
        base::Installed<RewardedVideoNetwork>::replace(std::make_shared<RewardedVideoServiceAdapter>());
        const std::size_t adsBefore = callsTo("showFullScreenAd");
        const std::size_t pointsBefore = callsTo("getPoints");

        auto overlay = open();
        ASSERT_TRUE(queueDoubleTapAtCentre(*window, *overlay->btnDirectPlay()));
        // The order matters: both touches have to be delivered, then the ad needs its full length,
        // and the calls its end puts on the main loop have to run before anything is counted.
        ASSERT_TRUE(runUntil([&] { return !window->hasQueuedTouches(); }));
        advance(services::FullScreenAdCover::kShowSeconds);
        ASSERT_TRUE(runUntil([&] { return !base::RunLoop::main().hasQueuedCalls(); }));
        if (rewardedVideo) {
            EXPECT_EQ(videos->recorder().countOf("playVideoInZone"), 1u);
            EXPECT_EQ(rewards->granted, 1);
        } else {
            EXPECT_EQ(callsTo("showFullScreenAd") - adsBefore, 1u);
            EXPECT_EQ(callsTo("getPoints") - pointsBefore, 1u);
        }
        EXPECT_EQ(windowViewsOf<services::FullScreenAdCover>(), 0) << "the ad has ended";
        overlay->hide();
        finishAnimations();
        base::Installed<services::RewardedVideoService>::replace(nullptr);
    }
}

TEST_F(FreeShieldsTest, TheLinksOpenMyAccountThenTheirFlowAndHide)
{
    accounts(false, 5, false, 8);
    auto social = open();
    ASSERT_TRUE(tap(*social->btnFBConnect()));
    // These checks follow the tap with no wait between: opening section 0, starting the login and
    // hiding all belong to the tap.
    EXPECT_EQ(myAccountOpened, std::vector<int>{0});
    EXPECT_EQ(kit->recorder().countOf("openSession"), 1u) << "the social login's dialog";
    EXPECT_FALSE(social->isShowing());
    finishAnimations();

    auto maker = open();
    ASSERT_TRUE(tap(*maker->btnVSMAccount()));
    // The list runs on from the first half, so the second 0 is the maker link's tap.
    EXPECT_EQ(myAccountOpened, (std::vector<int>{0, 0}));
    EXPECT_FALSE(maker->isShowing());
}

TEST_F(FreeShieldsTest, PictureOfTheFreeShields)
{
    useRenderedPictures();
    accounts(true, 5, false, 8);
    auto overlay = open();
    // The faces come from the content network (when the build drew them).
    runUntil([&] {
        // The social button is left out because accounts(true, ...) hides it.
        return overlay->btnOfferWorld()->currentBackgroundImage() && overlay->btnDirectPlay()->currentBackgroundImage() &&
               overlay->btnVSMAccount()->currentBackgroundImage();
    }, 5.0);
    // The result of the wait is not checked, so the picture is taken even if a face has not come
    // within 5 seconds.
    advance(1.0);
    snapshot("free_shields_maker_only.png");
}

} // namespace
