/*
 * Opens the line-up screen from the club menu against queued server answers and works it largely
 * by taps in the window. The fixture brings the screen to rest, and its helpers wait out touch
 * delays, animations and the spinner, because a tap made too early would not arrive. One button
 * both starts editing and saves, so the tests have to keep track of which of the two its next tap
 * does. Tests compare the cards on the pitch, the saved copy, the shared squad and the requests
 * sent. Other tests check the slot geometry by itself, and derived fixtures repeat the screen on
 * other devices.
 */
#include "screens/squad/AlignmentViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/squad/ChangePlayerOverlay.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TacticsSelectionOverlay.h"
#include "screens/squad/records/UserAlignment.h"
#include "tests/screens/squad/AlignmentTestSupport.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/screens/squad/CardListTaps.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/viewclasses/TestNavigator.h"
#include "screens/framework/ShopNotifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <cctype>
#include <string>

namespace {

using namespace alignment_test;

// The line-up screen opened through the club menu, read from the stand-in
// server, its slide-in done.
class AlignmentScreenTest : public AlignmentTest {
protected:
    void SetUp() override
    {
        AlignmentTest::SetUp();
        // The device has to be settled before the tab bar and the screen are built for it.
        chooseDevice();
        showTabBar();
        ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName, ClubController::kAlignment);
        advance(0.1);
        ASSERT_TRUE(settle());
        screen = std::dynamic_pointer_cast<AlignmentViewController>(tabBar->navClub()->topViewController());
        ASSERT_TRUE(screen);
        // Counted before the clock moves on: after the next second the slide-in is over and its
        // animations are gone.
        for (const auto& container : screen->arrayContainerPlayers())
            slidIn += container->layer()->animationKeys().empty() ? 0 : 1;
        advance(1.0);
    }

    void TearDown() override
    {
        settle();
        // The test's own reference goes before the base fixture is taken down, so the screen is
        // not kept alive by it.
        screen.reset();
        AlignmentTest::TearDown();
    }

    // Before the tab bar is made; a phone here.
    virtual void chooseDevice() {}

    // The card ids on the pitch, container by container.
    std::vector<std::string> pitch() const
    {
        // A container without a card or footballer gives "-", so a gap stays visible at its place
        // instead of shortening the list.
        std::vector<std::string> cards;
        for (const auto& container : screen->arrayContainerPlayers()) {
            auto card = AlignmentViewController::cardInContainer(*container);
            cards.push_back(card && card->footballer() ? std::to_string(card->footballer()->idUserFootballer()) : "-");
        }
        return cards;
    }

    // Looks through the starters, then the others, then the bench, and returns the record itself,
    // so tests can compare by identity; null when no list has the id.
    std::shared_ptr<Footballer> card(int id) const
    {
        const FootballersList* lists[] = {screen->alignment().get(), screen->unusedFootballers().get(),
                                          screen->benchFootballers().get()};
        for (const FootballersList* list : lists)
            if (auto found = list->getFootballerWithId(id))
                return found;
        return nullptr;
    }

    // The card of that footballer on the pitch.
    std::shared_ptr<FootballerCardView> cardOnPitch(int id) const
    {
        // A footballer who is not among the starters has no card here and gives null.
        for (const auto& container : screen->arrayContainerPlayers())
            if (auto shown = AlignmentViewController::cardInContainer(*container);
                shown && shown->footballer() && shown->footballer()->idUserFootballer() == id)
                return shown;
        return nullptr;
    }

    // Null when the top overlay is something else, which tests also use to show that no picker
    // opened.
    std::shared_ptr<ChangePlayerOverlay> picker() const
    {
        return std::dynamic_pointer_cast<ChangePlayerOverlay>(topOverlay());
    }

    // A tap on the starter's card on the pitch, handed on by the card.
    void tapCardOnPitch(int id)
    {
        // A failed assertion in a helper like this ends the helper and not the test that called
        // it.
        auto touched = cardOnPitch(id);
        ASSERT_TRUE(touched);
        EXPECT_TRUE(tapCentre(*window, *touched)) << "the card of " << id << " is covered";
        // The card hands a touch on only after its delay; the extra 0.05 seconds carry the clock
        // safely past it.
        advance(FootballerCardView::kTouchDelay + 0.05);
        finishAnimations();
    }

    // In edit mode: a tap on the starter's card, and one on the substitute in
    // the picker's list.
    void pick(int changed, int picked)
    {
        tapCardOnPitch(changed);
        auto open = picker();
        ASSERT_TRUE(open);
        ASSERT_TRUE(open->isShowing());
        // The picker must hold the very record shown on the pitch, not a copy with the same id.
        EXPECT_EQ(open->footballerToChange(), card(changed));
        // Found in the picker's list and not on the pitch, as a starter has a card in both.
        auto candidate = shownCardOf(*open->tableView(), picked);
        ASSERT_TRUE(candidate);
        EXPECT_TRUE(tapCentre(*window, *candidate));
        advance(FootballerCardView::kTouchDelay);
        finishAnimations();
        // A pick may end in a swap or in a question on top; this helper waits for either and
        // leaves the judging to the test.
        EXPECT_TRUE(waitForSpinnerGone());
    }

    // "Change" (or "Save" while editing), tapped.
    // A player waits for a closing picker and the spinner to go first.
    void tapChangeButton()
    {
        finishAnimations();
        EXPECT_TRUE(waitForSpinnerGone());
        EXPECT_TRUE(tapCentre(*window, *screen->btnChangeAlignment()));
    }

