/*
 * Drives the challenges screen through taps and swipes in a window and checks both what it shows
 * and which forms it sends. A test first queues the server's answer for a request such as "retos"
 * and "lista_rivales", then acts, calls settle(), and reads the screen or forms(). The helpers
 * build the JSON answers, open the screen with a club filter, and open the history panel from the
 * header's action button. Energy, the challenge cost, the texts and the coorporative clubs live in
 * shared managers, so a test sets them before the step that reads them. Several tests repeat their
 * checks on a list of devices, showing the tab bar again where the screen needs it.
 */
#include "screens/leagues/ChallengeViewController.h"

#include "Libraries/KLCustomBadge.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMCategories/UIColor/MyColor.h"
#include "Managers/RealTeam.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "screens/leagues/CoorporativeSelectionButton.h"
#include "screens/leagues/CoorporativeTeamSelectionOverlay.h"
#include "screens/leagues/HistoricChallengeCell.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/RivalCellInfoView.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/leagues/records/Rival.h"
#include "tests/screens/leagues/ChallengeTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

class ChallengeViewControllerTest : public LeagueServerTest {
protected:
    // Also the energy SetUp gives the user, so a fight is just affordable at first: 5 launches,
    // while kCost - 1 = 4 is refused.
    static constexpr int kCost = 5;

