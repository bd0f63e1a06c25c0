/*
 * Drives the screen that offers the next level of the assistant coach, from the server's list of
 * levels to the paid hire. A test queues an answer, opens the screen from the club menu, waits
 * until the list has been taken in and moves the clock past the slide to the level on offer. The
 * coach the club holds is loaded into EmployeeManager, while the pages come from the answer; an
 * ability on offer is bold when it beats the held one. Balances are set in UserManager. An answer
 * must be queued before the action that asks for it.
 */
#include "screens/squad/EmployeeImproveViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMScrollView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/ClubController.h"
#include "screens/squad/EmployeeImproveView.h"
#include "platform/gfx/TextLayout.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

namespace {

// One level as the server sends it, used both for an entry of the list and for the coach the club
// holds. `cost` is the list price and `costOffer` the price to pay; `buyType` 1 is paid in shields
// and 2 in cash. The improvement slots and their top level are the same in every record, so only
// `trainingGaps` can make one coach better than another.
Json level(int nivel, int cost, int costOffer, int buyType, bool held, int trainingGaps)
{
    return {{"imagen", "coach_" + std::to_string(nivel) + ".png"},
            {"imagen_mini", "coach_mini_" + std::to_string(nivel) + ".png"},
            {"nombre", "Ramiro"},
            {"nivel", nivel},
            {"mejorable", held ? 1 : 0},
            {"coste", {{"cantidad_original", cost}, {"cantidad", costOffer}, {"tipo", buyType}}},
            {"habilidades", {{"huecos_entrenamiento", trainingGaps}, {"huecos_mejora", 2}, {"max_nivel_mejora", 5}}}};
}

// Takes whatever is passed as the list, so the tests can also send null, a single record or a list
// of the wrong things.
Json levelsAnswer(const Json& levels) { return {{"status", 0}, {"datos", {{"empleados", levels}}}}; }

class EmployeeImproveViewControllerTest : public SquadScreenTest {
protected:
    void SetUp() override
    {
        SquadScreenTest::SetUp();
        Json texts = screenTexts();
        // The placeholders are filled by the screen: `$$$` with a number, as in "Training slots:
        // 3", `&PARAM1&` with the coach's name and `&PARAM2&` with the price and its currency.
        texts["empleados"] = {{"contratar", "Hire"},
                              {"maximo_nivel", "Top level"},
                              {"huecos_mejora", "Improvement slots: $$$"},
                              {"max_nivel_mejora", "Up to level $$$"},
                              {"huecos_entrenamiento", "Training slots: $$$"},
                              {"seguro_contratar", "Hire &PARAM1& for &PARAM2&?"}};
        texts["subasta"] = {{"coste", "Cost"}};
        texts["comun"]["oferta"] = "Offer";
        texts["comun"]["nivel"] = "Level";
        texts["comun"]["escudos"] = "shields";
        texts["comun"]["cash"] = "cash";
        texts["error"]["msg_ko_cash"] = "Not enough cash";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // The club starts with a level 2 coach with 2 training slots, the measure for what stands
        // out on the pages.
        EmployeeManager::sharedManager().loadEmployeesWithDictionary({{"1", level(2, 0, 0, 1, true, 2)}});
        showTabBar();
    }

    // The club menu's child 4, its first list answered with `answer`.
    std::shared_ptr<EmployeeImproveViewController> open(const Json& answer)
    {
        // Queued first, because opening the screen already sends the request.
        server.server().enqueue("empleados", "dame_datos", standin::Answer::json(answer));
        ClubController::createControllerAutomaticallyWithNibName("ClubController", ClubController::kImproveEmployee);
        advance(1.0);
        auto screen = KLViewController::isThisControllerAdded<EmployeeImproveViewController>();
        if (!screen)
            return nullptr;
        EXPECT_TRUE(waitForRequests("empleados", 1));
        // The request's arrival is not enough: the list is empty until the answer has been taken
        // in, and the callers go on to read its pages.
        runUntil([&] { return !screen->arrayEmployees().empty(); }, 10.0);
        return screen;
    }

    // Null when the scroll view is not displaying that position or shows another kind of view
    // there, so callers assert the result before using it.
    static std::shared_ptr<EmployeeImproveView> page(const EmployeeImproveViewController& screen, int position)
    {
        return std::dynamic_pointer_cast<EmployeeImproveView>(screen.scrollView()->isDisplayingViewWithPosition(position));
    }

