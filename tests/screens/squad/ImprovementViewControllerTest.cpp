#include "screens/squad/ImprovementViewController.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/ClubController.h"
#include "screens/squad/EmployeeImproveViewController.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/ImprovementView.h"
#include "screens/squad/SimulateImprovementViewController.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/framework/KLProgressBar.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// A footballer of the squad: `playing` 0 free, 1 starter, 3 improving (with
// `secondsLeft` of it), 4 training.
Json player(int id, int playing, int secondsLeft = 0)
{
    // The current figures and the improved ones (`nuevo_ataque`, `nueva_defensa`) differ, so a
    // test can tell whether an improvement was applied: attack goes from 500 to 540. `posicion`
    // stays within 2 to 4, for example id 1 gives 3 and id 3 gives 2.
    return {{"id", id},
            {"id_jugador", id},
            {"nombre", "Player " + std::to_string(id)},
            {"convocado", playing},
            {"countdown_mejora", secondsLeft},
            {"countdown_entrenamiento", playing == 4 ? 600 : 0},
            {"posicion", 2 + id % 3},
            {"nivel", 4},
            {"rango", 2},
            {"ataque", 500},
            {"defensa", 400},
            {"nuevo_ataque", 540},
            {"nueva_defensa", 430},
            {"pct_nivel", 40},
            {"pct_nivel_mejora", 10},
            {"id_equipo_real", 1}};
}

// Keys each footballer by its id written as text, so two players with the same id leave only the
// later one.
Json squadOf(std::initializer_list<Json> players)
{
    // Starting from an object keeps an empty squad an empty object instead of a null value.
    Json squad = Json::object();
    for (const Json& p : players)
        squad[std::to_string(p["id"].get<int>())] = p;
    return squad;
}