    // The question on top answered by a tap once it has zoomed in.
    void answer(const ErrorMessageOverlay& question, bool yes)
    {
        finishAnimations();
        EXPECT_TRUE(tapAnswer(*window, question, yes));
    }

    // Judges the whole bar by its first button.
    bool tabBarOn() const { return tabBar->getButtonForSelection(0)->isEnabled(); }

public:
    // Opens the protected clock to free functions such as the snapshot writer.
    void advanceBy(double seconds) { advance(seconds); }

protected:
    // A strong reference: the screen outlives being popped until the test lets go of it.
    std::shared_ptr<AlignmentViewController> screen;
    // Containers moving when the first drawing was done.
    int slidIn = 0;
};

TEST_F(AlignmentScreenTest, TheClubMenuOpensThePitchWithElevenCardsInPlaceOrder)
{
    EXPECT_EQ(pitch(), kStarters);
    EXPECT_EQ(screen->tacticImageName(), "button_442.png");
    EXPECT_EQ(screen->btnTactic()->currentTitle(), "Formation");
    EXPECT_EQ(screen->btnRecomendedAlignment()->currentTitle(), "Recommended");
    EXPECT_EQ(screen->btnChangeAlignment()->currentTitle(), "Change");
    // Drinks belong to advanced mode, which is off at the start.
    EXPECT_TRUE(screen->btnDrinks()->isHidden());
    EXPECT_FALSE(screen->editingLineUp());
    EXPECT_TRUE(screen->editingBackground()->isHidden());
    EXPECT_EQ(header->headerDelegate(), std::static_pointer_cast<HeaderViewDelegate>(screen));
    EXPECT_EQ(sent("dame_datos").size(), 1u);
    // Places count from 1 and the list from 0, so place 1 is at index 0 and place 11 at index 10.
    for (int place = 1; place <= 11; ++place)
        EXPECT_EQ(screen->alignment()->allFootballers()[size_t(place - 1)]->positionInField(), place);
    // Slid in: every container at its place.
    const double width = screen->viewAlignmentContainer()->frame().width();
    EXPECT_EQ(screen->arrayContainerPlayers()[0]->frame(), AlignmentViewController::containerFrame(1, 1, 0, width, false));
}

TEST_F(AlignmentScreenTest, OnlyTheFirstDrawingSlidesTheContainersIn)
{
    EXPECT_EQ(slidIn, 11);
    EXPECT_FALSE(screen->animatePlayers());
    // A second drawing, asked for directly: its containers must stand still at once.
    screen->requestFinishedLoading();
    for (const auto& container : screen->arrayContainerPlayers())
        EXPECT_TRUE(container->layer()->animationKeys().empty());
}

TEST(AlignmentPitchTest, SlotsOfFiveFourAndThreePlacesWithTheirRaisedOnesOnPhoneAndTablet)
{
    struct Case {
        int line, count, index;
        bool tablet;
        gfx::Rect frame;
    };
    // On a phone 320 points wide, a line of five steps by 64, which puts indexes 0, 2 and 4 at x
    // 4, 132 and 260. A line of four steps by 80: 9, 89, 249. The outer slots of those lines have
    // 10 more in y than the inner ones, as 62 against 52; in a forward line of three it is the
    // middle one, 205 against 195. On the tablet the difference is 30.
    const Case cases[] = {
        {1, 1, 0, false, {132, 0, 60, 78}},
        {2, 5, 0, false, {4, 62, 60, 78}},
        {2, 5, 2, false, {132, 52, 60, 78}},
        {2, 5, 4, false, {260, 62, 60, 78}},
        {3, 4, 0, false, {9, 127, 60, 78}},
        {3, 4, 1, false, {89, 117, 60, 78}},
        {3, 4, 3, false, {249, 127, 60, 78}},
        {3, 3, 0, false, {22, 127, 60, 78}},
        {3, 3, 1, false, {22 + 320.0 / 3, 117, 60, 78}},
        {4, 3, 0, false, {18, 195, 60, 78}},
        {4, 3, 1, false, {18 + 320.0 / 3, 205, 60, 78}},
        {4, 2, 1, false, {45 + 160, 195, 60, 78}},
        {1, 1, 0, true, {328, 0.2 * 166, 120, 156}},
        {2, 5, 0, true, {18, 0.8 * 166 + 30, 120, 156}},
        {2, 5, 1, true, {18 + 153.6, 0.8 * 166, 120, 156}},
        {4, 3, 1, true, {57 + 256, 3.0 * 166 + 30, 120, 156}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + "/" + std::to_string(c.count) + "/" + std::to_string(c.index) +
                     (c.tablet ? " tablet" : " phone"));
        const auto frame = AlignmentViewController::containerFrame(c.line, c.count, c.index, c.tablet ? 768 : 320, c.tablet);
        // Thirds of the width, such as 320 / 3, have no exact floating-point value, hence the
        // tolerance.
        EXPECT_NEAR(frame.x(), c.frame.x(), 1e-9);
        EXPECT_NEAR(frame.y(), c.frame.y(), 1e-9);
        EXPECT_EQ(frame.size, c.frame.size);
    }
    // 1-5-4-1: five defenders with slots 0 and 4 raised, four midfielders
    // with 0 and 3.
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(AlignmentViewController::isRaisedSlot(2, 5, index), index == 0 || index == 4);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(AlignmentViewController::isRaisedSlot(3, 4, index), index == 0 || index == 3);
}

