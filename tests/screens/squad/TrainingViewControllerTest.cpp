/*
 * Tests the training screen from its row arithmetic up to taps that reach the local server. The
 * plain tests call static functions for sections, rows, full time and removal question; the
 * fixture tests set the coach's slots and the squad in the shared managers, open the screen
 * through the club menu, and act on its cells. Slots and squad have to be set before open(), or be
 * followed by a refresh, because the screen works from the lists it built. Answers from "entrenar"
 * carry a whole squad, which replaces the user's and refills the table.
 */
#include "screens/squad/TrainingViewController.h"

#include "app/AppRecordMakers.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/ClubController.h"
#include "screens/squad/FootballerCardRow.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/TrainingCell.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/framework/KLProgressBar.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// The program's record makers, but the own squad registers no reminders: the
// tests read the reminders a training schedules, and only those.
class SquadWithoutReminders final : public AppRecordMakers {
public:
    std::shared_ptr<FootballersList> makeFootballersList(const Json& footballers, int recordType,
                                                         int ordering) override
    {
        // Other kinds of squad keep the program's normal making; only the user's own gets
        // Reminders::Never.
        if (recordType != Footballer::kTypeOwnSquad)
            return AppRecordMakers::makeFootballersList(footballers, recordType, ordering);
        return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering,
                                                              Footballer::Reminders::Never);
    }
};

// A footballer of the squad: `playing` 0 free, 1 starter, 3 improving, 4
// training (with `secondsLeft` of it, started at `start`).
Json trainingPlayer(int id, int playing, int secondsLeft = 0, int start = 0, int fitness = 10)
{
    // Some values follow from the id so that players can be told apart: id 1 gets position 3,
    // attack 501 and defence 401, while id 3 gets position 2. The start time matters only relative
    // to the others, as it orders the players in training.
    return {{"id", id},
            {"id_jugador", id},
            {"nombre", "Player " + std::to_string(id)},
            {"convocado", playing},
            {"countdown_entrenamiento", secondsLeft},
            {"inicio_entrenamiento", start},
            {"ef", fitness},
            {"posicion", 2 + id % 3},
            {"nivel", 3},
            {"rango", 2},
            {"ataque", 500 + id},
            {"defensa", 400 + id},
            {"id_equipo_real", 1}};
}

// Keys the footballers by their id as text, the form the server's squad has. Two players with one
// id would collapse into the later one.
Json trainingSquad(std::initializer_list<Json> players)
{
    Json squad = Json::object();
    for (const Json& p : players)
        squad[std::to_string(p["id"].get<int>())] = p;
    return squad;
}

class TrainingViewControllerTest : public SquadScreenTest {
protected:
    // Sets the defaults the tests count on: speed 1, three slots, a coach of level 2 and the
    // button for improving him allowed. A test that needs something else overrides it before it
    // opens the screen.
    void SetUp() override
    {
        SquadScreenTest::SetUp();
        Json texts = screenTexts();
        texts["seccion"]["entrenamiento"] = "Training";
        texts["entrenamiento"] = {{"mejora_rendimiento", "Train your players"},
                                  {"selecciona_jugador", "Pick a trainingPlayer"},
                                  {"entrenando", "Training"},
                                  {"entrenamiento_full", "Training complete"},
                                  {"completar_entrenamiento", "Finish &PARAM1& for &PARAM2% shields?"},
                                  {"quitar_entrenando_rango1", "Take $$$ out (1)?"},
                                  {"quitar_entrenando_rango2", "Take $$$ out (2)?"},
                                  {"quitar_entrenando_rango3", "Take $$$ out (3)?"},
                                  {"seguir_entrenando", "Keep training"}};
        texts["entrenamiento"]["completar_entrenamiento"] = "Finish &PARAM1& for &PARAM2& shields?";
        // The $$$ gives way to the footballer's name, so this text is later expected as "Player 1
        // is a starter".
        texts["error"]["msg_ko_entrenar_alineados"] = "$$$ is a starter";
        texts["error"]["msg_ko_entrenar_mejorando"] = "$$$ is improving";
        texts["comun"]["terminar"] = "Finish";
        texts["comun"]["ver"] = "See";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // At speed 1 a full training takes 5999 s, the number used below as the bar's upper end.
        AppConfigManager::sharedManager().setConfig_velocidad_entrenamiento(1.0f);
        setSlots(3, 2);
        UserManager& user = UserManager::sharedManager();
        user.setSection_buttons({{"equipo", {{"mejorar_empleado", 1}}}});
        // Needed for squads that arrive in a server answer, which the program makes through the
        // installed makers. Squads set by hand in setSquad() ask for Reminders::Never themselves.
        base::Installed<RecordMakers>::replace(std::make_shared<SquadWithoutReminders>());
    }