// Holds the state common to the tests. The managers it fills are shared singletons, so what a test
// changes there has to be set again by `SetUp` for the next one.
class ImprovementViewControllerTest : public SquadScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the steps below replace or extend texts and user data on
        // top of it.
        SquadScreenTest::SetUp();
        Json texts = screenTexts();
        texts["seccion"]["mejorar_jugador"] = "Improve";
        // `&PARAM1&` and `&PARAM2&` are filled with the footballer's name and the price, as in
        // "Finish Player 2 for 6 shields?".
        texts["mejorar"] = {{"mejora_nivel", "Improve your players"},
                            {"selecciona_jugador", "Pick a player"},
                            {"completar_mejora", "Finish &PARAM1& for &PARAM2& shields?"},
                            {"tiempo_mejora", "Improvement time"},
                            {"ahora", "Now"},
                            {"despues", "After"},
                            {"mejorar_jugador", "Improve"}};
        texts["error"]["msg_ko_mejorar_alineados"] = "$$$ is a starter";
        texts["error"]["msg_ko_mejorar_entrenando"] = "$$$ is training";
        texts["comun"]["terminar"] = "Finish";
        texts["comun"]["ver"] = "See";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        setSlots(2);
        UserManager::sharedManager().setSection_buttons({{"equipo", {{"mejorar_empleado", 1}}}});
        UserManager::sharedManager().setShields(100);
        // A session restart is only counted here, so a test can check that a status led to one.
        TestScreenHost::install().sessionRestart = [this] { ++regenerations; };
    }

    // Loads a single employee whose `huecos_mejora` is the number of improvement slots. The tests
    // call it before `open()`, and the screen then shows that many slots.
    static void setSlots(int gaps)
    {
        EmployeeManager::sharedManager().loadEmployeesWithDictionary(
            {{"1",
              {{"imagen", "c.png"},
               {"imagen_mini", "m.png"},
               {"nombre", "Coach"},
               {"nivel", 2},
               {"habilidades", {{"huecos_entrenamiento", 3}, {"huecos_mejora", gaps}}}}}});
    }

    // Replaces the user's whole list of footballers. Footballers taken from the earlier list are
    // not those of the new one, so fetch them again after calling this.
    static void setSquad(const Json& squad)
    {
        UserManager::sharedManager().setFootballersList(FootballersList::initWithFootballersDictionary(
            squad, Footballer::kTypeOwnSquad, FootballersList::kOrderByPlace, Footballer::Reminders::Never));
    }

    // Shows the tab bar, has the club controller create the improvement screen by its section, and
    // lets a second pass before looking it up. The result is null when the screen was not added,
    // so callers assert on it before use.
    std::shared_ptr<ImprovementViewController> open()
    {
        showTabBar();
        ClubController::createControllerAutomaticallyWithNibName("ClubController", ClubController::kImprovePlayer);
        advance(1.0);
        return KLViewController::isThisControllerAdded<ImprovementViewController>();
    }

    // The navigation stack must not be empty, because `back()` is taken without a check.
    std::shared_ptr<ui::ViewController> topClubScreen() const { return tabBar->navClub()->viewControllers().back(); }

    // Picks footballer `id` in the picker the first slot opens.
    void pick(ImprovementViewController& screen, int id)
    {
        // The empty slot's own button takes the tap, not the card waiting in it.
        ASSERT_TRUE(tapCentre(*window, *screen.arrayContainerPlayers().back()->arrayEmptyCell().front()));
        // The tap above goes to the last slot, since improving footballers fill the slots from the
        // front: with one of two slots busy, the last is still empty. The picker exists only once
        // that tap has been handled.
        auto shown = picker();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->footballerFilterType(), 2);
        // The picker has to come to rest before the tap, so that the footballer is hit where it
        // finally lies.
        finishAnimations();
        ASSERT_TRUE(tapFootballerInPicker(*shown, id));
        finishAnimations();
    }

    // Picks a free footballer whose preview is answered with `answer`.
    void pickAnswered(ImprovementViewController& screen, const Json& answer)
    {
        // Counting the earlier requests first lets this helper run at any point of a test: with
        // none before, it waits for the first, and with one before, for the second.
        const std::size_t before = server.server().requestsFor("mejorar_jugador").size();
        server.server().enqueue("mejorar_jugador", "simula_mejora", standin::Answer::json(answer));
        pick(screen, 1);
        // A failed assertion leaves only this helper, not the test that called it, so callers
        // still check for the preview themselves.
        ASSERT_TRUE(waitForRequests("mejorar_jugador", before + 1));
        EXPECT_EQ(lastForm("mejorar_jugador").at("op"), "simula_mejora");
        EXPECT_EQ(lastForm("mejorar_jugador").at("jugador"), "1");
    }

    // The preview of footballer 1, answered with a 90-minute improvement.
    std::shared_ptr<SimulateImprovementViewController> previewOfFirstPlayer(ImprovementViewController& screen)
    {
        // The record is that of a free footballer with 5400 seconds added, which is the duration
        // the preview has to show.
        Json preview = player(1, 0);
        preview["countdown_mejora"] = 5400;
        pickAnswered(screen, {{"status", 0}, {"datos", {{"jugador", preview}}}});
        // The controller is known to the screen before the transition to it is over. The extra
        // second lets it become the top of the club's stack, and the cast gives null if something
        // else is there.
        runUntil([&] { return screen.simulateController() != nullptr; }, 10.0);
        advance(1.0);
        return std::dynamic_pointer_cast<SimulateImprovementViewController>(topClubScreen());
    }

    // Session restarts since the test began, or since a test last set it back to 0.
    int regenerations = 0;
};

// The slots stand in equal columns across the width, and with three of them the middle one stands
// 50 points higher than its neighbours. On a 320-point phone two slots are 320 / 2 = 160 apart, at
// x 28 and 188; on a 768-point tablet three are 256 apart, starting at 24.
TEST_F(ImprovementViewControllerTest, SlotPlaces)
{
    struct Case {
        const char* what;
        device::UserInterfaceIdiom idiom;
        device::Screen screen;
        double width;
        int gaps;
        std::vector<gfx::Point> places;
    } cases[] = {
        {"two on a phone", device::UserInterfaceIdiom::Phone, device::Screen::phone(), 320, 2, {{28, 25}, {188, 25}}},
        {"three on a phone", device::UserInterfaceIdiom::Phone, device::Screen::phone(), 320, 3,
         {{1, 75}, {1 + 320.0 / 3, 25}, {1 + 640.0 / 3, 75}}},
        {"one on a tall phone", device::UserInterfaceIdiom::Phone, device::Screen::widePhone(), 320, 1, {{108, 50}}},
        {"three on a tablet", device::UserInterfaceIdiom::Pad, device::Screen::pad(), 768, 3,
         {{24, 150}, {24 + 256, 100}, {24 + 512, 150}}},
    };
    // Device and screen are set before the slot is made, because its frame depends on them and
    // `slotOrigin` works from that frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device::Device::setCurrent(device::Device(c.idiom));
        device::Screen::setMain(c.screen);
        // The slot's file gives its size and its height on the device.
        const gfx::Rect slot = ImprovementView::make()->frame();
        for (int index = 0; index < c.gaps; ++index) {
            const gfx::Point place = ImprovementViewController::slotOrigin(c.width, c.gaps, index, slot);
            EXPECT_DOUBLE_EQ(place.x, c.places[std::size_t(index)].x) << index;
            EXPECT_DOUBLE_EQ(place.y, c.places[std::size_t(index)].y) << index;
        }
    }
    // The last case leaves a tablet as the current device. Both settings are static and outlive
    // this test, so a phone is put back.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "Linux", "8.0", "phone"));
    device::Screen::setMain(device::Screen::phone());
}

