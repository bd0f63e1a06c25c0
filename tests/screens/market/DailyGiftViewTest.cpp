/*
 * Opens the daily gift overlay from hand-built records and checks what each day shows, what
 * collecting changes and how its animations run. A record carries a row of days and a zero-based
 * current day; open shows it, taps choose days, and collect sends the request and waits for its
 * answer. Answers are queued on the test server before the tap that uses them. The answer cases
 * differ in whether the gift is stamped, recorded as a design event, or left for another try, and
 * the last tests cover damaged records, timing and a picture.
 */
#include "screens/market/DailyGiftView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "server/Answer.h"
#include "tests/screens/market/MarketScreenTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DailyGiftViewTest : public MarketScreenTest {
protected:
    void SetUp() override
    {
        // Day-button pictures are compared by what was loaded.
        useRenderedPictures();
        MarketScreenTest::SetUp();
    }
    void TearDown() override
    {
        // The custom address is kept by a shared manager, so a test that sets it would otherwise
        // leave it to the next one.
        AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
        MarketScreenTest::TearDown();
    }

    void addTexts(Json& texts) override
    {
        texts["daily"] = {{"titulo", "Daily gift"}, {"subtitulo", "Come back every day"}, {"recoge_ahora", "Collect now!"}};
        texts["comun"]["continuar"] = "Continue";
    }

    static Json day(int type, int amount, int collected, const std::string& desc)
    {
        // Collected is written as the number 0 or 1, and desc is the text expected under the gift
        // when that day is shown.
        return {{"tipo", type}, {"cantidad", amount}, {"recogido", collected}, {"desc", desc}};
    }
    static Json equipment()
    {
        return {{"id", 201}, {"nombre", "Speed boots"}, {"tipo", 2}, {"posicion", 4}, {"ataque", 40}, {"defensa", 0},
                {"partidos_valido", 5}};
    }

    // A seven-day row on day `today`: shields, cash, shields, a boost item,
    // cash, an equipment item, and 100 shields on the last day; the days
    // before today collected (and today when `todayCollected`).
    static Json row(int today, bool todayCollected = false)
    {
        // The amounts matter to later checks: day 2 gives the recorded value 20 and day 4 gives
        // 20000. Days 3 and 5 have amount 0 because their gift is described by the item data added
        // below.
        Json days = {day(1, 10, 0, "10 shields"),      day(2, 5000, 0, "5,000 cash"),  day(1, 20, 0, "20 shields"),
                     day(3, 0, 0, "A massage"),          day(2, 20000, 0, "20,000 cash"), day(4, 0, 0, "Speed boots"),
                     day(1, 100, 0, "100 shields at last")};
        days[3]["datos"] = {{"id", 3}, {"nombre", "Massage"}, {"tipo", 1}, {"desc", "Train without tiring"}};
        days[5]["datos"] = equipment();
        // Day numbers start at 0. For today 2 this marks days 0 and 1, and day 2 as well when
        // todayCollected is set; for today 6 with it set, all seven are marked.
        for (int i = 0; i < today || (todayCollected && i == today); ++i)
            days[std::size_t(i)]["recogido"] = 1;
        return days;
    }
    static Json daily(int today, bool todayCollected = false)
    {
        return {{"hasRecibidoHoy", "0"}, {"bonus", row(today, todayCollected)}, {"day_inRow", today}};
    }

    std::shared_ptr<DailyGiftView> open(const Json& record)
    {
        auto view = DailyGiftView::makeDailyViewWithDictionary(record, DailyGiftView::kNibName);
        view->show();
        // The opening zoom is run to its end, so taps that follow meet a panel at rest. This uses
        // up part of the header's delay, which the header test allows for.
        finishAnimations();
        return view;
    }

    static std::vector<bool> enabledDays(const DailyGiftView& view)
    {
        std::vector<bool> enabled;
        for (const auto& button : view.arrayBtnDays())
            enabled.push_back(button->isEnabled());
        return enabled;
    }

    // A missing view counts as not shown, so a false result does not prove that the view exists
    // and is hidden.
    static bool shows(const std::shared_ptr<ui::View>& view) { return view && !view->isHidden(); }
    static bool collectNowShown(const DailyGiftView& view)
    {
        // Both the button and its text must be visible. A false result therefore also covers the
        // case where just one of them was hidden.
        return shows(view.btnClickHere()) && shows(view.txtClickHere());
    }
    template <class T>
    static std::shared_ptr<T> giftView(const DailyGiftView& view)
    {
        // The gift is recognised by its class among the container's direct subviews; null means
        // that no gift of this class is there, though one of another class may be.
        for (const auto& subview : view.containerView()->subviews())
            if (auto gift = std::dynamic_pointer_cast<T>(subview))
                return gift;
        return nullptr;
    }

    std::shared_ptr<DailyGiftView> collect(const std::shared_ptr<DailyGiftView>& view)
    {
        // Taken before the tap so that the wait is for this request, even when the test has
        // collected before.
        const std::size_t before = server.server().requestsFor(DailyGiftView::kScript).size();
        EXPECT_TRUE(tap(*view->btnClickHere()));
        EXPECT_TRUE(waitForRequests(DailyGiftView::kScript, before + 1));
        // The request has only arrived at this point; settling lets the overlay act on the answer
        // before the test looks at it.
        settle();
        return view;
    }
};