// The card a slot draws: shrunk by its line's scale from the top of its place.
gfx::Rect drawnCard(int line, int count, int index, bool tablet)
{
    // The top edge stays and the width shrinks evenly from both sides. At a scale of 0.8, a place
    // 60 wide and 78 high would give a card 48 wide, moved right by 6, and 62.4 high.
    const gfx::Rect place = AlignmentViewController::containerFrame(line, count, index, tablet ? 768 : 320, tablet);
    const double scale = AlignmentViewController::cardScale(line, tablet);
    const double width = place.width() * scale;
    return {place.x() + (place.width() - width) / 2, place.y(), width, place.height() * scale};
}

bool overlap(const gfx::Rect& a, const gfx::Rect& b)
{
    // The comparisons are strict, so cards that merely share an edge do not overlap: one ending at
    // x 64 and the next starting there pass.
    return a.x() < b.maxX() && b.x() < a.maxX() && a.y() < b.maxY() && b.y() < a.maxY();
}

// Rows closer together than a card is tall: every formation's cards, far
// lines smaller, leave each other uncovered on a phone and on a tablet, and
// the nearest line keeps its full size.
TEST(AlignmentPitchTest, NoFormationDrawsACardOverAnother)
{
    const int formations[][3] = {{4, 4, 2}, {4, 3, 3}, {3, 4, 3}, {3, 5, 2}, {5, 3, 2}, {4, 5, 1}, {5, 4, 1}};
    for (bool tablet : {false, true})
        for (const auto& f : formations) {
            SCOPED_TRACE(std::to_string(f[0]) + std::to_string(f[1]) + std::to_string(f[2]) +
                         (tablet ? " tablet" : " phone"));
            std::vector<gfx::Rect> cards = {drawnCard(1, 1, 0, tablet)};
            for (int line = 2; line <= 4; ++line)
                for (int index = 0; index < f[line - 2]; ++index)
                    cards.push_back(drawnCard(line, f[line - 2], index, tablet));
            // Starting b after a takes each pair once and never a card with itself: eleven cards
            // make 55 pairs.
            for (std::size_t a = 0; a < cards.size(); ++a)
                for (std::size_t b = a + 1; b < cards.size(); ++b)
                    EXPECT_FALSE(overlap(cards[a], cards[b])) << a << " and " << b;
        }
    EXPECT_DOUBLE_EQ(AlignmentViewController::cardScale(4, false), 1.0);
    EXPECT_DOUBLE_EQ(AlignmentViewController::cardScale(4, true), 1.0);
    EXPECT_LT(AlignmentViewController::cardScale(1, true), AlignmentViewController::cardScale(2, true));
}

TEST_F(AlignmentScreenTest, SwapTwoStartersBringInAFreeOneAndSave)
{
    // The first tap starts editing, and the same button then reads "Save".
    tapChangeButton();
    EXPECT_TRUE(screen->editingLineUp());
    EXPECT_FALSE(tabBarOn());
    EXPECT_FALSE(screen->btnTactic()->isEnabled());
    EXPECT_FALSE(screen->editingBackground()->isHidden());
    EXPECT_EQ(screen->btnChangeAlignment()->currentTitle(), "Save");
    // A moving container is the sign of the wobble; one of them is looked at as a sample.
    EXPECT_TRUE(screen->arrayContainerPlayers()[3]->layer()->animationKeys().size() > 0);

    // Both kinds of pick in one edit: 303 is already a starter, so the two exchange places, while
    // 205 is free and takes the place 201 leaves.
    pick(302, 303);
    pick(201, 205);
    // Against the starters read at first, index 1 changes from 201 to 205, and indexes 6 and 7 are
    // exchanged.
    std::vector<std::string> expected = {"101", "205", "202", "203", "204", "301", "303", "302", "304", "401", "402"};
    EXPECT_EQ(pitch(), expected);
    // The footballer who goes out joins the end of the others and is no longer marked as playing.
    EXPECT_EQ(ids(*screen->unusedFootballers()).back(), "201");
    EXPECT_EQ(card(201)->playing(), 0);
    // The totals in the user's data follow each pick, before anything is saved.
    EXPECT_EQ(UserManager::sharedManager().attack(), screen->alignment()->getTotalAttack());
    EXPECT_TRUE(screen->editingLineUp());

    server.server().enqueue("alineacion", "guarda_alineacion", standin::Answer::json({{"status", 0}}));
    tapChangeButton();
    // Editing ends with the tap itself; the save's answer is taken only by the settle further
    // down.
    EXPECT_FALSE(screen->editingLineUp());
    EXPECT_TRUE(tabBarOn());
    ASSERT_TRUE(settle());
    const auto saves = sent("guarda_alineacion");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].body.rfind("ticket=t-1&dispositivo=d-1&op=guarda_alineacion&alineacion=", 0), 0u);
    EXPECT_EQ(savedIds(saves[0]), expected);
    // Refilled from the squad, which holds the new line-up.
    EXPECT_EQ(pitch(), expected);
    EXPECT_EQ(ids(*screen->alignmentCopy()), expected);
}