// The improving footballer takes the first slot although it is second in the squad. The 603
// seconds are down to 601 once the screen is open, just over 600, and the price shown is 2
// shields.
TEST_F(ImprovementViewControllerTest, TwoSlotsOneImproving)
{
    useRenderedPictures();
    // Opening takes two seconds of the clock.
    setSquad(squadOf({player(1, 0), player(2, 3, 603), player(3, 1)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->arrayContainerPlayers().size(), 2u);
    EXPECT_EQ(screen->btnGaps()->currentTitle(), "1/2");
    const auto& first = screen->arrayContainerPlayers()[0];
    ASSERT_TRUE(first->footballer());
    EXPECT_EQ(first->footballer()->idUserFootballer(), 2);
    EXPECT_FALSE(first->imgLoader()->isHidden());
    EXPECT_EQ(first->pTraining()->lblCurrentShieldCost()->text(), "2");
    EXPECT_FALSE(screen->arrayContainerPlayers()[1]->footballer());
    EXPECT_FALSE(screen->arrayContainerPlayers()[1]->arrayEmptyCell().front()->isHidden());
    // Footballers 1 and 3 remain: a starter stays in the list, the one improving does not.
    EXPECT_EQ(screen->userFootballers()->amountOfFootballers(), 2);
    EXPECT_TRUE(UserManager::sharedManager().forzeReloadDesktop());
    advance(1.0);
    snapshot("improvement-running-phone.png");
}

// Follows one improvement from the pick to the start, checking each request on the way. The server
// gets two requests: `simula_mejora` for the preview and `mejora` for the start.
TEST_F(ImprovementViewControllerTest, APickIsPreviewedAndStartedThenTheScreenComesBack)
{
    useRenderedPictures();
    setSquad(squadOf({player(1, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto simulate = previewOfFirstPlayer(*screen);
    ASSERT_TRUE(simulate);
    EXPECT_EQ(simulate, screen->simulateController());
    // The footballer is at level 4, so the cards are those of level 4 and of the next one, 5.
    EXPECT_EQ(simulate->levelPicture(), "card_lvl4.png");
    EXPECT_EQ(simulate->improvedLevelPicture(), "card_lvl5.png");
    EXPECT_EQ(simulate->lblPct()->text(), "+40%");
    EXPECT_EQ(simulate->lblPctImp()->text(), "+10%");
    const std::string duration = simulate->lblTime()->text();
    EXPECT_EQ(duration, VSMCountdownTimerLabel::textForTime(5400, 1));
    ASSERT_EQ(simulate->cards().size(), 2u);
    // The second card shows the footballer as improving, although the record in the answer says it
    // is free.
    EXPECT_EQ(simulate->cards()[1]->footballer()->playing(), 3);
    // The time on the preview is a duration, not a running countdown, so two seconds later it must
    // read the same.
    advance(2.0);
    EXPECT_EQ(simulate->lblTime()->text(), duration);
    snapshot("improvement-preview-phone.png");

    server.server().enqueue("mejorar_jugador", "mejora", standin::Answer::json({{"status", 0}, {"mensaje", ""}}));
    ASSERT_TRUE(tapCentre(*window, *simulate->btnImprove()));
    ASSERT_TRUE(waitForRequests("mejorar_jugador", 2));
    EXPECT_EQ(lastForm("mejorar_jugador").at("op"), "mejora");
    EXPECT_EQ(lastForm("mejorar_jugador").at("jugador"), "1");
    // Starting the improvement closes the preview, which puts the same screen object back on top,
    // not a new one.
    runUntil([&] { return topClubScreen() == screen; }, 10.0);
    EXPECT_EQ(topClubScreen(), screen);
    EXPECT_TRUE(messages().empty());
}

// The second tap must send nothing. A count of requests alone could miss a late one, so the test
// also waits for requests to be handled and lets a second pass.
TEST_F(ImprovementViewControllerTest, TwoQuickTapsOnImproveStartOneImprovement)
{
    setSquad(squadOf({player(1, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    pickAnswered(*screen, {{"status", 0}, {"datos", {{"jugador", player(1, 0)}}}});
    runUntil([&] { return screen->simulateController() != nullptr; }, 10.0);
    advance(1.0);
    auto simulate = std::dynamic_pointer_cast<SimulateImprovementViewController>(topClubScreen());
    ASSERT_TRUE(simulate);

    server.server().enqueue("mejorar_jugador", "mejora", standin::Answer::json({{"status", 0}, {"mensaje", ""}}));
    // This refusal is queued for a second start request. If one were sent, its answer would bring
    // a message and the last check would fail as well.
    server.server().enqueue("mejorar_jugador", "mejora",
                            standin::Answer::json({{"status", 1}, {"mensaje", "Ese jugador ya está ocupado."}}));
    ASSERT_TRUE(doubleTapCentre(*window, *simulate->btnImprove()));
    ASSERT_TRUE(waitForRequestsHandled());
    advance(1.0);

    EXPECT_EQ(server.server().requestsFor("mejorar_jugador").size(), 2u) << "the preview and one improvement";
    EXPECT_EQ(topClubScreen(), screen);
    EXPECT_TRUE(messages().empty());
}

// The preview is laid out for the device: each card whole in its place,
// the two side by side, and no caption, time or button over a card or over
// another, on every device (the phone's layout drawn in the tablet's corner,
// its cards overlapping, is the fault this catches).
TEST_F(ImprovementViewControllerTest, OnEveryDeviceThePreviewsCardsAndTextsStandApart)
{
    setSquad(squadOf({player(1, 0)}));
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The window takes on the device before the screen is opened, so that the views are built
        // for that device.
        becomeDevice(each, *window);
        auto screen = open();
        ASSERT_TRUE(screen);
        auto simulate = previewOfFirstPlayer(*screen);
        ASSERT_TRUE(simulate);
        // Frames are read below, so pending layout has to be carried out first.
        window->layoutIfNeeded();
        // Cards and texts have different parents. Their boxes can be compared only in the window's
        // coordinates.
        const auto onScreen = [this](const ui::View& view) {
            return view.convertRectToView(view.bounds(), window.get());
        };
        ASSERT_EQ(simulate->cards().size(), 2u);
        std::vector<gfx::Rect> cards;
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& card = simulate->cards()[i];
            EXPECT_TRUE(liesWithin(*card, *simulate->arrayCardsContainer()[i])) << "card " << i;
            cards.push_back(onScreen(*card));
        }
        EXPECT_FALSE(cards[0].intersects(cards[1])) << "the two cards side by side";
        EXPECT_LT(cards[0].maxX(), cards[1].minX());
        // The bound grows with the screen: on one 320 points wide a card must be wider than 64.
        EXPECT_GT(cards[0].width(), 0.2 * each.screen.width()) << "cards drawn for this screen";
        const std::shared_ptr<ui::View> texts[] = {simulate->txtNow(), simulate->txtAfter(),
                                                   simulate->lblImprovementTime(), simulate->lblTime(),
                                                   simulate->btnImprove()};
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            SCOPED_TRACE(i);
            const gfx::Rect box = onScreen(*texts[i]);
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), each.screen.width());
            for (const gfx::Rect& card : cards)
                EXPECT_FALSE(box.intersects(card)) << "over a card";
            // Starting at `i + 1` compares each pair once and never a box with itself, which gives
            // ten pairs for five boxes.
            for (std::size_t j = i + 1; j < std::size(texts); ++j)
                EXPECT_FALSE(box.intersects(onScreen(*texts[j]))) << "over text " << j;
        }
        // Going back to the root removes this device's screens, so the next round opens new ones.
        tabBar->navClub()->popToRootViewController(false);
        advance(1.0);
    }
}

// Status 99 is a success here: the footballer in the answer is previewed and the text "Hi" that
// comes with it is not shown.
TEST_F(ImprovementViewControllerTest, Status99OpensThePreviewWithoutAMessage)
{
    setSquad(squadOf({player(1, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    pickAnswered(*screen, {{"status", 99}, {"mensaje", "Hi"}, {"datos", {{"jugador", player(1, 0)}}}});
    runUntil([&] { return screen->simulateController() != nullptr; }, 10.0);
    EXPECT_TRUE(messages().empty());
}

// Two refusals ask a question of different types: 20 for the starter and 25 for the level cap.
// Answering no to the first must leave nothing behind that changes where yes leads in the second.
TEST_F(ImprovementViewControllerTest, TheLevelCapLeadsToTheEmployeeScreen)
{
    setSquad(squadOf({player(1, 0), player(3, 1)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    // An earlier refusal answered no does not change where yes leads.
    pick(*screen, 3);
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->type(), 20);
    ASSERT_TRUE(answerLastQuestion(false));
    closeMessages();

    pickAnswered(*screen, {{"status", 607}, {"mensaje", "Your coach must improve"}});
    runUntil([&] { return lastMessage() != nullptr; }, 10.0);
    // The cast is needed to reach `footballer()`, which shows that the question concerns the
    // footballer just picked.
    auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(lastMessage());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), 25);
    EXPECT_EQ(lastMessageText(), "Your coach must improve");
    ASSERT_TRUE(question->footballer());
    EXPECT_EQ(question->footballer()->idUserFootballer(), 1);
    // Queued before the yes, so that a request to `empleados` made by the next screen finds its
    // answer.
    server.server().enqueue("empleados", standin::Answer::json({{"status", 0}}));
    ASSERT_TRUE(answerLastQuestion(true));
    advance(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<EmployeeImproveViewController>(topClubScreen()));
}

// The preview goes without default handling: its other statuses go through
// the status policy first, and a status the policy passes over in silence
// still gets a message of a kind the message overlay has.
TEST_F(ImprovementViewControllerTest, OtherPreviewStatusesGoThroughThePolicy)
{
    // `regenerations` is the number of session restarts expected. Status -5 restarts the session
    // once in silence, while 606 and 604 carry no text and get the general one.
    struct Case {
        Json answer;
        int regenerations;
        std::string message; // "type:text", empty when none
    } cases[] = {
        {{{"status", -5}}, 1, ""},
        {{{"status", 601}, {"mensaje", "Not now"}}, 0, "1:Not now"},
        {{{"status", 606}}, 0, "1:Something went wrong"},
        {{{"status", 1}, {"mensaje", "Refused"}}, 0, "1:Refused"},
        {{{"status", 604}}, 0, "1:Something went wrong"},
    };
    setSquad(squadOf({player(1, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        // One screen serves all the cases, so messages and the restart count are cleared before
        // each.
        closeMessages();
        regenerations = 0;
        // The answer goes straight to the handler, without a pick or a request, which leaves the
        // status as the only thing that varies.
        screen->simulateImprovementWithDictionary(c.answer);
        EXPECT_EQ(regenerations, c.regenerations);
        if (c.message.empty()) {
            EXPECT_TRUE(messages().empty());
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(std::to_string(lastMessage()->type()) + ":" + lastMessageText(), c.message);
        }
        EXPECT_FALSE(screen->simulateController());
    }
}

// The price is quoted first and the shields are compared only after the yes. With 5 shields
// against a price of 6 the question still appears, and the yes brings a message of type 3 in place
// of a request.
TEST_F(ImprovementViewControllerTest, FinishingNeedsTheShieldsQuoted)
{
    setSquad(squadOf({player(2, 3, 3003)})); // 6 shields once open
    auto screen = open();
    ASSERT_TRUE(screen);
    const auto& slot = screen->arrayContainerPlayers()[0];
    ASSERT_TRUE(slot->footballer());
    EXPECT_EQ(slot->pTraining()->lblCurrentShieldCost()->text(), "6");
    UserManager::sharedManager().setShields(5);
    ASSERT_TRUE(tapCentre(*window, *slot->btnFinish()));
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->type(), 7);
    EXPECT_EQ(lastMessageText(), "Finish Player 2 for 6 shields?");
    ASSERT_TRUE(answerLastQuestion(true));
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->type(), 3);
    // A request might still be on its way, so everything has to come to rest before the check that
    // none was sent.
    settle();
    EXPECT_TRUE(server.server().requestsFor("mejorar_jugador").empty());

    closeMessages();
    // Exactly the quoted price is enough, which fixes the limit: 5 is refused and 6 goes through.
    UserManager::sharedManager().setShields(6);
    Json improved = player(2, 0);
    server.server().enqueue("mejorar_jugador", "termina",
                            standin::Answer::json({{"status", 605}, {"mensaje", "Improved!"},
                                                   {"datos", {{"jugador", improved}}}}));
    ASSERT_TRUE(tapCentre(*window, *slot->btnFinish()));
    ASSERT_TRUE(answerLastQuestion(true));
    ASSERT_TRUE(waitForRequests("mejorar_jugador", 1));
    EXPECT_EQ(lastForm("mejorar_jugador").at("op"), "termina");
    // The spending is reported once, with the price paid. The refused attempt before it must not
    // have left an event.
    EXPECT_EQ(designEvents(), std::vector<std::string>{"ShieldsGastados:MejorarJugador=6"});
    runUntil([&] { return lastMessageText() == "Improved!"; }, 10.0);
    EXPECT_EQ(lastMessage()->type(), 605);
}

// Finishing at once answered with the footballer's message (605) is a
// success too: the lists are built again from the squad, as the user record
// the answer brings left it.
TEST_F(ImprovementViewControllerTest, TheFootballerMessageStatusRebuildsTheLists)
{
    setSquad(squadOf({player(2, 3, 3003)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->improvementFootballers()->amountOfFootballers(), 1);
    // Holding the answer gives the test a moment between the request and its answer in which to
    // change the squad.
    auto hold = server.server().holdAnswers();
    server.server().enqueue("mejorar_jugador", "termina",
                            standin::Answer::json({{"status", 605}, {"mensaje", "Improved!"},
                                                   {"datos", {{"jugador", player(2, 0)}}}}));
    ASSERT_TRUE(tapCentre(*window, *screen->arrayContainerPlayers()[0]->btnFinish()));
    ASSERT_TRUE(answerLastQuestion(true));
    ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
    // Frees the footballer in the user's own list while the answer waits. The screen's lists can
    // show this only if they are built again after the answer.
    UserManager::sharedManager().footballersList()->getFootballerWithId(2)->setPlaying(0);
    hold.release();
    ASSERT_TRUE(runUntil([&] { return lastMessageText() == "Improved!"; }, 10.0));
    settle();
    EXPECT_EQ(screen->improvementFootballers()->amountOfFootballers(), 0);
    EXPECT_EQ(screen->userFootballers()->amountOfFootballers(), 1);
}

// The screen applies the end of an improvement by itself: level 4 becomes 5, attack takes the
// value of `nuevo_ataque`, and no request is sent.
TEST_F(ImprovementViewControllerTest, AnImprovementEndingOnScreenFreesTheFootballer)
{
    setSquad(squadOf({player(2, 3, 5)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    // Copied rather than referenced, so that it stays the slot whose countdown ran out even when
    // the screen fills its array again.
    auto slot = screen->arrayContainerPlayers()[0];
    auto footballer = slot->footballer();
    ASSERT_TRUE(footballer);
    // Of the 5 seconds about 3 are left after opening, so four steps of one second pass zero.
    for (int tick = 0; tick < 4; ++tick)
        advance(1.0);
    EXPECT_FALSE(slot->btnFinish()->isEnabled());
    EXPECT_EQ(footballer->playing(), 0);
    EXPECT_EQ(footballer->level(), 5);
    EXPECT_EQ(footballer->attack(), 540);
    // The footballer changes as the countdown ends; the lists and slots are checked a moment
    // later, once the screen has rebuilt them.
    advance(0.1);
    EXPECT_EQ(screen->improvementFootballers()->amountOfFootballers(), 0);
    EXPECT_EQ(screen->userFootballers()->amountOfFootballers(), 1);
    EXPECT_FALSE(screen->arrayContainerPlayers()[0]->footballer());
    settle();
    EXPECT_TRUE(server.server().requestsFor("mejorar_jugador").empty());
}

// Three improving footballers meet 0, 1 and 200 slots, so there are both too few and too many.
// Their countdowns are ordinary, the largest `int` and negative, and the bar must stay between 0
// and 100 wide for each. With 0 slots only the count is checked.
TEST_F(ImprovementViewControllerTest, BadSlotCountsAndCountdownsDrawWithinBounds)
{
    for (int gaps : {0, 1, 200}) {
        SCOPED_TRACE(gaps);
        setSlots(gaps);
        setSquad(squadOf({player(2, 3, 5400), player(4, 3, INT_MAX), player(5, 3, -30)}));
        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(int(screen->arrayContainerPlayers().size()), gaps);
        advance(1.0);
        for (const auto& slot : screen->arrayContainerPlayers()) {
            const auto& bar = slot->pTraining()->progressBarImg();
            ASSERT_TRUE(bar);
            EXPECT_GE(bar->frame().width(), 0);
            EXPECT_LE(bar->frame().width(), 100);
        }
        // Drops the tab bar with its screens, so the next round starts from a new one.
        tabBar.reset();
    }
}

} // namespace