TEST_F(DailyGiftViewTest, OnTheThirdDayTheEarlierDaysAndTheLastOneAreEnabledAndTodayWaitsForCollecting)
{
    auto view = open(daily(2));
    EXPECT_EQ(view->txtTitle()->text(), "Daily gift");
    EXPECT_EQ(view->txtSubTitle()->text(), "Come back every day");
    EXPECT_EQ(view->txtClickHere()->text(), "Collect now!");
    // The text was given as Continue, so this also checks that the button puts its title in
    // capitals.
    EXPECT_EQ(view->btnContinuar()->currentTitle(), "CONTINUE");
    // Days 0 to 2 are open because they are not after today, and day 6 because it is the last of
    // the row and may be looked at early. Days 3 to 5 stay locked.
    EXPECT_EQ(enabledDays(*view), (std::vector<bool>{true, true, true, false, false, false, true}));
    // The picture's number counts from 1, so day 2 uses day3.
    EXPECT_EQ(view->imgBackDays()->image(), gfx::Image::named("daily_day3.png"));
    EXPECT_EQ(view->shownDay(), 2);
    EXPECT_TRUE(collectNowShown(*view));
    EXPECT_FALSE(shows(view->containerView()));
    EXPECT_FALSE(shows(view->imgCollected()));
    EXPECT_FALSE(shows(view->btnContinuar()));
    EXPECT_EQ(view->txtDesc()->text(), "20 shields");
}

TEST_F(DailyGiftViewTest, EachDayShowsItsGiftByWhetherItWasCollected)
{
    auto view = open(daily(2));
    struct Case {
        int day;
        bool stamp, collectNow, gift;
        const char* desc;
    };
    // Today comes last, after three days that show a gift, so that the case also proves their gift
    // and stamp are cleared away. Day 6 is the mixed case: its gift is shown ahead of time, with
    // neither a stamp nor a way to collect it.
    for (const Case& c : {Case{0, true, false, true, "10 shields"}, Case{1, true, false, true, "5,000 cash"},
                          Case{6, false, false, true, "100 shields at last"}, Case{2, false, true, false, "20 shields"}}) {
        SCOPED_TRACE(c.day);
        ASSERT_TRUE(tap(*view->arrayBtnDays()[std::size_t(c.day)]));
        EXPECT_EQ(view->shownDay(), c.day);
        EXPECT_EQ(shows(view->imgCollected()), c.stamp);
        EXPECT_EQ(collectNowShown(*view), c.collectNow);
        EXPECT_EQ(shows(view->containerView()), c.gift);
        EXPECT_EQ(view->txtDesc()->text(), c.desc);
    }
    // The shown gift fades in.
    ASSERT_TRUE(tap(*view->arrayBtnDays()[1]));
    // Several gifts have been shown by now; a count of 1 means each new one replaced the one
    // before it.
    EXPECT_EQ(view->containerView()->subviews().size(), 1u) << "one gift at a time";
    auto cash = giftView<BonusShieldCash>(*view);
    ASSERT_TRUE(cash);
    EXPECT_NE(cash->lblShieldCash()->text().find("5"), std::string::npos);
    EXPECT_TRUE(view->containerView()->layer()->animationForKey("opacity"));
    EXPECT_TRUE(designEvents().empty()) << "showing a collected day records nothing";
}