    // The base runs first because the texts, cost and energy are laid over what it prepares. The
    // tab bar is shown last, when those values are already in place for the screens that read
    // them.
    void SetUp() override
    {
        LeagueServerTest::SetUp();
        // The shared texts are extended here. Several of these strings are compared literally
        // further down ("No rivals now", "Any club"), so changing one means changing its test too.
        Json texts = screenTexts();
        texts["seccion"]["retos"] = "Challenges";
        // Assigning the whole object replaces whatever stood under "retos", unlike "comun", which
        // gains its keys one by one.
        texts["retos"] = {{"sin_rivales_retos", "No rivals now"}, {"no_retos", "No challenges yet"},
                          {"enviados", "Sent"},   {"recibidos", "Received"},
                          {"revancha", "Rematch"}, {"cambiar_equipo", "Choose a club"}};
        texts["comun"]["todos"] = "All";
        texts["comun"]["cambiar"] = "Change";
        texts["comun"]["borrar_todos"] = "Delete all";
        texts["comun"]["cualquiera"] = "Any club";
        texts["comun"]["nivel"] = "Level";
        texts["mensajes"] = {{"eliminar_todos", "Delete every challenge?"}};
        texts["error"] = {{"msg_ko_energia", "No energy"}, {"error_generico", "Something went wrong"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppConfigManager::sharedManager().setChallengeCost(kCost);
        UserManager::sharedManager().setEnergy(kCost);
        showTabBar();
    }

    // "Delete all" tapped and its question answered yes by a tap.
    void deleteAllAnsweredYes(ChallengeViewController& screen)
    {
        // A failed ASSERT leaves only this helper and not the calling test, which goes on to its
        // own checks.
        ASSERT_TRUE(tap(*screen.btnEmptyBasket()));
        finishAnimations();
        // The question is taken as the last message, so older messages before it do not matter,
        // but one raised after it would be answered instead.
        ASSERT_FALSE(messages().empty());
        EXPECT_TRUE(tapAnswer(*window, *messages().back(), true));
    }

    // Attack and defence differ on purpose: a row that shows "310" can only have taken the attack,
    // and one that shows "290" the defence.
    static Json rival(int id, int team, const std::string& name)
    {
        return {{"id", id},          {"nombre", name},   {"id_equipo", team}, {"nivel", 4},
                {"presupuesto", 12500}, {"ataque", 310}, {"defensa", 290}};
    }

    // Keys in extra replace the defaults, so {"equipo_enemigo", 3} overrides the 0 while the
    // unread count stays 0. The rivals may be any JSON, which lets a test send something that is
    // not a list.
    static Json listAnswer(Json rivals, Json extra = Json::object())
    {
        Json datos = {{"rivales", std::move(rivals)}, {"equipo_enemigo", 0}, {"num_retos_no_leidos", 0}};
        datos.update(extra);
        return {{"status", 0}, {"datos", datos}};
    }

    // A 2-1 match with status 0. It answers both a first challenge and a rematch, and its "datos"
    // part alone can be turned into a MatchResults.
    static Json matchAnswer()
    {
        return {{"status", 0},
                {"datos",
                 {{"local", {{"id", kUserId}, {"id_equipo", kUserTeam}, {"nombre", "Mine"}, {"goles", 2}}},
                  {"visitante", {{"id", 21}, {"id_equipo", 2}, {"nombre", "Theirs"}, {"goles", 1}}},
                  {"goles", Json::array()}}}};
    }

    // The link holds the rival's id and then its club, as "34,3". The default parameters are four
    // texts, of which the third is the money and the fourth the experience; the kind decides how
    // the row looks and under which filter it appears.
    static Json entry(int id, int kind, const std::string& link, Json parameters = Json::array({"x", "1-0", "300", "20"}))
    {
        return {{"id", id},        {"tipo_mensaje", kind}, {"fecha", "12/12"},
                {"desc", "Match " + std::to_string(id)}, {"enlace", link}, {"parametros", std::move(parameters)}};
    }

    // The screen with the filter, once its list has come.
    std::shared_ptr<ChallengeViewController> open(int filter, Json answer)
    {
        // Queued before the screen is created, because opening the screen is what sends the
        // request for the list.
        stand().enqueue("retos", "lista_rivales", Answer::json(answer));
        auto screen = ChallengeViewController::createControllerAutomaticallyWithNibName("ChallengeViewController", filter);
        settle();
        advance(1.0); // the push and the header's buttons end: touches reach the screen
        return screen;
    }
    // The usual start. Row 0 is rival 21 of club 2 and row 1 is rival 34 of club 3, and tests rely
    // on this order and on these numbers in the forms they read back.
    std::shared_ptr<ChallengeViewController> openWithRivals()
    {
        return open(ChallengeViewControllerCore::kOwnClub,
                    listAnswer({rival(21, 2, "Ribera"), rival(34, 3, "Northbridge")}));
    }

    // Null when the table gives no cell for the row or a cell of another type, so callers that are
    // not sure of the row assert on it first.
    std::shared_ptr<RivalCellInfoView> rivalRow(ChallengeViewController& screen, int row)
    {
        return std::dynamic_pointer_cast<RivalCellInfoView>(
            screen.tableChallenge()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // Rows count within the filter chosen in the panel, not within the whole history: under
    // "Sent", row 1 is the second sent entry.
    std::shared_ptr<HistoricChallengeCell> historyRow(ChallengeViewController& screen, int row)
    {
        return std::dynamic_pointer_cast<HistoricChallengeCell>(
            screen.tableHistoric()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    // The header's action button opens the panel with this history.
    void openHistory(ChallengeViewController& screen, Json entries)
    {
        // The action button toggles the panel, so this may be called only while the panel is
        // closed; otherwise the tap would close it, and the queued history would not be shown.
        stand().enqueue("retos", "historico",
                        Answer::json({{"status", 0}, {"datos", {{"historico", std::move(entries)}}}}));
        ASSERT_TRUE(tap(*header->btnAction()));
        settle();
        ASSERT_TRUE(screen.showedHistoric());
    }

    // Looks only at the first tab's stack. Null when the top controller is not a KLViewController.
    std::shared_ptr<KLViewController> topScreen() const
    {
        return std::dynamic_pointer_cast<KLViewController>(tabBar->getNavigationForSelection(0)->topViewController());
    }

    // Only brings up the row's delete button. Nothing is deleted until the caller taps that
    // button, and hideDeleteConfirmation() takes the swipe back.
    void swipeToDelete(ChallengeViewController& screen, int row)
    {
        auto cell = historyRow(screen, row);
        ASSERT_TRUE(cell);
        // The start point is given in the cell and converted to the window, so the swipe finds the
        // row wherever it lies. The finger goes from x = 200 to x = 80 in the cell at one height,
        // which keeps the drag purely horizontal.
        const gfx::Point from = cell->convertPointToView({200, 45}, window.get());
        window->sendTouch(ui::TouchPhase::Began, from);
        window->sendTouch(ui::TouchPhase::Moved, {from.x - 60, from.y});
        window->sendTouch(ui::TouchPhase::Moved, {from.x - 120, from.y});
        window->sendTouch(ui::TouchPhase::Ended, {from.x - 120, from.y});
    }
};

TEST_F(ChallengeViewControllerTest, TheListAsksForTheUsersClubForTheOwnFilterAndShowsTheAnswer)
{
    // The answer names club 3 as the selected one, so the check on enemyTeamSelected() shows that
    // the screen adopts the server's choice.
    auto screen = open(ChallengeViewControllerCore::kOwnClub,
                       listAnswer({rival(21, 2, "Ribera"), rival(34, 3, "Northbridge")}, {{"equipo_enemigo", 3}}));
    const auto sent = forms("retos", "lista_rivales");
    ASSERT_EQ(sent.size(), 1u);
    // The own-club filter is a marker for the screen; what goes out on opening is the id of the
    // user's club.
    EXPECT_EQ(sent[0].at("equipo_elegido"), std::to_string(kUserTeam));
    EXPECT_EQ(screen->enemyTeamSelected(), 3);
    EXPECT_EQ(screen->challengeCost(), kCost);
    EXPECT_EQ(screen->tableChallenge()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(screen->lblNoRival()->isHidden());
    auto row = rivalRow(*screen, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lblName()->text(), "Ribera");
    EXPECT_EQ(row->btnFight()->currentTitle(), std::to_string(kCost));
}

TEST_F(ChallengeViewControllerTest, OnlyOneStrengthShowsByTheParityOfTheRivalsId)
{
    struct Case {
        int id;
        const char* attack;
        const char* defence;
    };
    const Case cases[] = {{7, "310", "???"}, {8, "???", "290"}, {0, "???", "290"}};
    // The rivals have the same strengths, so only the id can explain a difference between the
    // rows.
    auto screen = open(0, listAnswer({rival(7, 2, "Odd"), rival(8, 2, "Even"), rival(0, 2, "Zero")}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].id);
        auto row = rivalRow(*screen, i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->lblAttack()->text(), cases[i].attack);
        EXPECT_EQ(row->lblDefense()->text(), cases[i].defence);
    }
}

TEST_F(ChallengeViewControllerTest, UnreadChallengesBadgeTheHeadersActionButton)
{
    // Needed for the snapshot at the end, which is a drawn picture of the screen.
    useRenderedPictures();
    auto screen = open(0, listAnswer({rival(21, 2, "Ribera Atletic"), rival(34, 3, "Northbridge Rovers"),
                                      rival(47, 1, "Kolvane Juvenil")},
                                     {{"num_retos_no_leidos", 3}}));
    std::shared_ptr<KLCustomBadge> badge;
    // The badge is a subview of the button, with no accessor of its own, so it is looked up by
    // type; the last one found is used.
    for (const auto& view : header->btnAction()->subviews())
        if (auto found = std::dynamic_pointer_cast<KLCustomBadge>(view))
            badge = found;
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->badgeText(), "3");
    snapshot("challenge_list.png");
}

// The unread badge sits on the action button's top right corner, whole on
// the screen and in the header (the button is at their top edge), on every
// device.
TEST_F(ChallengeViewControllerTest, OnEveryDeviceTheUnreadBadgeIsWholeOnTheScreen)
{
    useRenderedPictures();
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is changed before the tab bar is shown again, so the bar, the header and the
        // screen are laid out for the new size instead of keeping the previous device's.
        becomeDevice(each, *window);
        showTabBar();
        auto screen = open(0, listAnswer({rival(21, 2, "Ribera Atletic")}, {{"num_retos_no_leidos", 12}}));
        ASSERT_TRUE(screen);
        window->layoutIfNeeded();
        const auto& button = header->btnAction();
        std::shared_ptr<KLCustomBadge> badge;
        for (const auto& view : button->subviews())
            if (auto found = std::dynamic_pointer_cast<KLCustomBadge>(view))
                badge = found;
        ASSERT_TRUE(badge);
        // The badge, the header, the button and its picture have different parents, so their
        // rectangles can be compared only once they are all in window coordinates.
        const gfx::Rect drawn = badge->convertRectToView(badge->bounds(), window.get());
        const gfx::Rect bar = header->convertRectToView(header->bounds(), window.get());
        const gfx::Rect onButton = button->convertRectToView(button->bounds(), window.get());
        // The badge must lie inside both rectangles: within the window it is on the screen, and
        // within the header's bounds it does not stick out of the bar.
        for (const gfx::Rect& limits : {window->bounds(), bar}) {
            EXPECT_GE(drawn.minX(), limits.minX());
            EXPECT_GE(drawn.minY(), limits.minY());
            EXPECT_LE(drawn.maxX(), limits.maxX());
            EXPECT_LE(drawn.maxY(), limits.maxY());
        }
        // Still on the button's corner.
        EXPECT_TRUE(drawn.intersects(onButton));
        // On the corner of the picture a player sees, which the tablet's
        // wider button draws at its own size in its middle, not floating
        // beside it at the button's frame.
        const auto& picture = button->imageView();
        ASSERT_TRUE(picture && picture->image());
        // The picture's own rectangle is used because it can be narrower than the button. Meeting
        // the button's frame alone would not prove that the badge touches what is drawn.
        const gfx::Rect face = picture->convertRectToView(picture->bounds(), window.get());
        EXPECT_TRUE(drawn.intersects(face));
        // With a picture from x 100 to 140 and y 10 to 50, the badge must end at 139.5 or further
        // right, start at 140 or before, and have its top at 30 or higher. That keeps it across
        // the right edge in the upper half.
        EXPECT_GE(drawn.maxX(), face.maxX() - 0.5);
        EXPECT_LE(drawn.minX(), face.maxX());
        EXPECT_LE(drawn.minY(), face.minY() + 0.5 * face.height());
    }
}

TEST_F(ChallengeViewControllerTest, AnEmptyOrBrokenListShowsItsTextAndKeepsTheReadableRivals)
{
    // Two faults in one answer: text where the list should be, and the club id as text. The screen
    // has to open with no rows instead of failing.
    auto screen = open(0, listAnswer("not a list", {{"equipo_enemigo", "12"}}));
    EXPECT_EQ(screen->tableChallenge()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->lblNoRival()->isHidden());
    EXPECT_EQ(screen->lblNoRival()->text(), "No rivals now");
    // With no rivals the table is locked, so the text cannot be dragged about.
    EXPECT_FALSE(screen->tableChallenge()->isScrollEnabled());

    // A number, a text and an object without an id are dropped one by one, and rival 21 after them
    // is still read. One bad element must not cost the rest of the list.
    stand().enqueue("retos", "lista_rivales",
                    Answer::json(listAnswer({42, "text", {{"nombre", "No id"}}, rival(21, 2, "Ribera")})));
    screen->refresh();
    settle();
    ASSERT_EQ(screen->arrayRivals().size(), 1u);
    EXPECT_EQ(screen->arrayRivals()[0]->myId(), 21);
}

TEST_F(ChallengeViewControllerTest, AFightSendsTheFilterTheRivalAndItsClubAndPlaysTheMatch)
{
    auto screen = openWithRivals();
    stand().enqueue("retos", "lanzar_reto", Answer::json(matchAnswer()));
    ASSERT_TRUE(tap(*rivalRow(*screen, 0)->btnFight()));
    // Checked before settle(): the flag goes up with the tap itself, not when the match arrives.
    EXPECT_TRUE(UserManager::sharedManager().isChallengeAnmationShowing());
    settle();
    const auto sent = forms("retos", "lanzar_reto");
    ASSERT_EQ(sent.size(), 1u);
    // The form carries the selected club, here the 0 from the list's answer, next to the rival's
    // own club, which is 2. The two must not be swapped.
    EXPECT_EQ(sent[0].at("equipo_enemigo_elegido"), "0");
    EXPECT_EQ(sent[0].at("rival"), "21");
    EXPECT_EQ(sent[0].at("equipo_rival"), "2");
    EXPECT_TRUE(std::dynamic_pointer_cast<MatchResultsViewController>(topScreen()));
    EXPECT_FALSE(screen->isChallenging());
}

// The rule is energy >= cost. With a cost of 5, energies of 4 and -3 are refused and 5 is
// accepted.
TEST_F(ChallengeViewControllerTest, EnergyEqualToTheCostLaunchesOneLessShowsTheNoEnergyMessage)
{
    auto screen = openWithRivals();
    // Set after the screen has opened with enough energy, so the refusal shows that the energy is
    // read at the tap and not remembered from opening.
    UserManager::sharedManager().setEnergy(kCost - 1);
    tap(*rivalRow(*screen, 0)->btnFight());
    settle();
    EXPECT_TRUE(forms("retos", "lanzar_reto").empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0]->type(), ChallengeViewController::kNoEnergyMessage);
    // The message is closed so that the next tap meets the row and not the message.
    closeMessages();

    // A negative energy has to be compared as a signed number; taken as unsigned it would look
    // huge and pass.
    UserManager::sharedManager().setEnergy(-3);
    tap(*rivalRow(*screen, 0)->btnFight());
    settle();
    EXPECT_TRUE(forms("retos", "lanzar_reto").empty());
    closeMessages();

    UserManager::sharedManager().setEnergy(kCost);
    stand().enqueue("retos", "lanzar_reto", Answer::json(matchAnswer()));
    tap(*rivalRow(*screen, 0)->btnFight());
    settle();
    EXPECT_EQ(forms("retos", "lanzar_reto").size(), 1u);
}

TEST_F(ChallengeViewControllerTest, TwoQuickFightTapsSendOneChallenge)
{
    auto screen = openWithRivals();
    stand().enqueue("retos", "lanzar_reto", Answer::json(matchAnswer()));
    {
        // The server's answer is held back so that the second tap surely falls while the first
        // challenge is still under way. Without the hold the match might arrive between the two
        // taps.
        auto hold = stand().holdAnswers();
        ASSERT_TRUE(tap(*rivalRow(*screen, 0)->btnFight()));
        // The second finger meets the spinner's cover, up before it lands.
        tapWhereItLies(*rivalRow(*screen, 1)->btnFight());
        // Waits until the first request has reached the server, at most 10 seconds, so the test
        // does not let go of an answer that nobody has asked for yet.
        ASSERT_TRUE(stand().waitForHeldAnswers(1, 10.0));
        hold.release();
    }
    settle();
    EXPECT_EQ(forms("retos", "lanzar_reto").size(), 1u);
}

TEST_F(ChallengeViewControllerTest, AnErrorStatusClearsTheAnimationFlagAndKeepsTheScreen)
{
    auto screen = openWithRivals();
    // Any status but 0 means no match, so there is no "datos" here for the screen to read.
    stand().enqueue("retos", "lanzar_reto", Answer::json({{"status", 4}}));
    tap(*rivalRow(*screen, 0)->btnFight());
    settle();
    // The shared flag and the screen's own flag are both raised for a fight, and a failure must
    // lower both, or the app would go on as if a challenge were running.
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_FALSE(screen->isChallenging());
    // The same controller is still on top, so no results screen was pushed for a match that did
    // not take place.
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(ChallengeViewControllerTest, AfterADroppedConnectionTheFlagIsClearedAndFightsWorkAgain)
{
    auto screen = openWithRivals();
    stand().enqueue("retos", "lanzar_reto", Answer::dropConnection());
    tap(*rivalRow(*screen, 0)->btnFight());
    settle();
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_FALSE(screen->isChallenging());
    ASSERT_FALSE(messages().empty()); // the request layer's message
    closeMessages();
    advance(11); // the error report's pause

    stand().enqueue("retos", "lanzar_reto", Answer::json(matchAnswer()));
    // The second fight uses the other row, which shows that the recovery belongs to the screen and
    // not to the row that was tapped.
    tap(*rivalRow(*screen, 1)->btnFight());
    settle();
    // The dropped request counts as well, since the server had received its form: one lost and one
    // answered make two.
    EXPECT_EQ(forms("retos", "lanzar_reto").size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MatchResultsViewController>(topScreen()));
}

TEST_F(ChallengeViewControllerTest, HistoryRowsShowTheirKind)
{
    struct Case {
        int kind;
        bool red, rematch, highlighted;
    };
    // Kinds 4 to 6 repeat the looks of 1 to 3 with the background highlighted. Within each group
    // only the middle kind, 2 or 5, has red money and a rematch button.
    const Case cases[] = {{1, false, false, false}, {2, true, true, false}, {3, false, false, false},
                          {4, false, false, true},  {5, true, true, true},  {6, false, false, true}};
    auto screen = openWithRivals();
    Json entries = Json::array();
    // Each row gets -300, so red cannot come from the sign: kinds 1 and 3 stay black with the same
    // negative amount.
    for (const auto& c : cases)
        entries.push_back(entry(100 + c.kind, c.kind, "21,2", Json::array({"x", "1-0", "-300", "20"})));
    openHistory(*screen, entries);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].kind);
        // The row is scrolled into view first, because the table may hold cells only for the rows
        // it shows. Without animation the cell is there at once.
        screen->tableHistoric()->scrollToRowAtIndexPath(ui::IndexPath::forRow(i, 0), ui::TableViewScrollPosition::Bottom,
                                                        false);
        auto row = historyRow(*screen, i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->lblMoney()->textColor(), cases[i].red ? MyColor::MyRedColor() : gfx::Color::black());
        EXPECT_EQ(row->btnRematch()->isHidden(), !cases[i].rematch);
        EXPECT_EQ(row->imgBackground()->isHighlighted(), cases[i].highlighted);
        EXPECT_EQ(row->lblExp()->text(), "20");
        // The date, " - " and the description are joined, so kind 2 reads "12/12 - Match 102".
        EXPECT_EQ(row->lblDescription()->text(), "12/12 - Match " + std::to_string(100 + cases[i].kind));
    }
}

// The money is the third parameter and the experience the fourth, but only when there are exactly
// four and they are texts. Otherwise both read 0, so a message of another shape never shows a
// stray number.
TEST_F(ChallengeViewControllerTest, AmountsComeOnlyFromFourTextParameters)
{
    const KLMessage three(entry(1, 1, "", Json::array({"a", "b", "300"})));
    const KLMessage five(entry(1, 1, "", Json::array({"a", "b", "300", "20", "e"})));
    // The right count but with JSON numbers instead of texts: these amounts are not converted and
    // give 0.
    const KLMessage numbers(entry(1, 1, "", Json::array({"a", "b", 300, 20})));
    const KLMessage four(entry(1, 1, "", Json::array({"a", "b", "-300", "20"})));
    for (const KLMessage* zero : {&three, &five, &numbers}) {
        EXPECT_EQ(HistoricChallengeCell::moneyOf(*zero), 0);
        EXPECT_EQ(HistoricChallengeCell::experienceOf(*zero), 0);
    }
    EXPECT_EQ(HistoricChallengeCell::moneyOf(four), -300);
    EXPECT_EQ(HistoricChallengeCell::experienceOf(four), 20);
}

TEST_F(ChallengeViewControllerTest, TheHistoryOpensOnAllAndBrokenEntriesAreLeftOut)
{
    useRenderedPictures();
    auto screen = openWithRivals();
    // Of the five elements, the text and the 7 are left out. The kinds that stay are 1, 5 and 4,
    // which the filters below split into one sent and two received.
    openHistory(*screen, {entry(1, 1, "21,2"), "text", 7, entry(2, 5, "34,3"), entry(3, 4, "47,1")});
    EXPECT_EQ(screen->arrayMessages().size(), 3u);
    EXPECT_TRUE(screen->btnAll()->isSelected());
    EXPECT_EQ(screen->tableHistoric()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(screen->lblNoChallengesOnHistoric()->isHidden());
    // Lets the panel finish opening, so the picture does not catch it half-way.
    advance(1);
    snapshot("challenge_history.png");

    ASSERT_TRUE(tap(*screen->btnSended()));
    EXPECT_EQ(screen->tableHistoric()->numberOfRowsInSection(0), 1);
    ASSERT_TRUE(tap(*screen->btnReceived()));
    EXPECT_EQ(screen->tableHistoric()->numberOfRowsInSection(0), 2);
    ASSERT_TRUE(tap(*header->btnAction())); // closes
    EXPECT_FALSE(screen->showedHistoric());
    advance(1);
    // The panel was closed with "Received" selected. Opening it again must go back to "All", so
    // the old filter cannot hide entries of the new history.
    openHistory(*screen, Json::array());
    EXPECT_TRUE(screen->btnAll()->isSelected());
    EXPECT_FALSE(screen->btnReceived()->isSelected());
    EXPECT_FALSE(screen->lblNoChallengesOnHistoric()->isHidden());
}

// A rematch takes its rival from the entry's link and not from the rivals' list: "34,3" gives
// rival 34 and club 3, while 77 is the id of the message itself.
TEST_F(ChallengeViewControllerTest, TwoRematchTapsSendOneRematchWithTheLinksRival)
{
    auto screen = openWithRivals();
    openHistory(*screen, {entry(77, 2, "34,3")});
    auto row = historyRow(*screen, 0);
    ASSERT_TRUE(row);
    stand().enqueue("retos", "lanzar_revancha", Answer::json(matchAnswer()));
    {
        // As with a fight, the answer is held so that the second tap comes while the first rematch
        // is still waiting.
        auto hold = stand().holdAnswers();
        ASSERT_TRUE(tap(*row->btnRematch()));
        tapWhereItLies(*row->btnRematch()); // while the first is on its way: on the spinner's cover
        ASSERT_TRUE(stand().waitForHeldAnswers(1, 10.0));
        hold.release();
    }
    settle();
    const auto sent = forms("retos", "lanzar_revancha");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("rival"), "34");
    EXPECT_EQ(sent[0].at("equipo_rival"), "3");
    EXPECT_EQ(sent[0].at("id_mensaje"), "77");
    EXPECT_EQ(sent[0].at("equipo_enemigo_elegido"), "0");
    // Success closes the panel before the match is shown, so the player does not return to an open
    // history.
    EXPECT_FALSE(screen->showedHistoric());
    EXPECT_TRUE(std::dynamic_pointer_cast<MatchResultsViewController>(topScreen()));
}

TEST_F(ChallengeViewControllerTest, ARematchWhoseLinkNamesNoRivalSendsNothing)
{
    auto screen = openWithRivals();
    // One link with no comma, one empty, one without the rival and one without the club. The kinds
    // are 2 and 5, whose rematch button is visible, so the taps do land and only the link can stop
    // the request.
    openHistory(*screen, {entry(1, 2, "34"), entry(2, 5, ""), entry(3, 2, ",3"), entry(4, 5, "34,")});
    // Each tap is asserted, so an ignored rematch must not leave a cover or a busy state that
    // would block the next row's button.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(tap(*historyRow(*screen, i)->btnRematch()));
    settle();
    EXPECT_TRUE(forms("retos", "lanzar_revancha").empty());
}

TEST_F(ChallengeViewControllerTest, ARematchThatFailsRestoresThePanelsHeaderAndAllowsAnother)
{
    auto screen = openWithRivals();
    openHistory(*screen, {entry(77, 5, "34,3")});
    stand().enqueue("retos", "lanzar_revancha", Answer::json({{"status", 4}}));
    ASSERT_TRUE(tap(*historyRow(*screen, 0)->btnRematch()));
    settle();
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    // A failed rematch leaves the panel open, so the header must keep the panel's look, without
    // the back button. A success closes the panel instead.
    EXPECT_TRUE(screen->showedHistoric());
    EXPECT_TRUE(header->backButtonHidden());
    EXPECT_FALSE(screen->isRematching());
    closeMessages();
    // The second failure takes the other road, a lost connection instead of an error status. That
    // this tap is sent at all shows that the first failure freed the screen for another rematch.
    stand().enqueue("retos", "lanzar_revancha", Answer::dropConnection());
    ASSERT_TRUE(tap(*historyRow(*screen, 0)->btnRematch()));
    settle();
    advance(11); // the error report's pause
    EXPECT_FALSE(screen->isRematching());
    EXPECT_EQ(forms("retos", "lanzar_revancha").size(), 2u);
}

TEST_F(ChallengeViewControllerTest, DeletingUnderEachFilterRemovesThatEntryAndTakesTheServersList)
{
    struct Case {
        const char* filter;
        int row;
        int deletedId;
    };
    // The row counts within the filtered list. The sent entries are 1 and 3, so row 1 is id 3; the
    // received ones are 2 and 4, so row 0 is id 2. Using the row on the whole history would delete
    // the wrong entry.
    const Case cases[] = {{"all", 1, 2}, {"sent", 1, 3}, {"received", 0, 2}};
    const Json history = {entry(1, 1, "21,2"), entry(2, 5, "34,3"), entry(3, 2, "47,1"), entry(4, 4, "58,4")};
    auto screen = openWithRivals();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // The full history is sent again for each case, so what an earlier case deleted does not
        // shift the rows of the next one.
        openHistory(*screen, history);
        const std::string filter = c.filter;
        if (filter == "sent") {
            ASSERT_TRUE(tap(*screen->btnSended()));
        } else if (filter == "received") {
            ASSERT_TRUE(tap(*screen->btnReceived()));
        }
        Json after = Json::array();
        for (const auto& e : history)
            if (e["id"] != c.deletedId)
                after.push_back(e);
        // Entry 9 is unknown to the screen, so it can appear only if the screen takes over the
        // server's list instead of just removing its own row.
        after.push_back(entry(9, 1, "1,1")); // the server's list wins
        stand().enqueue("retos", "borrar_mensaje",
                        Answer::json({{"status", 0}, {"datos", {{"historico", after}}}}));
        swipeToDelete(*screen, c.row);
        ASSERT_TRUE(screen->tableHistoric()->indexPathShowingDeleteConfirmation().has_value());
        // The row swiped in each case is of kind 2 or 5, which normally shows the rematch button,
        // so it is the swipe that hides it.
        EXPECT_TRUE(historyRow(*screen, c.row)->btnRematch()->isHidden());
        auto button = historyRow(*screen, c.row)->deleteConfirmationButton();
        ASSERT_TRUE(button);
        ASSERT_TRUE(tap(*button));
        settle();
        const auto sent = forms("retos", "borrar_mensaje");
        ASSERT_FALSE(sent.empty());
        // The forms pile up over the cases, so the last one belongs to this deletion.
        EXPECT_EQ(sent.back().at("id_mensaje"), std::to_string(c.deletedId));
        // Four entries, less the deleted one, plus entry 9, make four again. The size alone would
        // not show a deletion, hence the check of the ids below.
        ASSERT_EQ(screen->arrayMessages().size(), 4u);
        for (const auto& message : screen->arrayMessages())
            EXPECT_NE(message->myId(), c.deletedId);
        EXPECT_EQ(screen->arrayMessages().back()->myId(), 9);
        ASSERT_TRUE(tap(*header->btnAction())); // closes for the next case
        advance(1);
    }
}