// Edit mode switches the recommended line-up and the formation off, and
// they look it: dimmed, a tap on them opens nothing and sends nothing; out
// of edit mode they are whole again.
TEST_F(AlignmentScreenTest, InEditModeTheRecommendedAndFormationButtonsLookOffAndDoNothing)
{
    // The buttons are fetched once, so the same objects are checked before, during and after
    // editing.
    const std::shared_ptr<ui::Button> switchedOff[] = {screen->btnRecomendedAlignment(), screen->btnTactic()};
    for (const auto& button : switchedOff)
        EXPECT_EQ(button->alpha(), 1.0);
    tapChangeButton();
    ASSERT_TRUE(screen->editingLineUp());
    for (const auto& button : switchedOff) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_LT(button->alpha(), 0.75) << button->currentTitle() << " looks as if a tap would act";
        // The result of the tap is left out on purpose, as a disabled button may refuse it; what
        // counts is that nothing opens.
        tap(*button);
        finishAnimations();
        EXPECT_FALSE(topOverlay()) << "a tap on " << button->currentTitle() << " opened something";
    }
    // Leaves a second for a request that would start late.
    advance(1.0);
    EXPECT_TRUE(sent("mejor_alineacion").empty());

    tapChangeButton(); // nothing changed: nothing to save
    EXPECT_FALSE(screen->editingLineUp());
    for (const auto& button : switchedOff) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->alpha(), 1.0);
    }
}

TEST_F(AlignmentScreenTest, SwappingAndSwappingBackOrNotChangingSendsNothing)
{
    // The first two taps open and close an edit without a change; the third opens the edit that
    // the picks need.
    tapChangeButton();
    tapChangeButton();
    tapChangeButton();
    pick(202, 203);
    // After the first pick 203 stands at place 3 and 202 at place 4, so the card tapped now is 203
    // and the second pick restores the order.
    pick(203, 202);
    tapChangeButton();
    EXPECT_EQ(VSMRequestManagerTestPeer::pendingRequestCount(), 0u);
    EXPECT_TRUE(sent("guarda_alineacion").empty());
    EXPECT_EQ(pitch(), kStarters);
}

TEST_F(AlignmentScreenTest, AFormationChangeRedrawsInEditModeAndItsSaveIsSentWithTheSameCards)
{
    EXPECT_TRUE(tap(*screen->btnTactic()));
    finishAnimations();
    // This local variable hides the fixture's picker(), which looks for the substitute picker and
    // not for the formations.
    auto picker = std::dynamic_pointer_cast<TacticsSelectionOverlay>(topOverlay());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->buttonForFormation(442)->isSelected());

    Json players = squad();
    players["304"]["convocado"] = 0;
    players["404"]["convocado"] = 1;
    // 402 keeps place 11 from the squad, so he and 404 share it while place 9 is empty. The
    // line-up must still hold all eleven, with 402 before 404, as the saved ids show.
    players["404"]["id_pos_campo"] = 11;
    server.server().enqueue("alineacion", "cambia_tactica",
                            standin::Answer::json({{"status", 0}, {"datos", {{"tacticas", tactics()}, {"jugadores", players}}}}));
    EXPECT_TRUE(tap(*picker->buttonForFormation(433)));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("cambia_tactica").size(), 1u);
    EXPECT_EQ(sent("cambia_tactica")[0].field("tactica"), "433");
    EXPECT_EQ(screen->tacticImageName(), "button_433.png");
    EXPECT_EQ(screen->arrayContainerPlayers().size(), 11u);
    // The answer to a formation change starts editing by itself, so the next tap on the button
    // saves.
    EXPECT_TRUE(screen->editingLineUp());
    // The pending flag is already down at this point, so the save below cannot depend on it.
    EXPECT_FALSE(screen->tacticChanged());

    server.server().enqueue("alineacion", "guarda_alineacion", standin::Answer::json({{"status", 0}}));
    tapChangeButton();
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("guarda_alineacion").size(), 1u);
    EXPECT_EQ(savedIds(sent("guarda_alineacion")[0]),
              (std::vector<std::string>{"101", "201", "202", "203", "204", "301", "302", "303", "401", "402", "404"}));
}

TEST_F(AlignmentScreenTest, TheLineUpOfAFormationChangeIsSavedAgainstTheCopyReadBefore)
{
    // The server's answer starts the same cards, its forwards in the other
    // order: the saved copy is still the line-up read before the change.
    Json players = squad();
    players["401"]["id_pos_campo"] = 11;
    players["402"]["id_pos_campo"] = 10;
    server.server().enqueue("alineacion", "cambia_tactica",
                            standin::Answer::json({{"status", 0}, {"datos", {{"jugadores", players}}}}));
    EXPECT_TRUE(tap(*screen->btnTactic()));
    finishAnimations();
    auto formations = std::dynamic_pointer_cast<TacticsSelectionOverlay>(topOverlay());
    ASSERT_TRUE(formations);
    EXPECT_TRUE(tap(*formations->buttonForFormation(433)));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screen->editingLineUp());
    EXPECT_EQ(ids(*screen->alignmentCopy()), kStarters);
    // No answer is queued for this save, as the test only looks at what was sent.
    tapChangeButton();
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("guarda_alineacion").size(), 1u);
    std::vector<std::string> expected = kStarters;
    // Indexes 9 and 10 are the forwards 401 and 402, whose places the answer exchanged.
    std::swap(expected[9], expected[10]);
    EXPECT_EQ(savedIds(sent("guarda_alineacion")[0]), expected);
}