    // Replaces the employees with one coach, whose abilities give the number of training slots.
    // Only the managers change: a screen that is already open shows it after refreshController().
    static void setSlots(int gaps, int level)
    {
        EmployeeManager::sharedManager().loadEmployeesWithDictionary(
            {{"1",
              {{"imagen", "c.png"},
               {"imagen_mini", "m.png"},
               {"nombre", "Coach"},
               {"nivel", level},
               {"habilidades", {{"huecos_entrenamiento", gaps}, {"huecos_mejora", 2}}}}}});
    }

    // Changes the squad held by the user manager and nothing on screen. The status 99 test uses
    // that gap to tell a reload from a rebuild.
    static void setSquad(const Json& squad)
    {
        UserManager::sharedManager().setFootballersList(FootballersList::initWithFootballersDictionary(
            squad, Footballer::kTypeOwnSquad, FootballersList::kOrderByPlace, Footballer::Reminders::Never));
    }

    // The club menu's child 2 on screen.
    std::shared_ptr<TrainingViewController> open()
    {
        // The tab bar has to exist first, because the club menu and its child are opened inside
        // it.
        showTabBar();
        ClubController::createControllerAutomaticallyWithNibName("ClubController", ClubController::kTraining);
        advance(1.0);
        auto screen = KLViewController::isThisControllerAdded<TrainingViewController>();
        // Laying the table out now creates its rows, so a cell can be looked up as soon as this
        // returns. The result is null if the screen was not opened, hence the ASSERT after each
        // call.
        if (screen)
            screen->tableView()->layoutIfNeeded();
        return screen;
    }

    // The row's slot on screen; a row scrolled out of sight is made as the
    // table would make it (not inside the table).
    static std::shared_ptr<TrainingCell> cellAt(TrainingViewController& screen, int section, int row)
    {
        auto& table = *screen.tableView();
        // Prefer the table's own cell: that is the one a tap reaches and a refill changes. The
        // fallback below is good for reading a row's content only.
        if (auto shown = std::dynamic_pointer_cast<TrainingCell>(table.cellForRowAtIndexPath({section, row})))
            return shown;
        return std::dynamic_pointer_cast<TrainingCell>(screen.tableViewCellForRowAtIndexPath(table, {section, row}));
    }

    // The row's slot as the table shows it, scrolled into view for a tap.
    static std::shared_ptr<TrainingCell> shownCellAt(TrainingViewController& screen, int section, int row)
    {
        auto& table = *screen.tableView();
        // Scrolled without animation and laid out at once, so that the row's cell exists when it
        // is looked up on the next line.
        table.scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Top, false);
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<TrainingCell>(table.cellForRowAtIndexPath({section, row}));
    }

    // Answers the next "entrenar" with status 0 and the user record holding
    // `squad`.
    void answerWithSquad(const Json& squad, int status = 0)
    {
        // Only queues the answer; the tap that sends the request comes afterwards. Any op sent to
        // "entrenar" can take it, so the tests check the op on the form they received.
        server.server().enqueue("entrenar", standin::Answer::json({{"status", status},
                                                                   {"usuario", {{"id", "501"}, {"id_equipo", 7},
                                                                                {"escudos", 50}, {"plantilla", squad}}}}));
    }
};