    // The held level 2, then level 3 for shields at 4000 instead of 5000, with 3 training slots
    // against the 2 held.
    Json offer() const { return Json::array({level(2, 0, 0, 1, true, 2), level(3, 5000, 4000, 1, false, 3)}); }
};

TEST_F(EmployeeImproveViewControllerTest, TheLevelsArePagesAndTheScreenSlidesToTheOneOnOffer)
{
    useRenderedPictures();
    auto screen = open(levelsAnswer(offer()));
    ASSERT_TRUE(screen);
    const auto form = lastForm("empleados");
    EXPECT_EQ(form.at("op"), "dame_datos");
    EXPECT_EQ(form.at("tipo"), "1");
    EXPECT_EQ(screen->type(), 1);
    ASSERT_EQ(screen->arrayEmployees().size(), 2u);
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 2);
    EXPECT_EQ(screen->loaded(), 1);

    auto held = page(*screen, 0);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->lblLvl()->text(), "* Level: 2");
    // Checked before the slide begins, while the held level's page is still the one in front.
    advance(0.6);
    EXPECT_FALSE(held->imgHired()->isHidden());
    EXPECT_TRUE(held->buyView()->isHidden());

    advance(1.0); // 1.5 s after the list: the slide to the level on offer
    // 0.6 and 1.0 make 1.6, just past the start of the slide at 1.5; this further second lets it
    // finish.
    advance(1.0);
    // An offset of exactly one page width is the second page, the level on offer.
    EXPECT_EQ(screen->scrollView()->contentOffset().x, screen->scrollView()->frame().width());
    auto onOffer = page(*screen, 1);
    ASSERT_TRUE(onOffer);
    EXPECT_FALSE(onOffer->buyView()->isHidden());
    EXPECT_TRUE(onOffer->imgHired()->isHidden());
    EXPECT_EQ(onOffer->btnBuy()->currentTitle(), "Hire");
    EXPECT_EQ(onOffer->lblCostShieldCash()->text(), "Cost: " + VSMFormat::vsm_stringWithDecimalFormatFromInt(5000));
    EXPECT_EQ(onOffer->lblOfferCostShieldCash()->text(),
              "Offer: " + VSMFormat::vsm_stringWithDecimalFormatFromInt(4000));
    // 4000 to pay against a list price of 5000 is an offer, so the old price is struck through and
    // the sale mark shows.
    EXPECT_FALSE(onOffer->imgTachado()->isHidden());
    EXPECT_FALSE(onOffer->imgOnSale()->isHidden());
    EXPECT_EQ(onOffer->lblTrainigGaps()->text(), "Training slots: 3");
    // Only the ability that beats the coach held stands out.
    EXPECT_EQ(onOffer->lblTrainigGaps()->font().name, "HelveticaNeue-Bold");
    // Both levels have 2 improvement slots, and an equal ability does not beat the held one.
    EXPECT_EQ(onOffer->lblImprovementGaps()->font().name, "HelveticaNeue");
    snapshot("employee-on-offer-phone.png");
}

// The list price of a level on offer is struck through across its words,
// the line as long as they are and through their middle, on every device.
TEST_F(EmployeeImproveViewControllerTest, OnEveryDeviceTheStrikeCrossesTheListPriceAsLongAsItIs)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        showTabBar();
        auto screen = open(levelsAnswer(Json::array({level(2, 0, 0, 1, true, 2), level(3, 500, 400, 1, false, 3)})));
        ASSERT_TRUE(screen);
        // Longer than the 1.5 s before the slide, so the page on offer is displayed when it is
        // asked for.
        advance(2.0);
        auto onOffer = page(*screen, 1);
        ASSERT_TRUE(onOffer);
        const ui::Label& price = *onOffer->lblCostShieldCash();
        const ui::View& strike = *onOffer->imgTachado();
        ASSERT_FALSE(strike.isHidden());
        // The strike is held against the measured words, not the label's frame, which may be wider
        // than its text.
        const double words = gfx::measureText(price.text(), price.font()).width;
        const gfx::Rect line = strike.frame();
        const gfx::Rect label = price.frame();
        EXPECT_LE(line.minX(), label.minX()) << "from the first letter";
        EXPECT_GE(line.maxX(), label.minX() + words) << "to the last";
        EXPECT_LE(line.width(), words + 4 * line.height()) << "and no further than a little past them";
        EXPECT_NEAR(line.midY(), label.midY(), 1) << "through the words' middle";
    }
}

// An ability that beats the coach the club has stands out in bold at the
// size of the device's text: a phone's size on a tablet would shrink the one
// line meant to stand out.
TEST_F(EmployeeImproveViewControllerTest, OnEveryDeviceAnAbilityThatBeatsTheCoachIsBoldAtTheDevicesSize)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        showTabBar();
        auto screen = open(levelsAnswer(offer()));
        ASSERT_TRUE(screen);
        advance(2.0);
        auto onOffer = page(*screen, 1);
        ASSERT_TRUE(onOffer);
        // Both labels have the same size on a device and differ only in weight, so a bold font
        // with a fixed size fails on one of the devices.
        const double size = each.idiom == device::UserInterfaceIdiom::Pad ? 24 : 12;
        EXPECT_EQ(onOffer->lblTrainigGaps()->font(), gfx::Font::named("HelveticaNeue-Bold", size));
        EXPECT_EQ(onOffer->lblImprovementGaps()->font(), gfx::Font::named("HelveticaNeue", size));
    }
}