TEST_F(AlignmentScreenTest, PickingATrainingOrImprovingFootballerAsksAndNoKeepsTheLineUp)
{
    // One case for each question: the footballer going out, the one picked, the question's type
    // and text, and the screen that "yes" leads to.
    struct Case {
        int changed, picked, type;
        const char* text;
        const char* child;
    };
    for (const Case& c : {Case{303, 305, 22, "Player 305 is training", "TrainingViewController"},
                          Case{401, 403, 23, "Player 403 is improving", "ImprovementViewController"}}) {
        SCOPED_TRACE(c.type);
        tapChangeButton();
        pick(c.changed, c.picked);
        finishAnimations();
        auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(topOverlay());
        ASSERT_TRUE(question);
        EXPECT_EQ(question->type(), c.type);
        EXPECT_EQ(screen->type(), c.type);
        EXPECT_EQ(question->txtView()->text(), c.text);
        EXPECT_EQ(question->footballer(), card(c.picked));
        // Asking must not have moved a card yet.
        EXPECT_EQ(pitch(), kStarters);

        // "No" leaves edit mode on, which lets the same pick be made again below without another
        // tap on the button.
        answer(*question, false);
        finishAnimations();
        EXPECT_EQ(pitch(), kStarters);
        EXPECT_TRUE(screen->editingLineUp());

        pick(c.changed, c.picked);
        finishAnimations();
        question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(topOverlay());
        ASSERT_TRUE(question);
        // Made after the first question has been closed, so it counts only the notifications that
        // "yes" sets off.
        NotificationCounter closeAll(ScreenOverlay::kMustBeClosedNotification);
        answer(*question, true);
        advance(1.0);
        EXPECT_EQ(closeAll.count, 1);
        // The last controller on the stack is the screen just opened on top of the line-up.
        auto child = tabBar->navClub()->viewControllers().back();
        ASSERT_TRUE(child);
        // A screen is made from the interface file of its class's name.
        EXPECT_EQ(child->nibName(), c.child);
        EXPECT_FALSE(screen->editingLineUp());
        EXPECT_TRUE(tabBarOn());
        // The next case begins with a tap on the change button, so this screen must be back on
        // top, read again and out of edit mode.
        tabBar->navClub()->popToViewController(screen, false);
        screen->viewWillAppear(false);
        ASSERT_TRUE(settle());
    }
    EXPECT_TRUE(sent("guarda_alineacion").empty());
}

TEST_F(AlignmentScreenTest, LeavingMidEditAsksAndYesRestoresTheSavedLineUpInTheSquad)
{
    // Kept before the edit, to be compared with the total after leaving.
    const int savedDefense = UserManager::sharedManager().defense();
    tapChangeButton();
    pick(204, 205);
    // Makes sure that the swap changes the total; otherwise finding the old value again would
    // prove nothing.
    EXPECT_NE(UserManager::sharedManager().defense(), savedDefense);
    EXPECT_TRUE(tap(*header->btnBack()));
    finishAnimations();
    auto question = std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), AlignmentViewController::kLeaveQuestion);
    EXPECT_EQ(question->txtView()->text(), "Leave without saving?");
    answer(*question, true);
    advance(1.0);
    EXPECT_EQ(UserManager::sharedManager().defense(), savedDefense);
    EXPECT_NE(tabBar->navClub()->topViewController(), screen);
    EXPECT_TRUE(tabBarOn());
    // Nothing unsaved stays in the squad: the next visit shows the saved
    // line-up.
    const auto& squadList = *UserManager::sharedManager().footballersList();
    // Edits reach the records of the shared squad, so leaving has to undo them there and not just
    // drop the screen.
    EXPECT_EQ(squadList.getFootballerWithId(204)->playing(), 1);
    EXPECT_EQ(squadList.getFootballerWithId(205)->playing(), 0);
    EXPECT_TRUE(sent("guarda_alineacion").empty());
}

TEST_F(AlignmentScreenTest, AnAnswerWhileEditingKeepsTheEditOnScreenAndTheSavedCopy)
{
    tapChangeButton();
    pick(204, 205);
    std::vector<std::string> edited = kStarters;
    // Index 4 is place 5, where 204 stood.
    edited[4] = "205";
    ASSERT_EQ(pitch(), edited);

    // Drinks bought in the shop meanwhile: the line-up is read again.
    server.server().enqueue("alineacion", "dame_datos", standin::Answer::json(dameDatos()));
    // The purchase makes the screen read the line-up again while the edit is open, so the answer
    // has to be queued before this post.
    base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);
    ASSERT_TRUE(settle());
    EXPECT_EQ(pitch(), edited);
    EXPECT_EQ(ids(*screen->alignmentCopy()), kStarters);
    EXPECT_TRUE(screen->editingLineUp());

    server.server().enqueue("alineacion", "guarda_alineacion", standin::Answer::json({{"status", 0}}));
    tapChangeButton();
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("guarda_alineacion").size(), 1u);
    // The save takes the edit as it stood before the answer, which shows that the answer did not
    // quietly replace it.
    EXPECT_EQ(savedIds(sent("guarda_alineacion")[0]), edited);
}

TEST_F(AlignmentScreenTest, BackWithoutAnEditLeavesAtOnceAndTheGoneScreenLetsTheHeaderGo)
{
    EXPECT_TRUE(tap(*header->btnBack()));
    advance(1.0);
    EXPECT_FALSE(std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay()));
    EXPECT_NE(tabBar->navClub()->topViewController(), screen);
    // Watches the screen without holding it; once the test has dropped its own reference, another
    // owner left over would keep this pointer alive.
    std::weak_ptr<AlignmentViewController> gone = screen;
    screen.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    // The header must not be left with a delegate that is gone.
    EXPECT_FALSE(header->headerDelegate());
}