// On every device each day button takes its tap on the panel, and an item
// gift is drawn at the size of its place, whole on the panel.
TEST_F(DailyGiftViewTest, OnEveryDeviceEachDayAnswersATapAndAnItemGiftFillsItsPlace)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        // With today at 6 and collected, every day is enabled, which the taps on all seven buttons
        // need.
        auto view = open(daily(6, true));
        const auto& panel = view->contentView();
        EXPECT_GE(panel->frame().width(), each.screen.width() * 0.7) << "the panel takes the screen's width";
        for (std::size_t i = 0; i < view->arrayBtnDays().size(); ++i) {
            SCOPED_TRACE(i);
            // The tap goes to the button's centre through the window, so a view lying over the
            // button would make the step fail.
            ASSERT_TRUE(tapCentre(*window, *view->arrayBtnDays()[i]));
            EXPECT_EQ(view->shownDay(), int(i));
        }
        // Day 5 carries the equipment data and so shows the item view.
        ASSERT_TRUE(tapCentre(*window, *view->arrayBtnDays()[5]));
        auto item = giftView<BonusEquipmtBoostView>(*view);
        ASSERT_TRUE(item);
        const auto& place = view->containerView();
        // Both widths are converted to window coordinates, so any scaling of the item or its place
        // is included; the tolerance is one point.
        EXPECT_NEAR(item->convertRectToView(item->bounds(), nullptr).width(),
                    place->convertRectToView(place->bounds(), nullptr).width(), 1);
        // Measured in the panel's own coordinates this time, to check that no part of the item
        // passes its left, right or bottom edge.
        const gfx::Rect drawn = item->convertRectToView(item->bounds(), panel.get());
        EXPECT_GE(drawn.minX(), 0);
        EXPECT_LE(drawn.maxX(), panel->bounds().width());
        EXPECT_LE(drawn.maxY(), panel->bounds().height());
        // The overlay is closed before the next device is set up, so that two of them never share
        // the window.
        view->hide();
        finishAnimations();
    }
    // Goes back to the first device in the list, so the last one tried is not left in place.
    becomeDevice(everyDevice()[0]);
}

TEST_F(DailyGiftViewTest, AnItemGiftShowsTheItemViewWhateverTheDaysKind)
{
    Json record = daily(6);
    // The last day: its own kind says shields, its item data an equipment.
    record["bonus"][6]["datos"] = equipment();
    // The day must count as collected for the overlay to show its gift on opening; otherwise today
    // would wait for collecting.
    record["bonus"][6]["recogido"] = 1;
    auto view = open(record);
    auto item = giftView<BonusEquipmtBoostView>(*view);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->lblName()->text(), "Speed boots");
    EXPECT_FALSE(giftView<BonusShieldCash>(*view));
}

TEST_F(DailyGiftViewTest, DayButtonPicturesFollowKindPlaceAndState)
{
    // The team number goes into the club picture names expected below, as in btn_gold_shield_7. It
    // is set before the view is made.
    UserManager::sharedManager().setIdTeam(7);
    auto view = DailyGiftView::makeDailyViewWithDictionary(daily(2), DailyGiftView::kNibName);
    using Image = DailyGiftView::DayButtonImage;
    struct Case {
        int type, day;
        bool collected;
        Image expected;
    };
    // A collected day is gold on the last day and green on others. An uncollected last day is gray
    // with its kind, while an earlier one shows its number counted from 1: day 2 gives btn_gray_3.
    // Just the shield kind has a second name. For an uncollected shield day before the last, that
    // name ends in an underscore with no team number.
    const Case cases[] = {
        {1, 6, true, {"btn_gold_shield.png", "personalizada.btn_gold_shield_7.png"}},
        {1, 6, false, {"btn_gray_shield.png", "personalizada.btn_gray_shield_7.png"}},
        {1, 2, true, {"btn_green_shield.png", "personalizada.btn_green_shield_7.png"}},
        {1, 2, false, {"btn_gray_3.png", "btn_gray_3_.png"}},
        {2, 6, true, {"btn_gold_cash.png", std::nullopt}},
        {3, 6, false, {"btn_gray_boost.png", std::nullopt}},
        {4, 1, true, {"btn_green_equipment.png", std::nullopt}},
        {4, 1, false, {"btn_gray_2.png", std::nullopt}},
        {5, 4, false, {"btn_gray_5.png", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.resource);
        EXPECT_EQ(view->getImageForGiftType(c.type, c.day, c.collected), c.expected);
    }
}

TEST_F(DailyGiftViewTest, ShieldDayButtonsTakeTheirClubPictureWhenItArrives)
{
    UserManager::sharedManager().setIdTeam(1);
    AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    // The picture is put on the server before the overlay opens, because opening is what asks for
    // it. Its name has team 1 and the device's prefix.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "personalizada.btn_green_shield_1.png",
                             pngOf(9));
    auto view = open(daily(2));
    // Days 0 and 2 are shields days; day 1 is cash and keeps its resource.
    auto first = view->arrayBtnDays()[0];
    // The served picture is 9 pixels wide, which tells it apart from the resource shown until it
    // arrives.
    ASSERT_TRUE(runUntil([&] { return first->currentBackgroundImage() && first->currentBackgroundImage()->pixelWidth() == 9; }, 10.0));
    EXPECT_EQ(view->arrayBtnDays()[1]->currentBackgroundImage(), gfx::Image::named("btn_green_cash.png"));
    // A late picture for a stale state of the button, or for no day, is dropped.
    const auto before = view->arrayBtnDays()[2]->currentBackgroundImage();
    // The last argument is the day's index. Day 2 exists, but the address is not the one its
    // button waits for; the next call has an index that is no day. Neither may change the button.
    view->imageManager(*VSMImageManager::sharedManager(), gfx::Image::blank(5, 5), "http://stale/", std::int32_t(2));
    view->imageManager(*VSMImageManager::sharedManager(), gfx::Image::blank(5, 5), "http://stale/", std::int32_t(-1));
    EXPECT_EQ(view->arrayBtnDays()[2]->currentBackgroundImage(), before);
}