// The swipe narrows the description from 230 to 200 and hides the rematch button, making room for
// the delete button. Cancelling must undo both without sending anything.
TEST_F(ChallengeViewControllerTest, ACancelledSwipeGivesALostChallengeItsRematchBack)
{
    auto screen = openWithRivals();
    openHistory(*screen, {entry(1, 2, "21,2"), entry(2, 1, "34,3")});
    swipeToDelete(*screen, 0);
    auto row = historyRow(*screen, 0);
    EXPECT_TRUE(row->btnRematch()->isHidden());
    EXPECT_EQ(row->lblDescription()->frame().width(), 200);
    screen->tableHistoric()->hideDeleteConfirmation();
    EXPECT_FALSE(row->btnRematch()->isHidden());
    EXPECT_EQ(row->lblDescription()->frame().width(), 230);
    // An entry of kind 1 has no rematch. Cancelling must restore the look its kind calls for and
    // not simply show the button.
    swipeToDelete(*screen, 1);
    screen->tableHistoric()->hideDeleteConfirmation();
    EXPECT_TRUE(historyRow(*screen, 1)->btnRematch()->isHidden());
    EXPECT_TRUE(forms("retos", "borrar_mensaje").empty());
}

TEST_F(ChallengeViewControllerTest, DeleteAllAsksAndEmptiesTheHistoryOnSuccessOnly)
{
    auto screen = openWithRivals();
    openHistory(*screen, {entry(1, 1, "21,2"), entry(2, 5, "34,3")});
    ASSERT_TRUE(tap(*screen->btnEmptyBasket()));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0]->type(), ChallengeViewController::kDeleteAllAskType);
    // Closing the question without a yes counts as a no, so no request goes out.
    closeMessages();
    EXPECT_TRUE(forms("retos", "borrar_historico").empty());

    // Status 99 is a refusal with the server's own text. The two entries must stay, since they
    // still exist on the server.
    stand().enqueue("retos", "borrar_historico", Answer::json({{"status", 99}, {"mensaje", "Later"}}));
    deleteAllAnsweredYes(*screen);
    settle();
    EXPECT_EQ(screen->arrayMessages().size(), 2u);
    closeMessages();

    // Success here carries no "datos": the screen empties its list on the status alone.
    stand().enqueue("retos", "borrar_historico", Answer::json({{"status", 0}}));
    deleteAllAnsweredYes(*screen);
    settle();
    EXPECT_EQ(forms("retos", "borrar_historico").size(), 2u);
    EXPECT_TRUE(screen->arrayMessages().empty());
    EXPECT_EQ(screen->tableHistoric()->numberOfRowsInSection(0), 0);
}