TEST_F(AlignmentScreenTest, BackFromTheForegroundTheWobbleGoesOnWhileEditing)
{
    tapChangeButton();
    advance(0.5);
    // Brings about a stopped wobble by hand, so any animation found below was started by the
    // notification.
    for (const auto& container : screen->arrayContainerPlayers())
        container->layer()->removeAllAnimations();
    // The check follows with no time passing, so the wobble has to restart within the notification
    // itself.
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    for (const auto& container : screen->arrayContainerPlayers())
        EXPECT_FALSE(container->layer()->animationKeys().empty());
}

TEST_F(AlignmentScreenTest, TapsWhileAPickerIsOpenAndStalePicksChangeNothing)
{
    tapChangeButton();
    tapCardOnPitch(202);
    auto open = picker();
    ASSERT_TRUE(open);
    // The candidates: the starters and the others, heaviest first; the
    // picker offers the other defenders.
    ASSERT_TRUE(screen->footballersList());
    // Eleven starters and six others make 17; the footballer on the bench is not among them.
    EXPECT_EQ(screen->footballersList()->amountOfFootballers(), 17);
    EXPECT_EQ(screen->footballersList()->allFootballers().front()->idUserFootballer(), 101);
    // For 202 these are four: the starters 201, 203 and 204, and the free 205.
    EXPECT_EQ(open->arrayPlayers().size(), 4u);

    // A second touch while it is open (one on its way when the picker came:
    // no tap reaches the pitch through it) opens nothing more.
    EXPECT_FALSE(reachesAtCentre(*window, *cardOnPitch(301)));
    // Calls the touch handler directly, because the open picker keeps a tap in the window from
    // getting to the card.
    screen->cardTouchDown(cardOnPitch(301));
    // Counts through the whole window, as looking at the top overlay alone would miss a second
    // picker beneath it.
    std::size_t pickers = 0;
    for (const auto& view : window->subviews())
        pickers += std::dynamic_pointer_cast<ChangePlayerOverlay>(view) ? 1 : 0;
    EXPECT_EQ(pickers, 1u);

    // Closed without a choice: nothing changes and cards take touches again.
    open->hide();
    finishAnimations();
    // While this flag is up, card touches open nothing; a picker closed without a choice has to
    // lower it too.
    EXPECT_FALSE(screen->selectingPlayer());
    EXPECT_EQ(pitch(), kStarters);

    // A choice for a card no longer on the pitch, or of another position,
    // changes nothing.
    auto stale = Footballer::makeFootballerWithDictionary(player(202, 2, 1, 3), 0, Footballer::Reminders::Never);
    screen->footballerPicked(stale, card(205));
    screen->footballerPicked(card(202), card(306));
    EXPECT_EQ(pitch(), kStarters);
    EXPECT_FALSE(screen->selectingPlayer());
}

TEST_F(AlignmentScreenTest, ATouchedCardOutsideEditModeShowsHisBigCard)
{
    tapCardOnPitch(401);
    EXPECT_FALSE(picker());
    auto big = std::dynamic_pointer_cast<FootballerCardBigView>(topOverlay());
    ASSERT_TRUE(big);
    EXPECT_EQ(big->footballer(), card(401));
    // The big card does not leave the choosing flag raised, so an edit started afterwards can open
    // its picker.
    EXPECT_FALSE(screen->selectingPlayer());
}

// A quick double tap on a card: both touches reach the card before its
// delayed touch opens the big card, yet one big card opens; once it has
// closed, the next tap opens one again.
TEST_F(AlignmentScreenTest, ADoubleTapOnACardOutsideEditModeOpensOneBigCard)
{
    // Collects them from the whole window, because the top overlay alone could not reveal two.
    auto bigCards = [this] {
        std::vector<std::shared_ptr<FootballerCardBigView>> cards;
        for (const auto& view : window->subviews())
            if (auto card = std::dynamic_pointer_cast<FootballerCardBigView>(view))
                cards.push_back(card);
        return cards;
    };
    auto touched = cardOnPitch(401);
    // If something covered the card, the taps would miss it and the count below would mean
    // nothing.
    ASSERT_TRUE(touched && reachesAtCentre(*window, *touched));

    ASSERT_TRUE(doubleTapCentre(*window, *touched));
    // Two delays give both touches the time to be handed on.
    advance(FootballerCardView::kTouchDelay * 2);
    finishAnimations();
    auto opened = bigCards();
    ASSERT_EQ(opened.size(), 1u) << "a double tap opened more than one big card";
    EXPECT_EQ(opened.front()->footballer(), card(401));

    opened.front()->hide();
    finishAnimations();
    ASSERT_TRUE(bigCards().empty());
    tapCardOnPitch(401);
    EXPECT_EQ(bigCards().size(), 1u) << "the guard outlived the card it opened";
}