TEST_F(DailyGiftViewTest, CollectingRefillsStampsTodayShowsContinueAndRecordsTheGiftOnce)
{
    // The answer brings the whole row again with day 2 now collected, and the overlay refills from
    // it.
    server.server().enqueue(DailyGiftView::kScript, "recoger",
                            standin::Answer::json({{"status", 0}, {"datos", {{"daily", {{"bonus", row(2, true)}, {"day_inRow", 2}}}}}}));
    auto view = open(daily(2));
    collect(view);
    EXPECT_EQ(lastForm(DailyGiftView::kScript).at("op"), "recoger");
    EXPECT_EQ(view->shownDay(), 2);
    EXPECT_TRUE(shows(view->imgCollected()));
    EXPECT_TRUE(shows(view->containerView()));
    EXPECT_FALSE(collectNowShown(*view));
    EXPECT_TRUE(shows(view->btnContinuar()));
    // The event's value is the amount of day 2 in the row, and its name follows the kind of gift.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:Daily=20"}));

    // Showing today's gift again records nothing more.
    ASSERT_TRUE(tap(*view->arrayBtnDays()[0]));
    ASSERT_TRUE(tap(*view->arrayBtnDays()[2]));
    EXPECT_TRUE(shows(view->imgCollected()));
    EXPECT_EQ(designEvents().size(), 1u);

    ASSERT_TRUE(tap(*view->btnContinuar()));
    EXPECT_FALSE(view->isShowing());
    EXPECT_FALSE(DailyGiftView::isSomeDailyShowing());
}

TEST_F(DailyGiftViewTest, TwoQuickTapsOnCollectNowCollectOnce)
{
    server.server().enqueue(DailyGiftView::kScript, "recoger",
                            standin::Answer::json({{"status", 0}, {"datos", {{"daily", {{"bonus", row(2, true)}, {"day_inRow", 2}}}}}}));
    // A second request would be refused with this answer. It is queued so that a double send meets
    // a realistic reply, and the request count below is what shows that none was sent.
    server.server().enqueue(DailyGiftView::kScript, "recoger",
                            standin::Answer::json({{"status", 1}, {"mensaje", "Ya has recogido el regalo de hoy."}}));
    auto view = open(daily(2));
    ASSERT_TRUE(doubleTapCentre(*window, *view->btnClickHere()));
    // Waits for everything sent to be handled and not for a fixed count, since a count of 1 would
    // be reached before a second request could show up.
    ASSERT_TRUE(waitForRequestsHandled());

    EXPECT_EQ(server.server().requestsFor(DailyGiftView::kScript).size(), 1u);
    EXPECT_TRUE(shows(view->imgCollected()));
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:Daily=20"}));
}