// The club chooser with more clubs than it shows, pulled past either end
// by a slow finger and caught while it bounces back: once the finger lifts
// it settles at that end, and the catching finger chooses no club.
TEST_F(ChallengeViewControllerTest, TheClubChooserCaughtPastItsEndSettlesBackToItsEnd)
{
    RealTeamDictionary teams;
    // 29 clubs, from 2 to 30, all active and coorporative, so that the list is longer than its
    // view and has something to bounce against.
    for (int id = 2; id <= 30; ++id)
        teams[std::to_string(id)] = std::make_shared<RealTeam>(
            Json{{"nombre", "Club " + std::to_string(id)}, {"corporativo", 1}, {"activo", 1}}, id);
    AppConfigManager::sharedManager().setDictCoorporativeTeams(teams);
    AppConfigManager::sharedManager().setIdMasterTeam(5);
    auto screen = openWithRivals();
    ASSERT_TRUE(tap(*screen->btnChangeEnemyTeam()));
    auto chooser = std::dynamic_pointer_cast<CoorporativeTeamSelectionOverlay>(topOverlay());
    ASSERT_TRUE(chooser);
    finishAnimations();
    auto& list = *chooser->collectionView();
    list.layoutIfNeeded();
    // The direction comes from the sizes and not from the device, so the same steps work for a
    // list that scrolls down or sideways.
    const bool vertical = list.contentSize().height > list.bounds().height();
    // The largest offset at rest: content 1000 long in a view of 300 rests at 700. Beyond that, or
    // below 0, the list is past its end.
    const double end = vertical ? list.contentSize().height - list.bounds().height()
                                : list.contentSize().width - list.bounds().width();
    ASSERT_GT(end, 0) << "the chooser must hold more clubs than it shows";
    const gfx::Rect shown = list.convertRectToView(list.bounds(), window.get());
    auto at = [&](double along) {
        return vertical ? gfx::Point{shown.midX(), along} : gfx::Point{along, shown.midY()};
    };
    // The finger's path starts and ends 20 points inside the visible list, so its touches begin on
    // the list and not on what surrounds it.
    const double first = vertical ? shown.minY() + 20 : shown.minX() + 20;
    const double last = vertical ? shown.maxY() - 20 : shown.maxX() - 20;
    struct Case {
        const char* name;
        double restsAt, from, to;
    };
    // Dragging from the last point towards the first moves the content on past the far end; the
    // opposite drag pulls it below 0. Each case starts at the end it is going to overrun.
    const Case cases[] = {{"pulled past its far end", end, last, first}, {"pulled past its start", 0, first, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.setContentOffset(vertical ? gfx::Point{0, c.restsAt} : gfx::Point{c.restsAt, 0});
        window->sendTouch(ui::TouchPhase::Began, at(c.from));
        for (int i = 1; i <= 4; ++i) {
            advance(0.1); // slow: no speed left, only the bounce back
            window->sendTouch(ui::TouchPhase::Moved, at(c.from + (c.to - c.from) * i / 4));
        }
        // The finger rests before it lifts, so the list moves afterwards only because it is out of
        // range.
        advance(0.2);
        window->sendTouch(ui::TouchPhase::Ended, at(c.to));
        ASSERT_TRUE(list.isDecelerating()) << "bouncing back";
        advance(0.1);
        auto offset = [&] { return vertical ? list.contentOffset().y : list.contentOffset().x; };
        ASSERT_NE(offset(), c.restsAt) << "still past its end";

        // This touch comes down in mid-bounce without moving, exactly like a tap on a club. It
        // must stop the list and nothing more, and lifting it must let the bounce finish.
        window->sendTouch(ui::TouchPhase::Began, shown.center());
        advance(0.3);
        window->sendTouch(ui::TouchPhase::Ended, shown.center());
        advance(1.0);
        // The offset has to be the end itself: a list left where the finger caught it would keep
        // showing a gap.
        EXPECT_DOUBLE_EQ(offset(), c.restsAt);
        EXPECT_FALSE(list.isDecelerating());
        EXPECT_TRUE(chooser->isShowing()) << "the catching finger chose a club";
    }
}

TEST_F(ChallengeViewControllerTest, TheClubChooserOffersAnyClubThenTheMasterClubFirst)
{
    RealTeamDictionary teams;
    // A club is offered only when it is both coorporative and active. Club 3 fails the first
    // condition and club 4 the second, which leaves 2, 5 and 9.
    auto add = [&](int id, bool coorporative, bool active) {
        auto team = std::make_shared<RealTeam>(
            Json{{"nombre", "Club " + std::to_string(id)}, {"corporativo", coorporative ? 1 : 0}, {"activo", active ? 1 : 0}},
            id);
        teams[std::to_string(id)] = team;
    };
    add(2, true, true);
    add(3, false, true);
    add(5, true, true);
    add(9, true, true);
    add(4, true, false);
    AppConfigManager::sharedManager().setDictCoorporativeTeams(teams);
    AppConfigManager::sharedManager().setIdMasterTeam(5);
    auto screen = openWithRivals();
    EXPECT_FALSE(screen->btnChangeEnemyTeam()->isHidden());
    ASSERT_TRUE(tap(*screen->btnChangeEnemyTeam()));
    auto chooser = std::dynamic_pointer_cast<CoorporativeTeamSelectionOverlay>(topOverlay());
    ASSERT_TRUE(chooser);
    finishAnimations();
    auto& collection = *chooser->collectionView();
    // Three clubs and the "Any club" item at position 0.
    ASSERT_EQ(collection.numberOfItemsInSection(0), 4);
    // Master club 5 comes before 2 although its id is higher; the others follow it. Positions
    // start at 1 because 0 is "Any club", so position i is compared with ids[i - 1].
    const std::vector<int> ids = {5, 2, 9};
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(CoorporativeTeamSelectionOverlay::getCoorporativeTeamAtPosition(i)->idTeam(), ids[std::size_t(i - 1)]);
    // One past the last club gives null, so a caller can ask for a position without counting the
    // clubs first.
    EXPECT_FALSE(CoorporativeTeamSelectionOverlay::getCoorporativeTeamAtPosition(4));
    auto any = std::dynamic_pointer_cast<CoorporativeSelectionButton>(collection.cellForItemAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(any);
    EXPECT_EQ(any->btnSelection()->currentTitle(), "Any club");
    EXPECT_EQ(any->btnSelection()->alpha(), 1.0);

    // Every club shows its whole shield and, under it, its name.
    const std::vector<std::string> names = {"Any club", "Club 5", "Club 2", "Club 9"};
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        auto cell = std::dynamic_pointer_cast<CoorporativeSelectionButton>(
            collection.cellForItemAtIndexPath(ui::IndexPath::forRow(item, 0)));
        ASSERT_TRUE(cell);
        // The frames of the title and the picture are read below, so the layout has to be done
        // first.
        cell->layoutIfNeeded();
        auto& button = *cell->btnSelection();
        const gfx::Rect name = button.titleLabel()->frame();
        const gfx::Rect shield = button.imageView()->frame();
        EXPECT_EQ(button.titleLabel()->text(), names[std::size_t(item)]);
        EXPECT_GE(name.width(), 60) << "the name has the cell's width";
        EXPECT_TRUE(button.bounds().contains(name.origin) && name.maxX() <= button.bounds().maxX() &&
                    name.maxY() <= button.bounds().maxY());
        EXPECT_TRUE(shield.minX() >= 0 && shield.minY() >= 0 && shield.maxX() <= button.bounds().maxX() &&
                    shield.maxY() <= name.minY())
            << "the shield stands whole above the name";
        EXPECT_EQ(button.titleEdgeInsets(), (gfx::EdgeInsets{100, -140, 0, 0}));
    }

    stand().enqueue("retos", "lista_rivales", Answer::json(listAnswer(Json::array(), {{"equipo_enemigo", 5}})));
    // Item 1 is master club 5, so a tap there must send "5". This ties the order on the screen to
    // the id that goes out.
    ASSERT_TRUE(tapCentre(*window, *collection.cellForItemAtIndexPath(ui::IndexPath::forRow(1, 0))));
    settle();
    EXPECT_FALSE(chooser->isShowing());
    EXPECT_EQ(forms("retos", "lista_rivales").back().at("equipo_elegido"), "5");
    EXPECT_EQ(screen->enemyTeamSelected(), 5);

    stand().enqueue("retos", "lista_rivales", Answer::json(listAnswer(Json::array())));
    // Choosing the own-club marker on an open screen sends "0", whereas opening the screen with it
    // sends the id of the user's club.
    screen->teamSelected(ChallengeViewControllerCore::kOwnClub);
    settle();
    EXPECT_EQ(forms("retos", "lista_rivales").back().at("equipo_elegido"), "0");
}

// A club's name sits under its shield on every device: further down on a
// tablet, whose sharper screen also moves it twice as far left. Placed
// again by every fill, it never drifts.
TEST_F(ChallengeViewControllerTest, OnEveryDeviceAClubsNameSitsWhereTheDeviceWantsIt)
{
    struct Case {
        std::string name;
        DeviceCase device;
        gfx::EdgeInsets insets;
    };
    const auto devices = everyDevice();
    // The third device of the list is the tablet. A copy with a screen scale of 2 tells what
    // depends on the kind of device from what depends on the sharpness.
    DeviceCase sharpTablet = devices[2];
    sharpTablet.screen = device::Screen::pad(2.0);
    // The top inset depends on the device, 100 on phones and 200 on tablets. The left one is
    // doubled only on the sharp tablet: -140 * 2 = -280.
    const Case cases[] = {{"phone", devices[0], {100, -140, 0, 0}},
                          {"568-pt phone", devices[1], {100, -140, 0, 0}},
                          {"tablet", devices[2], {200, -140, 0, 0}},
                          {"sharp tablet", sharpTablet, {200, -280, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        becomeDevice(c.device);
        auto cell = Kolvane::makeViewWithNibName<CoorporativeSelectionButton>(CoorporativeSelectionButton::kNibName);
        // Cells are filled again when they are reused. Insets added to the previous ones would
        // differ after the second fill, so both fills must give the same values.
        for (int fill = 0; fill < 2; ++fill) {
            cell->setTeamId(0, "");
            EXPECT_EQ(cell->btnSelection()->titleEdgeInsets(), c.insets);
        }
    }
}

TEST_F(ChallengeViewControllerTest, AnInactiveClubIsDimmedAndCannotBeChosen)
{
    RealTeamDictionary teams;
    teams["2"] = std::make_shared<RealTeam>(Json{{"nombre", "Club 2"}, {"corporativo", 1}, {"activo", 1}}, 2);
    AppConfigManager::sharedManager().setDictCoorporativeTeams(teams);
    auto screen = openWithRivals();
    auto chooser = CoorporativeTeamSelectionOverlay::make();
    chooser->show();
    finishAnimations();
    // Item 0 is "Any club", so item 1 is the one club set up above.
    auto cell = std::dynamic_pointer_cast<CoorporativeSelectionButton>(
        chooser->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    cell->setEnabledForVersus(false);
    EXPECT_EQ(cell->btnSelection()->alpha(), CoorporativeSelectionButton::kDisabledAlpha);
    // Enabling must bring back full opacity, or a cell reused for an active club would stay dim.
    cell->setEnabledForVersus(true);
    EXPECT_EQ(cell->btnSelection()->alpha(), 1.0);
}

TEST_F(ChallengeViewControllerTest, AMatchPlayedFromARivalsSheetReachesTheScreen)
{
    std::function<void(const std::shared_ptr<MatchResults>&)> challenged;
    int opened = 0;
    TestNavigator& openers = TestNavigator::install();
    // The hook takes the place of the rival's sheet: it checks which rival was asked for and keeps
    // the callback, so the test can report a match without opening the sheet.
    openers.teamSheet = [&](int idRival, int idTeam, bool, auto done) {
        ++opened;
        EXPECT_EQ(idRival, 21);
        EXPECT_EQ(idTeam, 2);
        challenged = std::move(done);
    };
    auto screen = openWithRivals();
    // The row's info control: the shield at its left.
    ASSERT_TRUE(tapAt(*window, *rivalRow(*screen, 0), {36, 35}));
    ASSERT_EQ(opened, 1);
    ASSERT_TRUE(challenged);
    // The callback takes the match itself, so only the "datos" part of the answer is turned into
    // results. The screen must then act as after its own fight: flag up and results on top.
    challenged(MatchResults::initWithDictionary(matchAnswer()["datos"]));
    EXPECT_TRUE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_TRUE(std::dynamic_pointer_cast<MatchResultsViewController>(topScreen()));
}

TEST_F(ChallengeViewControllerTest, ABannerShortensBothTables)
{
    auto screen = openWithRivals();
    // The heights are noted before the banner appears, so the check holds for whatever size the
    // tables have.
    const double rivals = screen->tableChallenge()->frame().height();
    const double history = screen->tableHistoric()->frame().height();
    screen->adViewDidAppear();
    EXPECT_EQ(screen->tableChallenge()->frame().height(), rivals - 50);
    EXPECT_EQ(screen->tableHistoric()->frame().height(), history - 50);
    // The banner's 50 points must come back exactly. A remainder would shrink the tables a little
    // more with each banner.
    screen->adViewDidDisappear();
    EXPECT_EQ(screen->tableChallenge()->frame().height(), rivals);
    EXPECT_EQ(screen->tableHistoric()->frame().height(), history);
}

TEST_F(ChallengeViewControllerTest, AHistoryRowsDescriptionReachesItsRematchButtonOnEachDevice)
{
    // Kind 2 is one that shows the rematch button, which the description has to stop at.
    const auto lost = KLMessage::initWithDictionary(entry(1, 2, "21,2"));
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        // Made anew after the device changes, so that the row takes that device's size.
        auto row = HistoricChallengeCell::make();
        ASSERT_TRUE(row);
        row->fillWithMessage(lost, {});
        const gfx::Rect description = row->lblDescription()->frame();
        const gfx::Rect rematch = row->btnRematch()->frame();
        ASSERT_FALSE(row->btnRematch()->isHidden());
        // The text wraps at the button, not half-way along a wider row.
        EXPECT_LE(description.maxX(), rematch.minX());
        // The text may stop short of the button by at most 2% of the row's width, which is 6.4
        // points on a row 320 wide.
        EXPECT_GE(description.maxX(), rematch.minX() - 0.02 * row->frame().width());
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        EXPECT_EQ(description.width(), tablet ? 460 : 230);
        // Swiped, the text gives way to the delete button by the same share.
        row->setEditingLook(true);
        // The tablet doubles both widths: 230 and 200 on a phone become 460 and 400.
        EXPECT_EQ(row->lblDescription()->frame().width(), tablet ? 400 : 200);
        row->setEditingLook(false);
        // The whole frame is compared and not just the width, so leaving the edit look may not
        // shift the text either.
        EXPECT_EQ(row->lblDescription()->frame(), description);
    }
}

TEST_F(ChallengeViewControllerTest, TheRivalsAndTheHistoryPanelReachTheTabBarOnEachDevice)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        showTabBar();
        auto screen = openWithRivals();
        ASSERT_TRUE(screen);
        openHistory(*screen, {entry(1, 2, "21,2")});
        // The panel slides in, so its place is measured only after the animations have ended and
        // the layout is done.
        finishAnimations();
        window->layoutIfNeeded();
        const auto& bar = tabBar->tabBar();
        const double tabBarTop = bar->convertRectToView(bar->bounds(), window.get()).minY();
        // The views have different parents, so their bottom edges are taken in window coordinates,
        // like the top of the tab bar.
        const auto bottomOf = [this](const ui::View& view) {
            return view.convertRectToView(view.bounds(), window.get()).maxY();
        };
        // Nothing of the rivals shows between the panel and the tab bar, and
        // the last rows and the delete-all button are not under it.
        EXPECT_NEAR(bottomOf(*screen->viewHistory()), tabBarTop, 1);
        EXPECT_LE(bottomOf(*screen->btnEmptyBasket()), tabBarTop);
        EXPECT_LE(bottomOf(*screen->tableHistoric()), tabBarTop);
        EXPECT_LE(bottomOf(*screen->tableChallenge()), tabBarTop);
        // Together with the line above, this puts the end of the rivals' table between 0 and 10
        // points above the bar: never under it, and with no wide empty strip.
        EXPECT_GE(bottomOf(*screen->tableChallenge()), tabBarTop - 10);
    }
}

} // namespace