TEST_F(EmployeeImproveViewControllerTest, AtTheTopLevelTheOnlyPageIsStampedAndNothingSlides)
{
    // Replaces the level 2 coach from the setup, so the club already holds the level that the list
    // contains.
    EmployeeManager::sharedManager().loadEmployeesWithDictionary({{"1", level(10, 0, 0, 1, true, 4)}});
    // The record itself is not marked as held, yet its page must be stamped.
    auto screen = open(levelsAnswer(Json::array({level(10, 0, 0, 1, false, 4)})));
    ASSERT_TRUE(screen);
    auto only = page(*screen, 0);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->lblLvl()->text(), "Top level");
    // Past the 1.5 s after which a slide would have begun, so an offset of 0 means that none did.
    advance(2.0);
    EXPECT_FALSE(only->imgHired()->isHidden());
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 0);
}

// The device checks the balance against the price to pay (the offer price
// when there is one) before it asks; the server decides the rest.
TEST_F(EmployeeImproveViewControllerTest, TheBalanceIsCheckedBeforeTheConfirmation)
{
    // Type 24 is the confirmation, 16 a shortage of shields and 15 one of cash; `storeOpened` is
    // the store a "yes" to a shortage leads to, 0 for none. The amounts sit around the price to
    // pay: 4500 is under the list price of 5000 but covers the offer, 4000 is exactly enough and
    // 3900 falls short.
    struct Case {
        const char* what;
        Json level;
        // Each case leaves the balance its price does not use at 0, so checking the wrong one
        // would turn an affordable hire into a shortage.
        int shields, budget;
        int askType;
        std::string text;
        int storeOpened;
    } cases[] = {
        {"enough shields for the offer", level(3, 5000, 4000, 1, false, 3), 4500, 0, 24,
         "Hire Ramiro for " + VSMFormat::vsm_stringWithDecimalFormatFromInt(4000) + " shields?", 0},
        {"too few shields", level(3, 5000, 4000, 1, false, 3), 3900, 0, 16, "Not enough shields", 1},
        {"exactly enough shields", level(3, 5000, 4000, 1, false, 3), 4000, 0, 24,
         "Hire Ramiro for " + VSMFormat::vsm_stringWithDecimalFormatFromInt(4000) + " shields?", 0},
        {"too little cash", level(3, 9000, 9000, 2, false, 3), 0, 8000, 15, "Not enough cash", 2},
        {"enough cash", level(3, 9000, 9000, 2, false, 3), 0, 9000, 24,
         "Hire Ramiro for " + VSMFormat::vsm_stringWithDecimalFormatFromInt(9000) + " cash?", 0},
    };
    auto screen = open(levelsAnswer(offer()));
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and opened stores are cleared so that what is read below belongs to this case
        // alone.
        closeMessages();
        storesOpened.clear();
        UserManager::sharedManager().setShields(c.shields);
        UserManager::sharedManager().setBudget(c.budget);
        // Called directly with the case's own coach, so the pages on screen play no part in the
        // check.
        screen->improveEmployeeWithDictionary(std::make_shared<AssistantCoach>(c.level));
        auto question = lastMessage();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->type(), c.askType);
        if (c.askType == 24) {
            EXPECT_EQ(lastMessageText(), c.text);
        }
        if (c.storeOpened) {
            ASSERT_TRUE(answerLastQuestion(true));
            EXPECT_EQ(storesOpened, std::vector<int>{c.storeOpened});
            EXPECT_EQ(screen->buyType(), -1);
        }
    }
    settle();
    // The one request is the list from opening. The confirmations were never answered and the
    // shortages led only to a store, so no hire may have been sent; settling first gives a stray
    // one time to show up.
    EXPECT_EQ(server.server().requestsFor("empleados").size(), 1u);
}