// The expected rows follow three patterns. With slots to spare there is one free slot on top and
// the remaining slots below: 3 slots give {1, 2} whether 0 or 2 are used. With the slots exactly
// used there is one section of that size. With more footballers than slots there are two sections
// of the slots' size, so 3 slots and 4 in training give {3, 3}.
TEST(TrainingLayoutTest, SlotsAndFootballersInTraining)
{
    struct Case {
        int gaps, inTraining;
        std::vector<int> rows; // per section
    } cases[] = {{3, 0, {1, 2}}, {3, 2, {1, 2}}, {3, 3, {3}}, {3, 4, {3, 3}}, {0, 0, {0}}, {2, 0, {1, 1}},
                 {200, 0, {1, 199}}, {0, 2, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gaps << " slots, " << c.inTraining << " in training");
        // The functions take the number in training first and the slots second, the reverse of the
        // order in the struct.
        const int sections = TrainingViewController::numberOfSections(c.inTraining, c.gaps);
        // An ASSERT and not an EXPECT, since the loop below indexes the expected rows by section.
        ASSERT_EQ(sections, int(c.rows.size()));
        for (int section = 0; section < sections; ++section)
            EXPECT_EQ(TrainingViewController::numberOfRows(c.inTraining, c.gaps, section), c.rows[section]);
    }
    // Three slots, two in training: a free slot on top, then both.
    EXPECT_EQ(TrainingViewController::trainingIndexOfRow(2, 3, {0, 0}), std::nullopt);
    EXPECT_EQ(TrainingViewController::trainingIndexOfRow(2, 3, {1, 0}), 0);
    EXPECT_EQ(TrainingViewController::trainingIndexOfRow(2, 3, {1, 1}), 1);
    // All used: no free slot.
    EXPECT_EQ(TrainingViewController::trainingIndexOfRow(3, 3, {0, 2}), 2);
    // More in training than slots: the first section is all free slots.
    EXPECT_EQ(TrainingViewController::trainingIndexOfRow(4, 3, {0, 1}), std::nullopt);
    // In the second section the row is the index itself. With rows 0 to 2 the fourth footballer,
    // index 3, has no row.
    EXPECT_EQ(TrainingViewController::trainingIndexOfRow(4, 3, {1, 2}), 2);
}

// The seconds are pinned as whole numbers and cannot be had by dividing 5999: speed 1.5 gives
// 4000, not 3999. Speeds that allow no usable time give 0: zero, negative, infinite and
// not-a-number, one so high that less than a second remains, and one so low that the seconds would
// not fit an int.
TEST(TrainingCellTest, FullTimeOfTheConfiguredSpeed)
{
    const std::pair<float, int> cases[] = {{1.0f, 5999}, {2.0f, 2999}, {1.5f, 4000}, {0.8f, 7500}, {0.0f, 0},
                                           {-3.0f, 0},   {1e9f, 0},    {std::numeric_limits<float>::infinity(), 0},
                                           {std::nanf(""), 0}, {1e-9f, 0}};
    for (const auto& [speed, seconds] : cases)
        EXPECT_EQ(TrainingCell::trainingFullTime(speed), seconds) << speed;
}

// Tests both sides of the limits at 30 and 95, where an off-by-one would show. An empty reference
// means that no question is asked, which is how a footballer of 95 or more leaves at once; a
// negative fitness also gives none.
TEST(TrainingCellTest, TheRemovalQuestionFollowsTheFitness)
{
    const std::pair<int, const char*> cases[] = {{0, "quitar_entrenando_rango1"},  {29, "quitar_entrenando_rango1"},
                                                 {30, "quitar_entrenando_rango2"}, {59, "quitar_entrenando_rango2"},
                                                 {94, "quitar_entrenando_rango3"}, {95, ""},
                                                 {100, ""},                        {-1, ""}};
    for (const auto& [fitness, reference] : cases)
        EXPECT_EQ(TrainingCell::removalQuestionReference(fitness), reference) << fitness;
}