TEST_F(DailyGiftViewTest, TheStampDropsThenBouncesOnTheClock)
{
    server.server().enqueue(DailyGiftView::kScript, "recoger",
                            standin::Answer::json({{"status", 0}, {"datos", {{"daily", {{"bonus", row(2, true)}, {"day_inRow", 2}}}}}}));
    auto view = open(daily(2));
    // The tap is made directly and the wait ends as soon as the stamp has its animation, so the
    // times below are counted from the start of the drop.
    ASSERT_TRUE(tap(*view->btnClickHere()));
    ASSERT_TRUE(waitForRequests(DailyGiftView::kScript, 1));
    auto stamp = view->imgCollected();
    ASSERT_TRUE(runUntil([&] { return shows(stamp) && stamp->layer()->animationForKey("transform"); }, 10.0));
    EXPECT_EQ(stamp->transform(), gfx::AffineTransform::identity()) << "dropping to its size";
    // The drop is over after 0.4 s, so at 0.41 s the stamp has begun its bounce at 1.4 times its
    // size. By 0.50 s it is set back to its own size, and by 0.60 s the animation is gone.
    advance(0.41);
    EXPECT_EQ(stamp->transform(), gfx::AffineTransform::scale(1.4, 1.4));
    advance(0.09);
    EXPECT_EQ(stamp->transform(), gfx::AffineTransform::identity());
    advance(0.1);
    EXPECT_FALSE(stamp->layer()->animationForKey("transform"));
}

TEST_F(DailyGiftViewTest, ASuccessWithoutTheRowStillStampsAndRecordsOnce)
{
    // This status is taken as a success although the answer holds no row, so the overlay has to
    // work from the row it already has.
    server.server().enqueue(DailyGiftView::kScript, "recoger", standin::Answer::json({{"status", 99}}));
    auto view = open(daily(4));
    collect(view);
    EXPECT_TRUE(shows(view->imgCollected()));
    EXPECT_FALSE(collectNowShown(*view));
    EXPECT_TRUE(shows(view->btnContinuar()));
    // Today is still marked as uncollected in the stored row, yet the stamp shows: the stamp here
    // follows the successful answer and not the row.
    EXPECT_EQ(view->arrayDaily(), row(4)) << "the row stays as it was";
    // Day 4 is a cash day, which checks the other event name and its amount.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Cash:Daily=20000"}));
}

TEST_F(DailyGiftViewTest, AnotherStatusNeitherStampsNorRecordsButLetsTheUserOut)
{
    server.server().enqueue(DailyGiftView::kScript, "recoger", standin::Answer::json({{"status", 601}}));
    auto view = open(daily(2));
    collect(view);
    EXPECT_FALSE(shows(view->imgCollected()));
    EXPECT_TRUE(designEvents().empty());
    // Continue appears beside the collect button, so the user can either leave or try again.
    EXPECT_TRUE(shows(view->btnContinuar()));
    EXPECT_TRUE(collectNowShown(*view)) << "collecting may be tried again";
    EXPECT_EQ(view->arrayDaily(), row(2));
}

TEST_F(DailyGiftViewTest, AStoppedAnswerLeavesTheOverlayAsItWas)
{
    // Unlike the status in the test before, this one comes with a message, and the overlay gets no
    // Continue button.
    server.server().enqueue(DailyGiftView::kScript, "recoger",
                            standin::Answer::json({{"status", 1}, {"mensaje", "Come back tomorrow"}}));
    auto view = open(daily(2));
    collect(view);
    EXPECT_TRUE(collectNowShown(*view));
    EXPECT_FALSE(shows(view->imgCollected()));
    EXPECT_FALSE(shows(view->btnContinuar()));
    EXPECT_TRUE(designEvents().empty());
}

TEST_F(DailyGiftViewTest, AShortRowLocksTheExtraButtonsAndUnknownKindsShowNoGift)
{
    Json record = daily(1);
    // Three days with today at 1. Day 2 lies after today but is the last of this row, so it is
    // enabled; buttons 3 to 6 have no day behind them and are locked, including the one that is
    // last on a full row.
    record["bonus"] = Json::array({day(1, 10, 1, "10 shields"), day(9, 5, 1, "mystery"), day(2, 50, 0, "50 cash")});
    record["bonus"][1]["recogido"] = 1;
    auto view = open(record);
    EXPECT_EQ(enabledDays(*view), (std::vector<bool>{true, true, true, false, false, false, false}));
    // Day 1 is marked as collected, but its kind has no picture of its own, so it falls back to
    // the gray one with its number, 1 + 1.
    EXPECT_EQ(view->arrayBtnDays()[1]->currentBackgroundImage(), gfx::Image::named("btn_gray_2.png"));
    // A known gift is shown first, so that there is something for the unknown kind to clear away.
    ASSERT_TRUE(tap(*view->arrayBtnDays()[0]));
    EXPECT_TRUE(giftView<BonusShieldCash>(*view));
    // The unknown kind does not leave the previous day's gift on show.
    ASSERT_TRUE(tap(*view->arrayBtnDays()[1]));
    EXPECT_TRUE(view->containerView()->subviews().empty());
    EXPECT_FALSE(shows(view->containerView()));
    EXPECT_EQ(view->txtDesc()->text(), "mystery");
}