TEST_F(AlignmentScreenTest, AdvancedModeIsStoredAnnouncedAndShowsTheDrinks)
{
    // The counter has to be listening before the tap, or it would miss the notification.
    NotificationCounter changed(AlignmentViewController::kAdvancedModeChangedNotification);
    EXPECT_TRUE(tap(*screen->btnSwitch()));
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("ADVANCED_MODE"));
    EXPECT_EQ(changed.count, 1);
    EXPECT_FALSE(screen->btnDrinks()->isHidden());
    EXPECT_EQ(screen->btnDrinks()->currentTitle(), "4");
    // The bottles are set in the user's data directly; the button shows the new number once the
    // notification has been posted.
    UserManager::sharedManager().setBottles(7);
    base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopItemBoughtNotification);
    EXPECT_EQ(screen->btnDrinks()->currentTitle(), "7");
    int shops = 0;
    TestNavigator& market = TestNavigator::install();
    // Counts how often the button asks the navigator for the shop, in place of opening one.
    market.shop = [&shops] { ++shops; };
    EXPECT_TRUE(tap(*screen->btnDrinks()));
    EXPECT_EQ(shops, 1);

    // A purchase in the shop reads the line-up again.
    server.server().enqueue("alineacion", "dame_datos", standin::Answer::json(dameDatos()));
    base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);
    ASSERT_TRUE(settle());
    // The first of the two reads was made when the screen opened.
    EXPECT_EQ(sent("dame_datos").size(), 2u);

    // The same button turns the mode off again, and the stored setting follows.
    EXPECT_TRUE(tap(*screen->btnSwitch()));
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey("ADVANCED_MODE"));
    EXPECT_TRUE(screen->btnDrinks()->isHidden());
}

// With no keeper his container is still drawn, empty, which gives 11 containers for 10
// footballers; with three keepers there are 13 of both.
TEST_F(AlignmentScreenTest, ALineUpWithoutKeeperOrWithThreeIsDrawnWholeAndNotSaved)
{
    for (int keepers : {0, 3}) {
        SCOPED_TRACE(keepers);
        Json players = squad();
        if (keepers == 0) {
            players["101"]["convocado"] = 0;
        } else {
            players["102"]["convocado"] = 1;
            // 105 is a new entry beside 101 and 102, which makes three keepers called up.
            players["105"] = player(105, 1, 1, 1);
        }
        // The squad is replaced first, so that the answer built in the next step describes it.
        setSquad(players);
        screen->fillControllerWithDictionary(dameDatos());
        EXPECT_EQ(int(screen->arrayContainerPlayers().size()), std::max(keepers, 1) + 10);
        EXPECT_EQ(screen->alignment()->amountOfFootballers(), keepers + 10);
        // One tap starts editing and the next tries to save, which brings the message.
        tapChangeButton();
        tapChangeButton();
        EXPECT_EQ(VSMRequestManagerTestPeer::pendingRequestCount(), 0u);
        auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay());
        ASSERT_TRUE(message);
        EXPECT_EQ(message->txtView()->text(), "Invalid line-up");
        // Cleared away so that the second round has to bring up a message of its own.
        message->removeFromSuperview();
    }
}

// The same on the tablet, the window at the tablet's size.
class AlignmentTabletScreenTest : public AlignmentScreenTest {
protected:
    void chooseDevice() override
    {
        // The tablet is in force from here until the reset in TearDown, so the screen is both
        // built and taken down under it.
        device.emplace();
        window->setFrame({0, 0, 768, 1024});
    }
    void TearDown() override
    {
        // The screen goes first, while the device it was built for is still set.
        AlignmentScreenTest::TearDown();
        device.reset();
    }
    // Optional, so that the switch happens when chooseDevice asks for it and not when the fixture
    // is constructed.
    std::optional<TabletDevice> device;
};

// On each of the three devices, the window at its screen's size.
class AlignmentEachDeviceTest : public AlignmentScreenTest, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void chooseDevice() override { becomeDevice(GetParam(), *window); }
    void TearDown() override
    {
        AlignmentScreenTest::TearDown();
        // Device and screen are settings shared by the whole process, so the earlier ones are put
        // back for the tests that follow.
        device::Device::setCurrent(device_);
        device::Screen::setMain(screen_);
    }

    // Read while the fixture is being constructed, before SetUp switches to the device under test.
    device::Device device_ = device::Device::current();
    device::Screen screen_ = device::Screen::main();
};

// A finger that lands on a card and drags (down the pitch, sideways onto
// the next card, or only a little past a tremble) opens nothing: no big
// card outside edit mode, no substitute picker in it. A tap still does.
TEST_P(AlignmentEachDeviceTest, ADragThatStartsOnACardOpensNothing)
{
    const gfx::Point drags[] = {{0, 80}, {50, 0}, {0, 15}};
    // Edit mode comes second, because it stays on after the loop and the closing tap needs it.
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "in edit mode" : "outside edit mode");
        if (editing) {
            tapChangeButton();
            ASSERT_TRUE(screen->editingLineUp());
        }
        for (const gfx::Point by : drags) {
            SCOPED_TRACE("dragged by " + std::to_string(by.x) + ", " + std::to_string(by.y));
            auto touched = cardOnPitch(303);
            ASSERT_TRUE(touched);
            // Proves that the finger does land on the card; a drag starting elsewhere would open
            // nothing anyway.
            ASSERT_TRUE(reachesAtCentre(*window, *touched));
            // The drag is given in window points, so the centre is converted from the card's own
            // coordinates.
            const gfx::Point from = touched->convertPointToView(touched->bounds().center(), window.get());
            // The drag takes 0.3 seconds, and the callback moves the test's clock along with it.
            dragFinger(*window, from, {from.x + by.x, from.y + by.y}, 0.3, [this](double s) { advance(s); });
            // Waits past the card's delay, so a touch that the drag failed to cancel would have
            // opened something by now.
            advance(FootballerCardView::kTouchDelay + 0.05);
            finishAnimations();
            EXPECT_FALSE(picker());
            EXPECT_FALSE(std::dynamic_pointer_cast<FootballerCardBigView>(topOverlay()));
        }
    }
    // The counter-check: on the same card a plain tap still opens the picker.
    tapCardOnPitch(303);
    auto open = picker();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->footballerToChange(), card(303));
}