TEST_F(EmployeeImproveViewControllerTest, AHireSendsMejoraAndItsAnswerRefillsTheEmployeesBeforeThePages)
{
    // Enough for the offer of 4000 but not for the list price of 5000, so the hire goes through
    // only if the offer price is the one checked.
    UserManager::sharedManager().setShields(4500);
    auto screen = open(levelsAnswer(offer()));
    ASSERT_TRUE(screen);
    advance(2.0);
    Json hired = offer();
    hired[1]["mejorable"] = 1;
    Json answer = levelsAnswer(hired);
    // The answer brings the new balance, 4500 - 4000 = 500, and the coach now held next to the
    // refreshed list.
    answer["usuario"] = {{"id", "501"}, {"escudos", 500}, {"id_equipo", 7}};
    answer["empleados"] = {{"1", level(3, 0, 0, 1, true, 3)}};
    server.server().enqueue("empleados", "mejora", standin::Answer::json(answer));

    // The screen has slid to the level on offer: its buy button takes the tap.
    ASSERT_TRUE(tapCentre(*window, *page(*screen, 1)->btnBuy()));
    auto question = lastMessage();
    ASSERT_TRUE(question);
    ASSERT_EQ(question->type(), 24);
    ASSERT_TRUE(answerLastQuestion(true));
    ASSERT_TRUE(waitForRequests("empleados", 2));
    const auto form = lastForm("empleados");
    EXPECT_EQ(form.at("op"), "mejora");
    EXPECT_EQ(form.at("tipo"), "1");
    // The list price of the last level, even though the offer was paid.
    EXPECT_EQ(designEvents(), std::vector<std::string>{"ShieldsGastados:Empleados=5000"});

    // The club's training slots go from 2 to 3 only when the hire's answer has been applied, which
    // makes them the sign to wait for.
    runUntil([] { return EmployeeManager::sharedManager().trainingGaps() == 3; }, 10.0);
    EXPECT_EQ(EmployeeManager::sharedManager().assistantCoachLevel(), 3);
    EXPECT_EQ(UserManager::sharedManager().shields(), 500);
    advance(1.0);
    // Back to the first page; the level just hired is the one held now.
    EXPECT_EQ(screen->scrollView()->currentPage(), 0);
    auto now = page(*screen, 1);
    ASSERT_TRUE(now);
    // Level 3's 3 slots now equal those held, so the line is no longer bold. It would still be if
    // the pages were rebuilt while the manager held the old coach with 2, which is why the order
    // of the two matters.
    EXPECT_EQ(now->lblTrainigGaps()->font().name, "HelveticaNeue");
}

TEST_F(EmployeeImproveViewControllerTest, AReturnToTheForegroundOnAnotherTabKeepsTheEmployee)
{
    auto screen = open(levelsAnswer(offer()));
    ASSERT_TRUE(screen);
    // The screen stays alive behind another tab and must still know which employee it shows when
    // it asks again.
    tabBar->setSelectedIndex(2);
    advance(1.0);
    // The return to the foreground makes the screen ask for its list a second time, so that answer
    // has to be waiting.
    server.server().enqueue("empleados", "dame_datos", standin::Answer::json(levelsAnswer(offer())));
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    ASSERT_TRUE(waitForRequests("empleados", 2));
    EXPECT_EQ(lastForm("empleados").at("tipo"), "1");
    EXPECT_EQ(screen->type(), 1);
}

TEST_F(EmployeeImproveViewControllerTest, AnswersWithoutLevelsLeaveThePages)
{
    auto screen = open(levelsAnswer(offer()));
    ASSERT_TRUE(screen);
    // No data, data of the wrong type, an empty list, null, a list without a single record, and
    // two refused statuses. Those last two carry a valid level 5, so ignoring the status, or
    // failing to refuse one sent as text, would replace the pages.
    const Json unchanged[] = {
        {{"status", 0}},
        {{"status", 0}, {"datos", "x"}},
        levelsAnswer(Json::array()),
        levelsAnswer(nullptr),
        levelsAnswer(Json::array({"a", 2, nullptr})),
        {{"status", 99}, {"datos", {{"empleados", Json::array({level(5, 1, 1, 1, false, 1)})}}}},
        {{"status", "1"}, {"datos", {{"empleados", Json::array({level(5, 1, 1, 1, false, 1)})}}}},
    };
    for (const Json& answer : unchanged) {
        SCOPED_TRACE(answer.dump());
        // The answers go one after another into the same screen, so each must leave alone the two
        // levels it opened with.
        screen->fillEmployeesWithDictionary(answer);
        ASSERT_EQ(screen->arrayEmployees().size(), 2u);
        EXPECT_EQ(screen->arrayEmployees()[1]->level(), 3);
    }
    // One level sent as a record rather than a list is a list of one.
    screen->fillEmployeesWithDictionary(levelsAnswer(level(4, 5000, 4000, 1, false, 3)));
    ASSERT_EQ(screen->arrayEmployees().size(), 1u);
    EXPECT_EQ(screen->arrayEmployees()[0]->level(), 4);
    // The page count follows the new list down from two to one.
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 1);
}

} // namespace