TEST_F(DailyGiftViewTest, BadRowsOpenWithoutCrashingAndCollectingStaysPossible)
{
    // In order: a day past the row, a day before it, an object in place of the row, a single day
    // in place of the row, a row whose entries are not objects, and a record with no fields.
    const Json records[] = {
        {{"bonus", row(0)}, {"day_inRow", 9}},
        {{"bonus", row(0)}, {"day_inRow", -1}},
        {{"bonus", Json::object()}, {"day_inRow", 0}},
        {{"bonus", day(1, 10, 0, "one")}, {"day_inRow", 0}},
        {{"bonus", Json::array({"x", 3, nullptr})}, {"day_inRow", 1}},
        Json::object(),
    };
    for (const Json& record : records) {
        SCOPED_TRACE(record.dump());
        auto view = open(record);
        EXPECT_TRUE(view->isShowing());
        EXPECT_TRUE(collectNowShown(*view));
        // Starts at the length of the row the view kept, so the check covers exactly the buttons
        // without a day. For a row of seven it has nothing to check.
        for (std::size_t i = view->arrayDaily().size(); i < view->arrayBtnDays().size(); ++i) {
            EXPECT_FALSE(view->arrayBtnDays()[i]->isEnabled()) << i;
        }
        view->hide();
        // Gives the closing animation time to end before the next record opens.
        advance(0.5);
    }
}

TEST_F(DailyGiftViewTest, TheHeaderDropsInOnceAfterOpening)
{
    server.server().enqueue(DailyGiftView::kScript, "recoger",
                            standin::Answer::json({{"status", 0}, {"datos", {{"daily", {{"bonus", row(2, true)}, {"day_inRow", 2}}}}}}));
    auto view = open(daily(2));
    auto header = view->imgDailyAnimation();
    // The header is moved down by its own height when it drops in, so the height is needed for the
    // expected positions.
    const double height = header->frame().height();
    // Opening took the zoom's 0.35 s of the delay, counted from the filling.
    advance(DailyGiftView::kHeaderDelay - 0.35 - 0.01);
    EXPECT_TRUE(header->isHidden());
    advance(0.02);
    EXPECT_FALSE(header->isHidden());
    EXPECT_EQ(header->transform(), gfx::AffineTransform::translation(0, height));
    // At about 0.51 s into the drop the header is at its bounce position; 0.1 s later it is
    // heading back to its full height, and after a further 0.2 s the animation has been removed.
    advance(0.5);
    EXPECT_EQ(header->transform(), gfx::AffineTransform::translation(0, DailyGiftView::kHeaderBouncePhone));
    advance(0.1);
    EXPECT_EQ(header->transform(), gfx::AffineTransform::translation(0, height));
    advance(0.2);
    EXPECT_FALSE(header->layer()->animationForKey("transform"));

    collect(view);
    // Waits past a whole new delay counted from the refill, when a second drop would be running if
    // one had been started.
    advance(DailyGiftView::kHeaderDelay + 0.1);
    EXPECT_FALSE(header->layer()->animationForKey("transform")) << "a refill does not drop it again";
}

TEST_F(DailyGiftViewTest, PictureOfACollectedGift)
{
    useRenderedPictures();
    server.server().enqueue(DailyGiftView::kScript, "recoger",
                            standin::Answer::json({{"status", 0}, {"datos", {{"daily", {{"bonus", row(2, true)}, {"day_inRow", 2}}}}}}));
    auto view = open(daily(2));
    // Lets time pass after opening, so that the picture is about the collected gift and less about
    // the opening.
    advance(1.5);
    collect(view);
    // The stamp needs about 0.6 s to drop and bounce, so after a full second it is drawn at rest.
    advance(1.0);
    snapshot("daily_gift_collected.png");
}

} // namespace