INSTANTIATE_TEST_SUITE_P(Devices, AlignmentEachDeviceTest, ::testing::ValuesIn(everyDevice()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // The test framework refuses spaces and punctuation in such names, so
                             // only letters and digits stay. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

// Advanced mode, then edit mode (the wobble a moment in), as pictures.
void writeSnapshots(AlignmentScreenTest& test, AlignmentViewController& screen, ui::Window& window,
                    const std::string& device)
{
    // The pictures are written for people to look at; the test checks that the taps arrive and the
    // files get written, not what they show.
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(tapCentre(window, *screen.btnSwitch()));
    // A second lets the switch to advanced mode finish before the picture is taken.
    test.advanceBy(1.0);
    EXPECT_TRUE(ui::LayerRenderer::render(window, 1)->writePNG(folder / ("line-up-advanced-" + device + ".png")));
    EXPECT_TRUE(tapCentre(window, *screen.btnChangeAlignment()));
    test.advanceBy(0.3);
    EXPECT_TRUE(ui::LayerRenderer::render(window, 1)->writePNG(folder / ("line-up-editing-" + device + ".png")));
}

// The cards as the screen draws them, in window points.
std::vector<gfx::Rect> cardsOnScreen(AlignmentViewController& screen, ui::Window& window)
{
    // A card's frame is relative to its container, so it is converted to the window, where cards
    // of different containers can be compared.
    std::vector<gfx::Rect> cards;
    for (const auto& container : screen.arrayContainerPlayers())
        for (const auto& sub : container->subviews())
            if (std::dynamic_pointer_cast<FootballerCardView>(sub))
                cards.push_back(container->convertRectToView(sub->frame(), &window));
    return cards;
}

void expectNoCardCoversAnother(AlignmentViewController& screen, ui::Window& window)
{
    const auto cards = cardsOnScreen(screen, window);
    // Without this count, missing cards would make the comparison of pairs pass too easily.
    ASSERT_EQ(cards.size(), 11u);
    for (std::size_t a = 0; a < cards.size(); ++a)
        for (std::size_t b = a + 1; b < cards.size(); ++b)
            EXPECT_FALSE(overlap(cards[a], cards[b])) << a << " and " << b;
}

// Every line's card, the keeper's too, carries its shirt, name and level
// number at the same places of the card, so no line's card shows an empty
// strip or a number over its position sign.
void expectEveryCardLaidOutAlike(AlignmentViewController& screen)
{
    std::vector<std::shared_ptr<FootballerCardView>> cards;
    for (const auto& container : screen.arrayContainerPlayers())
        for (const auto& sub : container->subviews())
            if (auto card = std::dynamic_pointer_cast<FootballerCardView>(sub))
                cards.push_back(card);
    ASSERT_EQ(cards.size(), 11u);
    // The first card is the measure for the others, so it has to be the keeper's.
    ASSERT_TRUE(cards[0]->footballer()->isKeeper());
    // The frames are relative to the card, so neither its place on the pitch nor its line enters
    // the comparison.
    const auto places = [](FootballerCardView& card) {
        return std::vector<gfx::Rect>{card.lblLevel()->frame(), card.lblFootballerName()->frame(),
                                      card.imgFootballerShirt()->frame()};
    };
    // Starts at 1, as card 0 is the one compared against.
    for (std::size_t k = 1; k < cards.size(); ++k) {
        EXPECT_EQ(places(*cards[0]), places(*cards[k])) << "the keeper's card and card " << k;
        EXPECT_FALSE(cards[k]->lblLevel()->text().empty());
    }
    EXPECT_FALSE(cards[0]->lblLevel()->text().empty()) << "the keeper's number shows";
}

TEST_F(AlignmentScreenTest, TheKeepersCardIsLaidOutAsTheOthers) { expectEveryCardLaidOutAlike(*screen); }

TEST_F(AlignmentTabletScreenTest, TheKeepersCardIsLaidOutAsTheOthers) { expectEveryCardLaidOutAlike(*screen); }

TEST_F(AlignmentScreenTest, NoCardCoversAnotherOnThePitch) { expectNoCardCoversAnother(*screen, *window); }

TEST_F(AlignmentScreenTest, SnapshotsForPeopleToLookAt) { writeSnapshots(*this, *screen, *window, "phone"); }

TEST_F(AlignmentTabletScreenTest, NoCardCoversAnotherOnThePitch) { expectNoCardCoversAnother(*screen, *window); }

TEST_F(AlignmentTabletScreenTest, SnapshotsForPeopleToLookAt)
{
    // Twice the phone's 60 by 78, which confirms that the tablet layout is in use before the
    // pictures are taken.
    EXPECT_EQ(screen->arrayContainerPlayers()[0]->frame().size, (gfx::Size{120, 156}));
    writeSnapshots(*this, *screen, *window, "tablet");
}

} // namespace