TEST_F(TrainingViewControllerTest, TwoInTrainingAndOneFreeSlot)
{
    useRenderedPictures();
    // One footballer of each kind that matters here: 1 is free, 2 and 3 are training, 4 is a
    // starter. The starter counts among the footballers not in training, which is why the first
    // list holds two.
    setSquad(trainingSquad({trainingPlayer(1, 0), trainingPlayer(2, 4, 3000, 100, 40), trainingPlayer(3, 4, 5400, 200, 10), trainingPlayer(4, 1)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->userFootballers()->amountOfFootballers(), 2);
    ASSERT_EQ(screen->trainingFootballers()->amountOfFootballers(), 2);
    // The most recently started first.
    EXPECT_EQ(screen->trainingFootballers()->allFootballers()[0]->idUserFootballer(), 3);
    EXPECT_EQ(screen->btnGaps()->currentTitle(), "2/3");
    EXPECT_FALSE(screen->btnGaps()->isHidden());
    EXPECT_EQ(screen->txtImproveFootballer()->text(), "Train your players");

    auto free = cellAt(*screen, 0, 0);
    ASSERT_TRUE(free);
    // A free slot may have no footballer, or still hold one as long as the views of the filled
    // state are hidden.
    EXPECT_FALSE(free->footballer() && !free->arrayFullCell().front()->isHidden());
    EXPECT_FALSE(free->arrayEmptyCell().front()->isHidden());
    auto first = cellAt(*screen, 1, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->footballer()->idUserFootballer(), 3);
    EXPECT_TRUE(first->arrayEmptyCell().front()->isHidden());
    EXPECT_EQ(first->pTraining()->lblCurrentShieldCost()->text(), "3"); // 5400 s
    // The bar's upper end is the full training time at the configured speed, not the time this
    // footballer has left.
    EXPECT_EQ(first->pTraining()->tope(), 5999);
    EXPECT_EQ(first->txtTraining()->text(), "Training");
    EXPECT_EQ(cellAt(*screen, 1, 1)->footballer()->idUserFootballer(), 2);
    EXPECT_EQ(cellAt(*screen, 1, 1)->pTraining()->lblCurrentShieldCost()->text(), "2"); // 3000 s
    advance(1.0);
    snapshot("training-phone.png");
}

// The button needs both conditions: a coach below level 10 and the flag set to 1. Levels 10 and 11
// hide it although the flag allows it, and flag 0 hides it at level 2.
TEST_F(TrainingViewControllerTest, TheSlotsButtonHidesWhenTheCoachCannotBeImproved)
{
    struct Case {
        int level, flag;
        bool hidden;
    } cases[] = {{2, 1, false}, {10, 1, true}, {2, 0, true}, {11, 1, true}};
    setSquad(trainingSquad({trainingPlayer(1, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", flag " << c.flag);
        setSlots(3, c.level);
        UserManager::sharedManager().setSection_buttons({{"equipo", {{"mejorar_empleado", c.flag}}}});
        // The same screen is refreshed for each case, so this also checks that a hidden button is
        // decided anew and does not keep its state from the case before.
        screen->refreshController();
        screen->tableView()->layoutIfNeeded();
        EXPECT_EQ(screen->btnGaps()->isHidden(), c.hidden);
    }
}

TEST_F(TrainingViewControllerTest, AFreeFootballerPickedIsSentIntoTraining)
{
    setSquad(trainingSquad({trainingPlayer(1, 0), trainingPlayer(2, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto slot = cellAt(*screen, 0, 0);
    ASSERT_TRUE(slot);
    // The empty slot takes a tap anywhere on its 140-pt height.
    ASSERT_TRUE(tapCentre(*window, *slot->arrayEmptyCell().front()));
    // The result is left unchecked because the open picker may already cover the slot. What counts
    // is the number of pickers found below.
    tapCentre(*window, *slot->arrayEmptyCell().front()); // a second tap opens no second picker
    std::vector<std::shared_ptr<FootballerFilterOverlay>> pickers;
    for (const auto& view : window->subviews())
        if (auto picker = std::dynamic_pointer_cast<FootballerFilterOverlay>(view))
            pickers.push_back(picker);
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(pickers[0]->footballerFilterType(), 1);
    EXPECT_TRUE(screen->isSelecting());

    // The answer shows player 2 with 5999 s left, a training that has just begun at speed 1. The
    // screen learns of it from this squad, so one of three slots is then used and the title reads
    // "1/3".
    answerWithSquad(trainingSquad({trainingPlayer(1, 0), trainingPlayer(2, 4, 5999, 300, 0)}));
    finishAnimations();
    ASSERT_TRUE(tapFootballerInPicker(*pickers[0], 2));
    // Picking ends the selection at once, before the server has answered.
    EXPECT_FALSE(screen->isSelecting());
    ASSERT_TRUE(waitForRequests("entrenar", 1));
    const auto form = lastForm("entrenar");
    EXPECT_EQ(form.at("op"), "entrena");
    EXPECT_EQ(form.at("jugador"), "2");
    runUntil([&] { return screen->trainingFootballers()->amountOfFootballers() == 1; }, 10.0);
    EXPECT_EQ(screen->trainingFootballers()->allFootballers()[0]->idUserFootballer(), 2);
    EXPECT_EQ(screen->btnGaps()->currentTitle(), "1/3");
}

// A player scrolls the picker's list with a finger put down on a card: the
// list scrolls and nobody is sent into training; a tap on a card afterwards
// still picks its footballer.
TEST_F(TrainingViewControllerTest, ADragOverThePickersCardsScrollsAndSendsNobody)
{
    // Thirty free footballers make the list longer than the picker, so that there is something to
    // scroll.
    Json squad = Json::object();
    for (int id = 1; id <= 30; ++id)
        squad[std::to_string(id)] = trainingPlayer(id, 0);
    setSquad(squad);
    auto screen = open();
    ASSERT_TRUE(screen);
    auto slot = cellAt(*screen, 0, 0);
    ASSERT_TRUE(slot && tapCentre(*window, *slot->arrayEmptyCell().front()));
    finishAnimations();
    auto list = picker();
    ASSERT_TRUE(list);
    auto& table = *list->tableView();
    // The first card of the first row wholly in sight.
    auto firstShownCard = [&table]() -> std::shared_ptr<ui::View> {
        table.layoutIfNeeded();
        for (const auto& cell : table.visibleCells())
            if (auto row = std::dynamic_pointer_cast<FootballerCardRow>(cell);
                row && cell->frame().minY() >= table.contentOffset().y && row->footballerOfCard(0))
                return shownCardOf(table, row->footballerOfCard(0)->idUserFootballer());
        return nullptr;
    };
    auto card = firstShownCard();
    ASSERT_TRUE(card);
    const gfx::Rect b = card->bounds();
    // The finger moves in window coordinates, so the card's middle is converted before the drag.
    const gfx::Point from = card->convertPointToView({b.midX(), b.midY()}, window.get());
    // Makes sure the finger really lands on the card. If something covered it, the drag would send
    // nobody for the wrong reason.
    ASSERT_TRUE(reachesAtCentre(*window, *card));

    // 120 points upwards in 0.4 s, with the test's clock moved along so that the touches are
    // spread over time.
    dragFinger(*window, from, {from.x, from.y - 120}, 0.4, [this](double s) { advance(s); });
    // Leaves time for a delayed card touch to go through, and settle() then lets a wrongly sent
    // request reach the server before it is looked for.
    advance(1.0);
    settle();
    EXPECT_GT(table.contentOffset().y, 0) << "the list did not scroll";
    EXPECT_TRUE(server.server().requestsFor("entrenar").empty()) << "the drag sent a footballer into training";
    EXPECT_TRUE(screen->isSelecting());
    EXPECT_EQ(picker(), list);

    // Queued only now, after the check that the drag sent nothing, for the single request that the
    // tap should make.
    answerWithSquad(squad);
    advance(1.0); // the thrown list comes to rest
    table.layoutIfNeeded();
    card = firstShownCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(tapCentre(*window, *card));
    // The card hands a tap on after this delay, so the request cannot be expected earlier.
    advance(FootballerCardView::kTouchDelay);
    ASSERT_TRUE(waitForRequests("entrenar", 1));
    EXPECT_EQ(lastForm("entrenar").at("op"), "entrena");
}

// Two footballers who are busy elsewhere, each with his own question and destination: a starter
// leads to the line-up, one who is improving leads to the improvement screen. Neither may cause a
// training request, even though the answer is yes.
TEST_F(TrainingViewControllerTest, AStarterIsRefusedAndYesOpensTheLineUp)
{
    setSquad(trainingSquad({trainingPlayer(1, 1), trainingPlayer(2, 3)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    struct Case {
        int id, askType;
        const char* text;
        const char* opened;
    } cases[] = {{1, 20, "Player 1 is a starter", "AlignmentViewController"},
                 {2, 23, "Player 2 is improving", "ImprovementViewController"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(tapCentre(*window, *cellAt(*screen, 0, 0)->arrayEmptyCell().front()));
        auto shown = picker();
        ASSERT_TRUE(shown);
        finishAnimations();
        ASSERT_TRUE(tapFootballerInPicker(*shown, c.id));
        finishAnimations();
        auto question = lastMessage();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->type(), c.askType);
        EXPECT_EQ(lastMessageText(), c.text);
        // The screen remembers the type of the question it asked, and the two have to agree, since
        // one answer handler has to tell several questions apart.
        EXPECT_EQ(screen->type(), c.askType);
        ASSERT_TRUE(answerLastQuestion(true));
        advance(1.0);
        const auto& stack = tabBar->getNavigationForSelection(1)->viewControllers();
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.back()->nibName(), c.opened);
        EXPECT_TRUE(messages().empty() || !lastMessage()->isShowing());
        // Cleared before the next round so that lastMessage() cannot find this case's question
        // again.
        closeMessages();
        // Back to training for the next case.
        ClubController::createControllerAutomaticallyWithNibName("ClubController", ClubController::kTraining);
        advance(1.0);
        screen->tableView()->layoutIfNeeded();
    }
    settle();
    EXPECT_TRUE(server.server().requestsFor("entrenar").empty());
}

TEST_F(TrainingViewControllerTest, FinishNowSendsTerminaAndOnlyThatRowAnimates)
{
    setSquad(trainingSquad({trainingPlayer(1, 4, 5400, 100, 20), trainingPlayer(2, 4, 1801, 200, 40)}));
    // Two slots with two in training give a single section. Player 2 started later and takes row
    // 0, so player 1 is found at row 1.
    setSlots(2, 2);
    auto screen = open();
    ASSERT_TRUE(screen);
    auto slot = cellAt(*screen, 0, 1);
    ASSERT_TRUE(slot);
    ASSERT_EQ(slot->footballer()->idUserFootballer(), 1);
    ASSERT_TRUE(tapCentre(*window, *slot->btnFinish()));
    auto question = lastMessage();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), 7);
    EXPECT_EQ(lastMessageText(), "Finish Player 1 for 3 shields?");

    // Player 1 comes back with 0 s left and a fitness of 100 while player 2 is unchanged. Both are
    // still in training, so the rows keep their places and the two cells can be compared.
    answerWithSquad(trainingSquad({trainingPlayer(1, 4, 0, 100, 100), trainingPlayer(2, 4, 1801, 200, 40)}));
    ASSERT_TRUE(answerLastQuestion(true));
    ASSERT_TRUE(waitForRequests("entrenar", 1));
    EXPECT_EQ(lastForm("entrenar").at("op"), "termina");
    EXPECT_EQ(lastForm("entrenar").at("jugador"), "1");
    // The event carries the same price the question named: 3 shields for the 5400 s left.
    EXPECT_EQ(designEvents(), std::vector<std::string>{"ShieldsGastados:EntrenarJugador=3"});
    // The refill comes after the answer, so wait for the screen to drop its finish-now flag before
    // reading the cells.
    runUntil([&] { return !screen->isFinishedForzed(); }, 10.0);
    screen->tableView()->layoutIfNeeded();
    auto finished = cellAt(*screen, 0, 1);
    auto other = cellAt(*screen, 0, 0);
    ASSERT_TRUE(finished && other);
    EXPECT_TRUE(finished->animateProgressBar());
    EXPECT_FALSE(other->animateProgressBar());
    EXPECT_EQ(finished->txtTraining()->text(), "Training complete");
    EXPECT_FALSE(finished->btnFinish()->isEnabled());
    EXPECT_FALSE(finished->pTraining()->animationImage()->isHidden());
    // The sweep is over within 1.6 s; it hides and leaves the bar at its full phone width of 129.
    advance(1.6);
    EXPECT_TRUE(finished->pTraining()->animationImage()->isHidden());
    EXPECT_EQ(finished->pTraining()->progressBarImg()->frame().width(), 129);
    // A later ordinary refill shows the full bar without the animation.
    screen->refreshController();
    screen->tableView()->layoutIfNeeded();
    EXPECT_FALSE(cellAt(*screen, 0, 1)->animateProgressBar());
}

// The slots, the bar's full width and the light sweep's run are twice as
// large on a tablet: a phone's row would cut the tablet's slot in half, and a
// phone's full bar would stop half way along the tablet's track.
TEST_F(TrainingViewControllerTest, OnEveryDeviceTheSlotsAndTheirBarHaveTheDevicesSizes)
{
    // One slot and one in training give one section with one row, so {0, 0} is the filled slot on
    // each device.
    setSlots(1, 2);
    setSquad(trainingSquad({trainingPlayer(1, 4, 5400, 100, 20)}));
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        const double full = tablet ? 258 : 129;
        auto screen = open();
        ASSERT_TRUE(screen);
        // The heights are given as numbers for each device, as 270 is not exactly double 140,
        // unlike the bar's 258 and 129.
        EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(*screen->tableView(), {0, 0}), tablet ? 270 : 140);
        auto slot = cellAt(*screen, 0, 0);
        ASSERT_TRUE(slot);
        ASSERT_TRUE(slot->footballer());
        EXPECT_EQ(slot->pTraining()->fullSize(), full);

        // The refill after a finish-now: the bar grows to its full width and
        // the sweep runs to its place short of the bar's end.
        slot->fillCellWithFootballer(Footballer::makeFootballerWithDictionary(trainingPlayer(2, 4, 0, 100, 100), 0,
                                                                              Footballer::Reminders::Never),
                                     true);
        // Read straight after the fill, before time moves, so these are the places the animation
        // ends at and not a step on the way.
        const gfx::Rect bar = slot->pTraining()->progressBarImg()->frame();
        EXPECT_EQ(bar.width(), full);
        // The sweep stops 42 points short of the bar's end on a phone, 129 - 42 = 87 from its
        // start, and 84 short on a tablet, 258 - 84 = 174.
        EXPECT_EQ(slot->pTraining()->animationImage()->frame().x(), bar.x() + full - (tablet ? 84 : 42));
        advance(1.6);
        EXPECT_TRUE(slot->pTraining()->animationImage()->isHidden());
        // Takes the screen off the stack so that open() builds a new one for the next device
        // instead of finding the one sized for the last.
        tabBar->navClub()->popToRootViewController(false);
        advance(1.0);
    }
}

TEST_F(TrainingViewControllerTest, Status99ShowsTheMessageAndReloadsWithoutRebuilding)
{
    setSquad(trainingSquad({trainingPlayer(1, 4, 5990, 100, 20), trainingPlayer(2, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    // With three slots and one used, the free slot is section 0 and the footballer heads section
    // 1. The cell has to be the table's own because its button is tapped below.
    auto slot = shownCellAt(*screen, 1, 0);
    ASSERT_TRUE(slot);
    server.server().enqueue("entrenar", standin::Answer::json({{"status", 99}, {"mensaje", "Come back later"}}));
    // The squad changes meanwhile: a rebuild would show it.
    setSquad(trainingSquad({trainingPlayer(1, 0), trainingPlayer(2, 0)}));
    ASSERT_TRUE(tapCentre(*window, *slot->btnQuit()));
    auto question = lastMessage();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), 10);
    // A fitness of 20 lies below 30, so the first of the three removal questions is asked.
    EXPECT_EQ(lastMessageText(), "Take Player 1 out (1)?");
    ASSERT_TRUE(answerLastQuestion(true));
    ASSERT_TRUE(waitForRequests("entrenar", 1));
    EXPECT_EQ(lastForm("entrenar").at("op"), "quita");
    runUntil([&] { return lastMessageText() == "Come back later"; }, 10.0);
    EXPECT_EQ(lastMessage()->type(), 99);
    // The user manager's squad now has nobody in training. That the screen still counts one shows
    // that it kept the lists it had.
    EXPECT_EQ(screen->trainingFootballers()->amountOfFootballers(), 1);
}

TEST_F(TrainingViewControllerTest, ATrainingEndingOnScreenIsCompleteWithoutARequest)
{
    // Three seconds are left, and the test ticks four times, one more than needed, so the end is
    // surely passed.
    setSquad(trainingSquad({trainingPlayer(1, 4, 3, 100, 94)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto slot = cellAt(*screen, 1, 0);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->btnFinish()->isEnabled());
    // Whole seconds one by one, as the countdown would run on screen, and not one jump past the
    // end.
    for (int tick = 0; tick < 4; ++tick)
        advance(1.0);
    EXPECT_EQ(slot->txtTraining()->text(), "Training complete");
    EXPECT_FALSE(slot->btnFinish()->isEnabled());
    EXPECT_EQ(slot->pTraining()->progressBarImg()->frame().width(), 129);
    settle();
    // Reaching the end is worked out on the phone; the server is not told.
    EXPECT_TRUE(server.server().requestsFor("entrenar").empty());
}

// A fitness of 95 or more needs no question; a finished training has no
// finish button.
TEST_F(TrainingViewControllerTest, AnAlmostFullFootballerIsTakenOutAtOnce)
{
    setSquad(trainingSquad({trainingPlayer(1, 4, 0, 100, 97)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto slot = shownCellAt(*screen, 1, 0);
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->btnFinish()->isEnabled());
    // The answer has to wait before the tap: with no question in between, the tap itself sends the
    // request.
    answerWithSquad(trainingSquad({trainingPlayer(1, 0)}));
    ASSERT_TRUE(tapCentre(*window, *slot->btnQuit()));
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(waitForRequests("entrenar", 1));
    EXPECT_EQ(lastForm("entrenar").at("op"), "quita");
    runUntil([&] { return screen->trainingFootballers()->amountOfFootballers() == 0; }, 10.0);
}

// A slot reused for another footballer binds its bar to him before the
// first draw: the footballer it showed before keeps his fitness.
TEST_F(TrainingViewControllerTest, AReusedSlotNeverWritesIntoTheFootballerItShowedBefore)
{
    auto cell = TrainingCell::make();
    ASSERT_TRUE(cell);
    auto first = Footballer::makeFootballerWithDictionary(trainingPlayer(1, 4, 100, 0, 99), 0, Footballer::Reminders::Never);
    auto second = Footballer::makeFootballerWithDictionary(trainingPlayer(2, 4, 5990, 0, 0), 0, Footballer::Reminders::Never);
    cell->fillCellWithFootballer(first, false); // fitness 98: the 95 range
    EXPECT_EQ(cell->pTraining()->trainingRange(), 95);
    // Read after the first fill, which may itself update the footballer, so that the comparison
    // tests the second fill alone.
    const int before = first->muscle();
    cell->fillCellWithFootballer(second, false); // fitness 0: another range
    EXPECT_EQ(first->muscle(), before);
    // The bar must hold the very footballer just given to the cell; from here on its updates go to
    // him.
    EXPECT_EQ(cell->pTraining()->footballer(), second);
    // Emptying the slot has to stop the countdown as well as drop the footballer, or it would go
    // on ticking for a slot that shows nobody.
    cell->fillCellWithFootballer(nullptr, false);
    EXPECT_FALSE(cell->pTraining()->footballer());
    EXPECT_FALSE(cell->pTraining()->isRunning());
}

// The first three speeds give a full time of 0, which would be the divisor of the bar's share. The
// other cases put the time left outside the full time of 5999 s: below zero, the largest int, and
// 9000.
TEST_F(TrainingViewControllerTest, BadSpeedsAndCountdownsDrawNoNegativeBar)
{
    struct Case {
        float speed;
        int secondsLeft;
    } cases[] = {{0.0f, 600}, {-1.0f, 600}, {1e9f, 600}, {1.0f, -50}, {1.0f, INT_MAX}, {1.0f, 9000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.secondsLeft << " s");
        AppConfigManager::sharedManager().setConfig_velocidad_entrenamiento(c.speed);
        auto cell = TrainingCell::make();
        ASSERT_TRUE(cell);
        auto footballer =
            Footballer::makeFootballerWithDictionary(trainingPlayer(1, 4, c.secondsLeft, 0, 42), 0, Footballer::Reminders::Never);
        cell->fillCellWithFootballer(footballer, false);
        // One tick of the countdown, so the width is checked after an update as well as the fill.
        advance(1.0);
        const double width = cell->pTraining()->progressBarImg()->frame().width();
        // A width that is not a number fails here too, since it compares false with both limits.
        EXPECT_GE(width, 0);
        EXPECT_LE(width, 129);
    }
}

} // namespace
