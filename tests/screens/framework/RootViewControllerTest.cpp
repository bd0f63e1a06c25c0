/*
 * Drives the home screen with server answers and checks what it shows, opens and stores. Most
 * tests pass a payload to fill, move time on with advance where work is delayed, and then read the
 * home's views, the overlays on the window, or `opened`, the ordered record of what the home asked
 * to open. State lives largely in shared managers for user, league and configuration, so many
 * tests set it first and reset flags between steps. Later groups bypass the answer and call the
 * home's drawing methods or the managers' setters directly.
 */
#include "tests/screens/framework/HomeScreenTestSupport.h"

#include "Managers/EmployeeManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/MissionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/Screen.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/LoadingLicensesOverlay.h"
#include "screens/framework/NameYourTeamOverlay.h"
#include "screens/framework/NewsPaperView.h"
#include "screens/framework/SelectFranchiseOverlay.h"
#include "screens/framework/SelectGameModeOverlay.h"
#include "screens/framework/YourTeamPresentationOverlay.h"
#include "screens/social/SaveGameSafelyOverlay.h"
#include "tests/support/EachDevice.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/PromotionButton.h"
#include "screens/framework/SupportWarningView.h"
#include "screens/leagues/records/MatchResults.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Adds two kinds of helpers to the home fixture: readers of what the window and menu show, and
// builders of the small payloads the tests share.
class RootViewControllerTest : public HomeScreenTest {
protected:
    // "news:<pages>" for a newspaper on the window, which is then taken
    // away; nothing when none shows.
    std::vector<std::string> newspapersShown()
    {
        std::vector<std::string> shown;
        // Walks a copy of the list, since removing a paper changes the window's own list during
        // the loop. Taking papers away also keeps one case's newspaper from being counted in the
        // next.
        for (const auto& view : std::vector<std::shared_ptr<ui::View>>(window->subviews())) {
            if (auto paper = std::dynamic_pointer_cast<NewsPaperView>(view)) {
                shown.push_back("news:" + std::to_string(paper->numberOfPages()));
                paper->removeFromSuperview();
            }
        }
        return shown;
    }

    // Returns the first overlay of type T that reports itself as showing, or null. One still
    // attached to the window but no longer showing is skipped, so a test that cares about
    // leftovers has to look through the subviews itself.
    template <class T>
    std::shared_ptr<T> shownOverlay() const
    {
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<T>(view); overlay && overlay->isShowing())
                return overlay;
        return nullptr;
    }

    // The titles in menu order. Every entry is taken to be a MenuButton; another kind of view in
    // the list would make the cast null and crash here.
    std::vector<std::string> menuShown() const
    {
        std::vector<std::string> titles;
        for (const auto& entry : home->arrayButtons())
            titles.push_back(std::dynamic_pointer_cast<MenuButton>(entry)->currentTitle());
        return titles;
    }

    // The improving footballer's record with `seconds` of improvement left.
    static Json improving(int seconds)
    {
        // The whole improvement lasts 3600 s, so improving(900) is one with 2700 s, or three
        // quarters, done. Level 3 is the present level; the panel announces level 4.
        return {{"id", 41}, {"nombre", "Ruiz"}, {"nivel", 3}, {"countdown_mejora", seconds}, {"tiempo_mejora", 3600}};
    }

    // A league payload of one running league.
    static void applyLeague(const Json& data, int stamp = 1)
    {
        // The stamp marks the league as loaded: 0 stands for no league yet, as the widget test
        // uses it. Tests that apply several leagues pass a new stamp each time.
        LeagueManager& league = LeagueManager::sharedManager();
        league.setLastUpdateLeague(stamp);
        league.fillLeagueDataWithDictionary({{"datos", data}});
    }

    static Json rounds(int count)
    {
        // Rounds are keyed by number as text from "1", with empty records. Their count is what a
        // current round is measured against: round 11 with rounds(10) is past the end.
        Json all = Json::object();
        for (int k = 1; k <= count; ++k)
            all[std::to_string(k)] = Json::object();
        return all;
    }
};

// ---- the dispatch

TEST_F(RootViewControllerTest, EachKeyOfTheHomeAnswerReachesItsReceiver)
{
    // Each payload goes through the full fill, and the case lists what it should open.
    struct Case {
        const char* name;
        Json datos;
        std::vector<std::string> opened; // after the tips of section 2
    };
    const Json newsItem = {{"titulo", "Derby"}, {"tipo", 3}};
    // The cases pair a valid value with near misses: an empty list or squad, a text where a list
    // belongs, a flag other than 1. Near misses must open nothing and must not stop the fill. Two
    // news items give "news:2", so the banner sent with them adds no page.
    const std::vector<Case> cases = {
        {"nothing", Json::object(), {}},
        {"terms", {{"showTerms", 1}}, {"terms"}},
        {"terms other than 1", {{"showTerms", 2}}, {}},
        {"special equipment", {{"equipamiento_especial", {{"datos", {{"a", 1}}}, {"countdown", 30}}}},
         {"mission:{\"a\":1}:30:7"}},
        {"news with a banner", {{"noticias", {newsItem, newsItem}}, {"banner", {{"tipo", 6}}}}, {"news:2"}},
        {"empty news", {{"noticias", Json::array()}}, {}},
        {"news that is no list", {{"noticias", "Derby"}}, {}},
        {"daily gift not received", {{"daily", {{"hasRecibidoHoy", "0"}}}}, {"daily"}},
        {"daily gift received", {{"daily", {{"hasRecibidoHoy", "1"}}}}, {}},
        {"daily gift without the flag", {{"daily", Json::object()}}, {}},
        {"points", {{"ptos", {{"up", Json::object()}}}}, {"points"}},
        {"welcome squad", {{"plantilla", {{"a", {{"id", 1}, {"posicion", 1}}}}}}, {"welcome"}},
        {"empty squad", {{"plantilla", Json::object()}}, {}},
        {"wrongly typed keys", {{"showTerms", "x"}, {"ptos", 3}, {"plantilla", "x"}, {"daily", 5}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record grows over the whole test, so it is emptied before each fill.
        opened.clear();
        fill(c.datos);
        // Newspapers are found on the window and not recorded as they open, so they are added
        // after everything else, whatever their real order.
        for (const auto& paper : newspapersShown())
            opened.push_back(paper);
        // The tips come first in every case, even with an empty or wrongly typed answer.
        std::vector<std::string> expected = {"tips:2"};
        expected.insert(expected.end(), c.opened.begin(), c.opened.end());
        EXPECT_EQ(opened, expected);
    }
}

TEST_F(RootViewControllerTest, EveryHomeAnswerHoldingAMatchDaysPointsPlaysThem)
{
    // The server sends a summary once; the home plays whatever it is sent.
    const Json day12 = {{"partidos_fecha", "Jornada 12"}, {"up", {{"7", {{"id", 7}}}}}};
    const Json day13 = {{"partidos_fecha", "Jornada 13"}, {"up", {{"7", {{"id", 7}}}}}};
    struct Step {
        const char* name;
        Json points;
        bool played;
    };
    // Null points mean an answer without the key, while the array is a present key of the wrong
    // shape. Neither may play.
    const Step steps[] = {{"the day's summary", day12, true},
                          {"an answer without points", nullptr, false},
                          {"a summary sent again", day12, true},
                          {"the next day's summary", day13, true},
                          {"points that are no summary", Json::array({1, 2}), false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        opened.clear();
        // Null is turned into an empty object, so that the "ptos" key is truly absent and not
        // present with a null value.
        fill(step.points.is_null() ? Json::object() : Json{{"ptos", step.points}});
        // Searched for and not compared as a whole, since other entries such as the tips are
        // recorded by the same fill.
        const bool played = std::find(opened.begin(), opened.end(), "points") != opened.end();
        EXPECT_EQ(played, step.played);
    }
}

TEST_F(RootViewControllerTest, CountersOnlyChangeFromOneUp)
{
    UserManager& user = UserManager::sharedManager();
    fill({{"num_mensajes_no_leidos", 3}, {"num_solicitudes_socios", 2}});
    EXPECT_EQ(user.numUnreadMessages(), 3);
    EXPECT_EQ(user.numPartnersRequest(), 2);
    // Neither 0 nor a negative number overwrites the counters: 3 and 2 from the first answer stay.
    // An answer therefore cannot clear a counter; that takes the manager's setter.
    fill({{"num_mensajes_no_leidos", 0}, {"num_solicitudes_socios", -1}});
    EXPECT_EQ(user.numUnreadMessages(), 3);
    EXPECT_EQ(user.numPartnersRequest(), 2);
}

TEST_F(RootViewControllerTest, AnAnswerWithoutAManagerNameChangesNothing)
{
    UserManager::sharedManager().setName(std::nullopt);
    // An accepted answer without a promotion would set this time to 0, so 50 surviving shows that
    // the promotion step was not reached either.
    UserManager::sharedManager().setTime_megapremio(50);
    home->fillWithDictionary({{"datos", {{"num_mensajes_no_leidos", 9}, {"showTerms", 1}}}});
    // Long enough for delayed work to surface, so an empty record is not just a matter of looking
    // too early.
    advance(3.0);
    EXPECT_TRUE(opened.empty()) << "no hook, not even the tips";
    EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 0);
    EXPECT_EQ(UserManager::sharedManager().time_megapremio(), 50);
    // The rejected answer is not kept as the last one either.
    EXPECT_TRUE(home->lastAnswer().is_null());
}

TEST_F(RootViewControllerTest, TheSaveGamePromptStandsAloneInItsFill)
{
    // With the flag unset the fill asks to save the game. News, daily gift and special equipment
    // in the same answer are then held back, while tips and points still go through.
    base::UserDefaults::standard().setBool(false, "SAVE_GAME_SAFELY_SHOWED");
    const Json newsItem = {{"titulo", "Derby"}};
    fill({{"equipamiento_especial", {{"datos", Json::object()}}}, {"noticias", {newsItem}},
          {"daily", {{"hasRecibidoHoy", "0"}}}, {"ptos", Json::object()}});
    EXPECT_EQ(opened, (std::vector<std::string>{"tips:2", "points"}));
    EXPECT_TRUE(newspapersShown().empty());

    // Not while the creation flow or the welcome squad holds the reload.
    opened.clear();
    // With the reload held back the prompt does not come, although its flag is still unset, and so
    // the newspaper is free to show.
    UserManager::sharedManager().setCancelReloadDesktop(true);
    fill({{"noticias", {newsItem}}});
    EXPECT_EQ(newspapersShown(), (std::vector<std::string>{"news:1"}));
}

TEST_F(RootViewControllerTest, TheLanguageWarningShowsOnceWhileItIsOpen)
{
    base::UserDefaults::standard().setBool(false, "LANGUAGE_SUPPORT_WARNING_SHOWED");
    fill(Json::object());
    // Asserted, because the overlay is dereferenced right below.
    ASSERT_TRUE(home->lsw());
    const auto first = home->lsw();
    EXPECT_TRUE(first->isShowing());
    fill(Json::object());
    // The same object, not merely an equal one: a second fill must not stack another warning over
    // the open one.
    EXPECT_EQ(home->lsw(), first);
}

TEST_F(RootViewControllerTest, TheEmployeesOfTheAnswerAreLoaded)
{
    // One employee record under key "1" is enough for the manager to have an assistant coach after
    // the fill.
    fill({{"empleados", {{"1", {{"imagen", "coach.png"}, {"nivel", 2}}}}}});
    ASSERT_TRUE(EmployeeManager::sharedManager().assistantCoach());
}

TEST_F(RootViewControllerTest, AnAnswerWithoutDatosReadsAsAllKeysMissing)
{
    UserManager& user = UserManager::sharedManager();
    // Banner, footballer and mega prize time are set up directly first. Each has to be present
    // before the answer, or its absence afterwards would prove nothing.
    home->configSupportWarningDictionary({{"aviso", "Servers slow"}, {"tipo", 1}});
    ASSERT_TRUE(home->supportWarningView()->superview());
    home->configurePlayerImprovementView(improving(300));
    ASSERT_TRUE(home->footballer());
    user.setTime_megapremio(80);

    // Once without "datos" and once with a text in its place. The first pass clears the state; the
    // second shows that the text neither breaks the fill nor brings anything back.
    for (const Json& answer : {Json{{"status", 0}}, Json{{"status", 0}, {"datos", "garbage"}}}) {
        home->fillWithDictionary(answer);
        EXPECT_EQ(user.time_megapremio(), 0);
        EXPECT_TRUE(home->promotionButton()->isHidden());
        EXPECT_FALSE(home->footballer()) << "the improvement hook got nothing";
        EXPECT_TRUE(home->playerImprovementView()->isHidden());
        // The banner is taken away only after the same delay that it takes to appear, so the check
        // has to wait past it.
        advance(RootViewControllerCore::kSupportWarningDelay + 0.1);
        EXPECT_FALSE(home->supportWarningView()->superview());
    }
}

TEST_F(RootViewControllerTest, TheMultiClubCreationFlowReadsNoOtherKey)
{
    // This licence value switches the app to its multi-club edition, in which the initial clubs in
    // an answer start the creation flow.
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    AppConfigManager::sharedManager().setShouldAskUserForAllowingBackground(true);
    struct Case {
        const char* name;
        Json teams;
        bool gameMode; // else the name step
    };
    // Real clubs in the answer open the choice of game mode. With invented clubs only, that choice
    // is skipped and naming the team comes first.
    const Case cases[] = {
        {"real clubs: the game mode first", {{"equipos_reales", {{{"id", 3}, {"nombre", "Club"}}}}}, true},
        {"only invented clubs: the name first", {{"equipos_fantasy", {{{"id", 10003}, {"nombre", "Mine"}}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // The message count and the terms are there to be ignored: both would take effect in an
        // ordinary answer.
        fill({{"equipos_iniciales", c.teams}, {"num_mensajes_no_leidos", 5}, {"showTerms", 1}});
        EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 0);
        EXPECT_TRUE(opened.empty()) << "nothing of the other keys, not even the tips";
        EXPECT_EQ(bool(shownOverlay<SelectGameModeOverlay>()), c.gameMode);
        EXPECT_EQ(bool(shownOverlay<NameYourTeamOverlay>()), !c.gameMode);
        // Checked on both sides of the delay, so that the map comes neither at once nor not at
        // all.
        EXPECT_FALSE(shownOverlay<LoadingLicensesOverlay>());
        advance(RootViewControllerCore::kLoadingLicensesDelay + 0.01);
        EXPECT_TRUE(shownOverlay<LoadingLicensesOverlay>()) << "the world map 0.5 s later";
        // The background question still comes.
        auto question = shownOverlay<ErrorMessageOverlay>();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->txtView()->text(), "Download extra content?");
        // Strips the overlays so that the second case does not find the first one's steps. The
        // list is copied because removal changes it.
        for (const auto& view : std::vector<std::shared_ptr<ui::View>>(window->subviews()))
            if (std::dynamic_pointer_cast<ScreenOverlay>(view))
                view->removeFromSuperview();
    }
    EXPECT_TRUE(UserManager::sharedManager().cancelReloadDesktop()) << "the game-mode step holds the home request";
}

// The login's fill shows the save-game prompt before the first home answer
// brings the creation flow: the steps come alone, the prompt goes unanswered
// and asks again once the club is made.
TEST_F(RootViewControllerTest, TheCreationStepsShowWithoutTheSaveGamePromptUnderThem)
{
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    base::UserDefaults::standard().setBool(false, "SAVE_GAME_SAFELY_SHOWED");
    fill(Json::object());
    finishAnimations();
    ASSERT_TRUE(shownOverlay<SaveGameSafelyOverlay>()) << "the login's fill asks";

    // The second fill brings the creation flow while the prompt is still open, which is the
    // situation under test.
    fill({{"equipos_iniciales", {{"equipos_reales", {{{"id", 3}, {"nombre", "Club"}}}}}}});
    finishAnimations();
    EXPECT_TRUE(shownOverlay<SelectGameModeOverlay>());
    EXPECT_FALSE(shownOverlay<SaveGameSafelyOverlay>());
    // Looks at every subview and not through shownOverlay, which would pass over a prompt that is
    // hidden but still attached.
    for (const auto& view : window->subviews())
        EXPECT_FALSE(std::dynamic_pointer_cast<SaveGameSafelyOverlay>(view)) << "nothing of it stays under the steps";
    // Being pushed aside does not count as an answer. If the flag were set here, the prompt would
    // not return after the club is made.
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey("SAVE_GAME_SAFELY_SHOWED"));

    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(window->subviews()))
        if (std::dynamic_pointer_cast<ScreenOverlay>(view))
            view->removeFromSuperview();
    // The creation flow leaves the home request held, and the prompt does not show while it is.
    // Releasing it stands in for the end of the flow.
    UserManager::sharedManager().setCancelReloadDesktop(false);
    fill(Json::object());
    finishAnimations();
    EXPECT_TRUE(shownOverlay<SaveGameSafelyOverlay>()) << "the first fill after the welcome asks again";
}

TEST_F(RootViewControllerTest, TheCreationStepsFollowEachOtherAndBackReturnsWhereItCameFrom)
{
    // One club of each kind, with ids far apart, so the first id in a list tells which list is
    // open: 3 for real clubs, 10003 for invented ones.
    KLFranchiseManager::sharedManager().loadWithDictionary(
        {{"equipos_reales", {{{"id", 3}, {"nombre", "Real"}}}}, {"equipos_fantasy", {{{"id", 10003}, {"nombre", "Mine"}}}}});
    // Which step is on screen: the step's name, and for the club lists the
    // first club offered.
    auto step = [&]() -> std::string {
        // Transitions are finished first, so that the step being left no longer counts as showing.
        // The first type found decides the name.
        finishAnimations();
        if (auto list = shownOverlay<SelectFranchiseOverlay>())
            return list->dataSource().empty() ? "clubs" : "clubs " + std::to_string(list->dataSource()[0]->idTeam());
        if (auto presentation = shownOverlay<YourTeamPresentationOverlay>())
            return "presentation " + presentation->name();
        if (shownOverlay<NameYourTeamOverlay>())
            return "name";
        if (shownOverlay<SelectGameModeOverlay>())
            return "mode";
        return "none";
    };
    // Each step's button, tapped through the window.
    auto tapOn = [&](auto overlay, auto button) {
        // An assertion inside a lambda leaves only the lambda. A failed tap is reported, and the
        // test goes on with the step unchanged.
        ASSERT_TRUE(overlay);
        ASSERT_TRUE(tap(*((*overlay).*button)()));
    };
    // A club has to be picked in the collection before the continue button is tapped; the tap on
    // the cell is what selects it.
    auto pickFirstClub = [&] {
        auto list = shownOverlay<SelectFranchiseOverlay>();
        ASSERT_TRUE(list);
        auto first = list->franchiseCollection()->cellForItemAtIndexPath({0, 0});
        ASSERT_TRUE(first);
        ASSERT_TRUE(tap(*first));
        ASSERT_TRUE(tap(*list->btnContinuar()));
    };
    std::vector<std::string> steps;
    home->showSelectGameMode();
    steps.push_back(step());
    tapOn(shownOverlay<SelectGameModeOverlay>(), &SelectGameModeOverlay::btnCrearEquipo);
    steps.push_back(step());
    auto naming = shownOverlay<NameYourTeamOverlay>();
    ASSERT_TRUE(naming);
    // The typed name has to travel through the club list to the presentation, which then reads
    // "presentation Rayo FC".
    naming->txtNombreEquipo()->setText("Rayo FC");
    tapOn(naming, &NameYourTeamOverlay::btnSeguir);
    steps.push_back(step());
    pickFirstClub();
    steps.push_back(step());
    // An own club: back to its list.
    tapOn(shownOverlay<YourTeamPresentationOverlay>(), &YourTeamPresentationOverlay::btnBack);
    steps.push_back(step());
    tapOn(shownOverlay<SelectFranchiseOverlay>(), &SelectFranchiseOverlay::btnAtras); // back to the name
    steps.push_back(step());
    tapOn(shownOverlay<NameYourTeamOverlay>(), &NameYourTeamOverlay::btnAtras); // back to the game mode
    steps.push_back(step());
    tapOn(shownOverlay<SelectGameModeOverlay>(), &SelectGameModeOverlay::btnElegirEquipo);
    steps.push_back(step());
    pickFirstClub();
    steps.push_back(step());
    // An official club: back to the game mode.
    tapOn(shownOverlay<YourTeamPresentationOverlay>(), &YourTeamPresentationOverlay::btnBack);
    steps.push_back(step());
    // The own club's route runs mode, name, invented clubs, presentation, and back retraces it one
    // step at a time. The official route runs mode, real clubs, presentation with no typed name,
    // and there back skips the list and lands on the mode. The same button thus depends on how the
    // presentation was reached.
    EXPECT_EQ(steps, (std::vector<std::string>{"mode", "name", "clubs 10003", "presentation Rayo FC", "clubs 10003",
                                               "name", "mode", "clubs 3", "presentation ", "mode"}));
}

// ---- the support banner

TEST_F(RootViewControllerTest, TheSupportWarningBreaksItsLinesOnlyBetweenWords)
{
    const std::string warning = "Mantenimiento programado esta noche entre las 3:00 y las 4:00.";
    fill({{"alerta_soporte", warning}});
    // Waits for the delay and the slide, so the banner is measured in its final place.
    advance(RootViewControllerCore::kSupportWarningDelay + SupportWarningView::kSlideDuration + 0.01);
    auto banner = home->supportWarningView();
    ASSERT_TRUE(banner);
    const auto& text = *banner->lblWarning();
    const gfx::EdgeInsets inset = text.textContainerInset();
    // The insets are taken off because text wraps inside them; the full width would let a word
    // pass that is in fact cut.
    const double lineWidth = text.bounds().width() - inset.left - inset.right;
    // Splits at white space. If every word alone fits the line, wrapping never has to break inside
    // one, however the lines fall.
    std::istringstream words(warning);
    for (std::string word; words >> word;)
        EXPECT_LE(gfx::measureText(word, text.font()).width, lineWidth) << "\"" << word << "\" would be cut";
}


// The banner stands in the free column left of the home's menu, lower on a
// tablet, whose menu starts lower: there it would cover the menu's first
// entries.
TEST_F(RootViewControllerTest, OnEveryDeviceTheSupportWarningStandsAtTheDevicesHeight)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is changed before the fill, so the banner is placed for that device. The same
        // home is used for all of them, so its position has to follow the change.
        becomeDevice(each, *window);
        showTabBar();
        fill({{"alerta_soporte", "Servers slow"}});
        advance(RootViewControllerCore::kSupportWarningDelay + SupportWarningView::kSlideDuration + 0.01);
        auto banner = home->supportWarningView();
        ASSERT_TRUE(banner);
        EXPECT_DOUBLE_EQ(banner->frame().y(), each.idiom == device::UserInterfaceIdiom::Pad ? 178 : 84);
        EXPECT_DOUBLE_EQ(banner->frame().x(), 0) << "opened";
    }
}

TEST_F(RootViewControllerTest, TheSupportWarningComesTwoSecondsLaterAndNeverReopensOnceClosed)
{
    fill({{"alerta_soporte", "Servers slow"}});
    // Nothing may exist directly after the fill; the view is made only when the delay has passed.
    EXPECT_FALSE(home->supportWarningView());
    advance(RootViewControllerCore::kSupportWarningDelay + 0.01);
    auto banner = home->supportWarningView();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->superview(), home->view());
    EXPECT_EQ(banner->lblWarning()->text(), "Servers slow");
    EXPECT_EQ(banner->lblTitle()->text(), "Notice");
    EXPECT_DOUBLE_EQ(banner->frame().y(), 84);
    // The slide is a second phase after the appearance: the height is right at once, but x reaches
    // 0 only when the slide ends.
    advance(SupportWarningView::kSlideDuration);
    EXPECT_DOUBLE_EQ(banner->frame().x(), 0) << "opened";

    EXPECT_TRUE(tap(*banner->btnHide()));
    advance(SupportWarningView::kSlideDuration);
    // The closed position is recorded and not assumed. It is negative, which leaves the banner
    // partly or wholly beyond the left edge.
    const double closedX = banner->frame().x();
    EXPECT_LT(closedX, 0);
    // A new text goes into the existing banner. Its text changes, but it stays closed where the
    // user left it.
    fill({{"alerta_soporte", "Servers back"}});
    advance(RootViewControllerCore::kSupportWarningDelay + SupportWarningView::kSlideDuration);
    EXPECT_EQ(home->supportWarningView(), banner) << "made once";
    EXPECT_EQ(banner->lblWarning()->text(), "Servers back");
    EXPECT_DOUBLE_EQ(banner->frame().x(), closedX) << "a later warning does not reopen it";

    // An empty text withdraws the warning, again only after the delay. The banner leaves its
    // parent view, though the test still holds the object.
    fill({{"alerta_soporte", ""}});
    advance(RootViewControllerCore::kSupportWarningDelay + 0.01);
    EXPECT_FALSE(banner->superview());
}

// ---- promotion and mega prize

TEST_F(RootViewControllerTest, TheSameOfferTwiceIsLeftAloneAndANewOneWaitsForTheMegaPrize)
{
    UserManager& user = UserManager::sharedManager();
    const Json offer = {{"tipo_boton_escritorio", 1}, {"countdown", 600}, {"oferta", {{"id", 1}}}};
    fill({{"promo", offer}});
    EXPECT_FALSE(home->promotionButton()->isHidden());
    EXPECT_EQ(home->promoDict(), offer);
    EXPECT_TRUE(user.forzeReloadDesktop());

    // The first offer set this flag. It is lowered by hand so that a second raise by the same
    // offer would be seen.
    user.setForzeReloadDesktop(false);
    fill({{"promo", offer}});
    EXPECT_FALSE(user.forzeReloadDesktop()) << "the same offer forces no reload";

    const Json other = {{"tipo_boton_escritorio", 2}, {"countdown", 60}};
    // Shown by hand while its time is 0, which isolates visibility as the thing that blocks a new
    // offer.
    home->viewMegaPrize()->setHidden(false);
    fill({{"promo", other}});
    EXPECT_EQ(home->promoDict(), offer) << "not shown while the mega prize is";
    // An offer that carries no mega prize time resets it to 0, even when the offer itself is not
    // taken.
    EXPECT_EQ(user.time_megapremio(), 0);

    // Type 0 is the beginner offer's time only.
    fill({{"promo", {{"tipo_boton_escritorio", 0}, {"time_megapremio", 900}}}});
    EXPECT_EQ(user.time_megapremio(), 900);
    // Type 0 passes on its 900 s but does not replace the stored offer, so the button's data stay
    // those of the first one.
    EXPECT_EQ(home->promoDict(), offer);

    // Without a promotion the button hides and the time falls back to 0, so each answer has to
    // repeat an offer that is still running.
    fill(Json::object());
    EXPECT_TRUE(home->promotionButton()->isHidden());
    EXPECT_EQ(user.time_megapremio(), 0);
}

TEST_F(RootViewControllerTest, TheMegaPrizeShowsWhileItsTimeRuns)
{
    UserManager& user = UserManager::sharedManager();
    // Only the manager's setter is called. Panel and timer have to follow the value by themselves,
    // with no fill or redraw.
    user.setTime_megapremio(120);
    EXPECT_FALSE(home->viewMegaPrize()->isHidden());
    EXPECT_TRUE(home->megaPremioTimer()->isRunning());

    // Lowered before the offer ends, so that only the ending can raise it again.
    user.setForzeReloadDesktop(false);
    user.setTime_megapremio(0);
    EXPECT_TRUE(home->viewMegaPrize()->isHidden());
    EXPECT_FALSE(home->megaPremioTimer()->isRunning());
    EXPECT_TRUE(user.forzeReloadDesktop()) << "the ended offer reloads the home at the next appearance";
}

// ---- the improvement panel

TEST_F(RootViewControllerTest, TheImprovementPanelNeedsRoomBesideASprintsButton)
{
    struct Case {
        const char* name;
        device::Screen screen;
        bool sprints;
        bool configured;
    };
    // With a sprints button only the 568-pt phone has room. A tablet is refused although it is
    // larger, so the rule is not simply a minimum size.
    const Case cases[] = {
        {"no sprints button", device::Screen::phone(), false, true},
        {"sprints on a 480-pt phone", device::Screen::phone(), true, false},
        {"sprints on a 568-pt phone", device::Screen::widePhone(), true, true},
        {"sprints on a tablet", device::Screen::pad(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device::Screen::setMain(c.screen);
        UserManager::sharedManager().setSection_buttons({{"inicio", {{"sprints", c.sprints ? 1 : 0}}}});
        // Drops the footballer left by the case before; otherwise a refused case would still find
        // one and look configured.
        home->configurePlayerImprovementView(nullptr);
        fill({{"jugador_mejorando", improving(900)}});
        EXPECT_EQ(home->footballer() != nullptr, c.configured);
    }
    // The main screen is global, so the phone is put back after the tablet case.
    device::Screen::setMain(device::Screen::phone());
}

TEST_F(RootViewControllerTest, ThePanelShowsTheFootballerAndHidesOnlyAtExactlyZero)
{
    home->configurePlayerImprovementView(improving(900));
    EXPECT_FALSE(home->playerImprovementView()->isHidden());
    EXPECT_EQ(home->piPlayerLabel()->text(), "Ruiz");
    EXPECT_EQ(home->piTitleLabel()->text(), "Improving to level 4");
    EXPECT_TRUE(home->piTimerLabel()->isRunning());
    EXPECT_EQ(home->piTimerLabel()->timeToEnd(), 900);

    // A negative time stops the countdown but leaves the panel visible; only exactly 0 hides it.
    // Code that tests for "no time left" with <= 0 would break this difference.
    home->setPlayerImprovementTimer(-5);
    EXPECT_FALSE(home->playerImprovementView()->isHidden());
    EXPECT_FALSE(home->piTimerLabel()->isRunning());
    home->setPlayerImprovementTimer(0);
    EXPECT_TRUE(home->playerImprovementView()->isHidden());
}

// The panel's bar is an improvement bar over the improvement's whole time:
// it slides to the part already done of its track (twice as long on a
// tablet) and quotes the finish-now price.
TEST_F(RootViewControllerTest, ThePanelsBarIsAnImprovementBarOverTheWholeTime)
{
    // With 900 of 3600 s left, the phone's 99-pt track is filled by 99 * 2700 / 3600 = 74.25 pt,
    // which the frame holds as 74.
    home->configurePlayerImprovementView(improving(900));
    const auto& bar = home->piTimerLabel();
    EXPECT_EQ(bar->myType(), KLProgressBar::kTypeImprovement);
    EXPECT_EQ(bar->tope(), 3600);
    EXPECT_EQ(bar->fullSize(), 99);
    EXPECT_EQ(bar->progressBarImg(), home->progressBarImg());
    EXPECT_EQ(home->progressBarImg()->frame().width(), 74); // 2700 of 3600 s done
    // One second later the bar has counted from 900 to 899, which shows that it runs on its own
    // and is not only drawn once.
    advance(1.0);
    EXPECT_EQ(bar->timeToEnd(), 899);
    EXPECT_TRUE(bar->animated());
}

TEST_F(RootViewControllerTest, OnEveryDeviceThePanelsBarSpansItsTrack)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        showTabBar();
        home->configurePlayerImprovementView(improving(900));
        // Three quarters are 74.25 pt of the phone's 99 and 148.5 pt of the tablet's 198. The
        // tolerance of 0.5 admits whole-point widths on either side.
        const double track = each.idiom == device::UserInterfaceIdiom::Pad ? 198 : 99;
        EXPECT_EQ(home->piTimerLabel()->fullSize(), track);
        // 2700 of 3600 s done: three quarters of the track, to the point.
        EXPECT_NEAR(home->progressBarImg()->frame().width(), 0.75 * track, 0.5);
    }
}

TEST_F(RootViewControllerTest, TheFinishNowPriceIsAShieldPerStartedTenMinutes)
{
    // The price is the time divided by 600, rounded up, with a minimum of 1: 600 s cost 1, 601 s
    // cost 2, and 36000 s cost 60. Zero and negative times still cost one shield.
    const std::pair<int, int> prices[] = {{1, 1}, {0, 1}, {-30, 1}, {600, 1}, {601, 2}, {1200, 2}, {1201, 3},
                                          {36000, 60}};
    for (const auto& [seconds, shields] : prices)
        EXPECT_EQ(RootViewController::finishNowPrice(seconds), shields) << seconds << " s";
}

TEST_F(RootViewControllerTest, NoToTheFinishQuestionThenYesToTheDownloadsEnablesDownloads)
{
    // 601 s is one second past the first ten minutes, so the question has to quote 2 shields.
    home->configurePlayerImprovementView(improving(601));
    EXPECT_TRUE(tap(*home->piFinishBtn()));
    auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(topOverlay());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->txtView()->text(), "Finish Ruiz now for 2 shields?");
    EXPECT_EQ(question->type(), RootViewController::kFinishQuestionAskType);
    EXPECT_EQ(question->footballer(), home->footballer());
    // Marks the finish question as the one waiting for an answer.
    EXPECT_EQ(home->finishPlayer(), 1);

    // The question's opening animation is completed before its button is tapped.
    finishAnimations();
    EXPECT_TRUE(tap(*question->btnNo()));
    // No has to clear the mark. userSaidYes takes no argument that says which question was
    // answered, so a mark left standing could turn the yes below into finishing the improvement.
    EXPECT_EQ(home->finishPlayer(), 0);

    AppConfigManager::sharedManager().setShouldAskUserForAllowingBackground(true);
    // Stands for a yes to the download question, which is settled by it, while the footballer
    // stays in the panel.
    home->userSaidYes();
    EXPECT_FALSE(AppConfigManager::sharedManager().shouldAskUserForAllowingBackground());
    EXPECT_TRUE(home->footballer()) << "the improvement was not finished";
}

// ---- the menu and its flags

TEST_F(RootViewControllerTest, EachHomeFlagAtZeroRemovesTheEntryItNames)
{
    struct Case {
        const char* name;
        Json sections;
        std::vector<std::string> menu;
    };
    // Signings and challenge stay in every case; tournaments and sprints depend each on its own
    // flag. Without any record both are left out, so an absent record counts as off.
    const Case cases[] = {
        {"all on", {{"inicio", {{"torneos", 1}, {"sprints", 1}}}},
         {"SIGNINGS", "CHALLENGE", "TOURNAMENTS", "SPRINTS"}},
        {"tournaments off keeps sprints", {{"inicio", {{"torneos", 0}, {"sprints", 1}}}},
         {"SIGNINGS", "CHALLENGE", "SPRINTS"}},
        {"sprints off", {{"inicio", {{"torneos", 1}, {"sprints", 0}}}}, {"SIGNINGS", "CHALLENGE", "TOURNAMENTS"}},
        {"both off", {{"inicio", {{"torneos", 0}, {"sprints", 0}}}}, {"SIGNINGS", "CHALLENGE"}},
        {"no record", nullptr, {"SIGNINGS", "CHALLENGE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserManager::sharedManager().setSection_buttons(c.sections);
        // The menu is redrawn explicitly for each case, and the new list has to replace the old
        // one without leaving entries behind.
        home->drawButtons();
        EXPECT_EQ(menuShown(), c.menu);
    }
}

TEST_F(RootViewControllerTest, TheMenuOpensChallengesWithTheClubOrAnyClubInTheMultiClubEdition)
{
    UserManager::sharedManager().setSection_buttons({{"inicio", {{"torneos", 1}, {"sprints", 1}}}});
    home->drawButtons();
    // Index 1 is the challenge entry, after signings. This holds with any combination of the two
    // flags.
    auto challenge = std::dynamic_pointer_cast<MenuButton>(home->arrayButtons()[1]);
    TestNavigator& league = TestNavigator::install();
    // Replaces the real navigation with a note of the club id it was asked for.
    league.challenges = [this](int club) { opened.push_back("challenges:" + std::to_string(club)); };
    advance(1.0); // the entries slide in
    EXPECT_TRUE(tap(*challenge));
    // The edition changes after the menu was drawn and the same button is tapped again, so the
    // club is decided at the tap: 7 before, and 0, which stands for any club, after.
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    EXPECT_TRUE(tap(*challenge));
    EXPECT_EQ(opened, (std::vector<std::string>{"challenges:7", "challenges:0"}));
}

// ---- messages and missions

TEST_F(RootViewControllerTest, WithoutUnreadMessagesTheButtonItselfHides)
{
    // The count is set on the manager alone; button and number have to follow. At 0 both
    // disappear, so there is no message button with an empty badge.
    UserManager::sharedManager().setNumUnreadMessages(3);
    EXPECT_FALSE(home->btnMessages()->isHidden());
    EXPECT_EQ(home->btnUnreadedMessages()->currentTitle(), "3");
    UserManager::sharedManager().setNumUnreadMessages(0);
    EXPECT_TRUE(home->btnMessages()->isHidden());
    EXPECT_TRUE(home->btnUnreadedMessages()->isHidden());
}

TEST_F(RootViewControllerTest, LayingOutTheSpecialButtonsTellsTheTabBar)
{
    // The counter has to exist before the layout, or the notification would be missed. Exactly one
    // is expected for one layout.
    NotificationCounter updated(FakeTabbar::kMissionNumberUpdatedNotification);
    home->reorderSpecialButtons();
    EXPECT_EQ(updated.count, 1);
    // No missions: from 266 pt.
    EXPECT_DOUBLE_EQ(home->btnUnreadedMessages()->frame().x(), 266);
    // The messages button starts where the unread badge ends, so its place depends on the badge's
    // width and not on a fixed number.
    EXPECT_DOUBLE_EQ(home->btnMessages()->frame().x(), 266 + home->btnUnreadedMessages()->frame().width());
}

// ---- appearance and observation

TEST_F(RootViewControllerTest, ATeamDrawsTheScreenOnceUntilTheUserLogsOut)
{
    UserManager& user = UserManager::sharedManager();
    // Puts the home in the state of a logged-out user, in which it waits for a team. Without this
    // it may already have drawn and stopped watching.
    user.setIdTeam(0);
    home->loguedOutDeletedUser();
    // Tournaments on and sprints off give three entries. Both on would give four, so the size of
    // the menu tells which drawing is on screen.
    user.setSection_buttons({{"inicio", {{"torneos", 1}, {"sprints", 0}}}});
    user.setIdTeam(3);
    advance(0.1);
    EXPECT_EQ(menuShown().size(), 3u);

    // Observation stopped: a later team change draws nothing.
    user.setSection_buttons({{"inicio", {{"torneos", 1}, {"sprints", 1}}}});
    // The flags now call for four entries, but the menu stays at three: the first team ended the
    // observation, and only a redraw would pick up the new flags.
    user.setIdTeam(4);
    advance(0.1);
    EXPECT_EQ(menuShown().size(), 3u);

    // The logout notice makes the home watch for a team again, so the next id draws the fourth
    // entry.
    base::NotificationCenter::defaultCenter().post(kUserLoguedOutDeleted);
    user.setIdTeam(5);
    advance(0.1);
    EXPECT_EQ(menuShown().size(), 4u);
}

TEST_F(RootViewControllerTest, TheEndOfALoadOnlyRedrawsOnTheHomeTab)
{
    KLRequestHandler& handler = *KLRequestHandler::sharedHandler();
    tabBar->setSelectedIndex(KLTabBarControllerCore::kMoreTab);
    advance(1.0);
    // Lowered after the tab change has settled, directly before the call, so only
    // requestFinishedLoading can be responsible for the value read next.
    handler.setShowLoadingOverlay(false);
    home->requestFinishedLoading();
    EXPECT_FALSE(handler.showLoadingOverlay()) << "another tab: nothing";
    tabBar->setSelectedIndex(KLTabBarControllerCore::kHomeTab);
    advance(1.0);
    handler.setShowLoadingOverlay(false);
    home->requestFinishedLoading();
    EXPECT_TRUE(handler.showLoadingOverlay()) << "the spinners are switched on";
}

// ---- the league widget

TEST_F(RootViewControllerTest, TheLeagueWidgetFollowsTheLeagueState)
{
    const Json local = {{"nombre", "Home FC"}, {"posicion", 2}, {"id", 11}, {"id_equipo", 3}};
    const Json away = {{"nombre", "Away FC"}, {"posicion", 5}, {"id", 12}, {"id_equipo", 4}};
    // The widget's views are named by text here and looked up below. Listed views are checked and
    // others left open, so a case names just those that set its state apart.
    struct Case {
        const char* name;
        Json data; // null: no league yet
        std::string round;          // txtJornadaX's text
        std::vector<std::string> shown; // views of the widget expected visible
        std::vector<std::string> hidden;
    };
    // Two details are easy to miss. While processing, round 19 still gets its title text, but the
    // title view is hidden, unlike in round 5. And a live league with current round 6 reads "ROUND
    // 5", because the match on show belongs to the round before.
    const std::vector<Case> cases = {
        {"no league", nullptr, "", {}, {"widget"}},
        {"processing",
         {{"estado", 2}, {"subestado", 1}, {"jornada_actual", 5}, {"jornadas", rounds(10)}},
         "ROUND 5 | PROCESSING",
         {"widget", "spinner", "round"},
         {"local", "finished"}},
        {"processing round 19",
         {{"estado", 2}, {"subestado", 1}, {"jornada_actual", 19}, {"jornadas", rounds(30)}},
         "ROUND 19 | PROCESSING",
         {"spinner"},
         {"round"}},
        {"waiting with vacancies",
         {{"estado", 1}, {"countdown", 300}, {"vacantes", {{{"division", 2}}}}},
         "",
         {"widget", "nextLeague", "timerNextLeague"},
         {"local", "spinner"}},
        {"ready",
         {{"estado", 2}, {"subestado", 2}, {"jornada_actual", 5}, {"jornadas", rounds(10)}, {"countdown", 600},
          {"local", local}, {"visitante", away}},
         "ROUND 5 | PLAYED IN...",
         {"widget", "local", "away", "timerDirect"},
         {"spinner", "finished", "live"}},
        {"live",
         {{"estado", 2}, {"subestado", 2}, {"directo", 1}, {"jornada_actual", 6}, {"jornadas", rounds(10)},
          {"countdown_directo", 90}, {"local_directo", local}, {"visitante_directo", away}, {"id_liga", "L1"}},
         "ROUND 5 | LIVE",
         {"widget", "local", "live"},
         {"spinner", "finished"}},
        {"finished",
         {{"estado", 2}, {"subestado", 2}, {"finalizada", 1}, {"jornada_actual", 11}, {"jornadas", rounds(10)}},
         "",
         {"finished"},
         {"local", "spinner"}},
    };
    // Looked up at each check, after the drawing. An unknown name gives null, which the loops
    // dereference, so every name in the table needs a line here.
    auto view = [&](const std::string& name) -> std::shared_ptr<ui::View> {
        if (name == "widget") return home->viewLeague();
        if (name == "nextLeague") return home->txtNextLeague();
        if (name == "timerNextLeague") return home->lblTimerNextLeague();
        if (name == "local") return home->lblLocal();
        if (name == "away") return home->lblAway();
        if (name == "spinner") return home->imgSpinner();
        if (name == "finished") return home->imgLeagueFinish();
        if (name == "timerDirect") return home->lblTimerDirect();
        if (name == "live") return home->imgDirect();
        if (name == "round") return home->txtJornadaX();
        return nullptr;
    };
    int stamp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No league is expressed by the stamp alone; no data are filled in.
        if (c.data.is_null())
            LeagueManager::sharedManager().setLastUpdateLeague(0);
        else
            applyLeague(c.data, ++stamp);
        home->drawLeagueData();
        // An empty text means the title is not checked in that case, not that it must be empty.
        if (!c.round.empty()) {
            EXPECT_EQ(home->txtJornadaX()->text(), c.round);
        }
        for (const auto& name : c.shown)
            EXPECT_FALSE(view(name)->isHidden()) << name;
        for (const auto& name : c.hidden)
            EXPECT_TRUE(view(name)->isHidden()) << name;
    }
}

// The widget's light strip is where the round's title reads: a league
// waiting to start or a processed season (no title) shows no empty strip;
// a running league shows its title on the strip. On every device.
TEST_F(RootViewControllerTest, OnEveryDeviceTheWidgetsStripShowsOnlyWithTheRoundsTitle)
{
    const Json local = {{"nombre", "Home FC"}, {"posicion", 2}, {"id", 11}, {"id_equipo", 3}};
    const Json away = {{"nombre", "Away FC"}, {"posicion", 5}, {"id", 12}, {"id_equipo", 4}};
    struct Case {
        const char* name;
        Json data;
        bool title;
    };
    // Only the running league has a title. The finished one counts as running by its "estado" but
    // is past its last round, 11 of 10, so it goes without.
    const Case cases[] = {
        {"waiting", {{"estado", 1}, {"countdown", 300}}, false},
        {"season processed", {{"estado", 3}, {"countdown", 300}, {"vacantes", {{{"division", 2}}}}}, false},
        {"running",
         {{"estado", 2}, {"subestado", 2}, {"jornada_actual", 5}, {"jornadas", rounds(10)}, {"countdown", 600},
          {"local", local}, {"visitante", away}},
         true},
        {"finished", {{"estado", 2}, {"subestado", 2}, {"finalizada", 1}, {"jornada_actual", 11}, {"jornadas", rounds(10)}},
         false},
    };
    // Declared outside the device loop, so the stamps keep rising from one device to the next and
    // no league reuses an earlier one.
    int stamp = 0;
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        showTabBar();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            applyLeague(c.data, ++stamp);
            home->drawLeagueData();
            const auto& strip = home->viewJornadaBand();
            const auto& title = home->txtJornadaX();
            ASSERT_TRUE(strip);
            EXPECT_EQ(!title->isHidden(), c.title);
            EXPECT_EQ(!strip->isHidden(), c.title) << "the strip goes with the title";
            if (c.title) {
                // Title and strip are converted to window coordinates, because frames in different
                // parent views cannot be compared directly. Half a point of slack allows for
                // rounding.
                const gfx::Rect band = strip->convertRectToView(strip->bounds(), window.get());
                const gfx::Rect words = title->convertRectToView(title->bounds(), window.get());
                EXPECT_GE(words.minY(), band.minY() - 0.5);
                EXPECT_LE(words.maxY(), band.maxY() + 0.5) << "the title reads on its strip";
            }
        }
    }
}

TEST_F(RootViewControllerTest, TheWidgetNamesTheSidesAndSpinsWhileProcessing)
{
    const Json local = {{"nombre", "Home FC"}, {"posicion", 2}, {"id", 11}, {"id_equipo", 3}};
    // A waiting league with a vacancy: the link offers the vacancies and the timer takes over the
    // 300 s of the countdown.
    applyLeague({{"estado", 1}, {"countdown", 300}, {"vacantes", {{{"division", 2}}}}});
    home->drawLeagueData();
    EXPECT_EQ(home->lblGoToLeague()->text(), "VACANCIES");
    EXPECT_EQ(home->txtNextLeague()->text(), "NEXT LEAGUE:");
    EXPECT_EQ(home->lblTimerNextLeague()->timeToEnd(), 300);

    // The same record serves both sides, as only the local names and position are read here. The
    // 60 s countdown is short enough to run out below.
    applyLeague({{"estado", 2}, {"subestado", 2}, {"jornada_actual", 3}, {"jornadas", rounds(10)}, {"countdown", 60},
                 {"local", local}, {"visitante", local}},
                2);
    home->drawLeagueData();
    EXPECT_EQ(home->lblLocal()->text(), "Home FC");
    EXPECT_FALSE(home->lblPosLocal()->text().empty());
    EXPECT_EQ(home->leagueLoaded(), 1);

    // The round's countdown ends: the round is being processed.
    advance(61.0);
    // Reaching zero moves the league itself to processing, with no new answer from the server;
    // spinner and title then follow that state.
    EXPECT_EQ(LeagueManager::sharedManager().leagueSubstatus(), LeagueManager::kSubstatusProcessing);
    EXPECT_TRUE(home->imgSpinner()->layer()->animationForKey("10"));
    EXPECT_EQ(home->txtJornadaX()->text(), "ROUND 3 | PROCESSING");
}

TEST_F(RootViewControllerTest, ALiveMatchWithAResultOpensItAndIsMarkedWatched)
{
    LeagueManager& league = LeagueManager::sharedManager();
    Json played = Json::object();
    // The result sits under round 2 while the current round is 3, because a live match belongs to
    // the round before. Round 1 stays empty, so a result taken from the wrong round would not be
    // found.
    played["1"] = Json::object();
    played["2"]["ultimo_partido"]["datos"] = Json::object();
    applyLeague({{"estado", 2}, {"subestado", 2}, {"directo", 1}, {"jornada_actual", 3}, {"id_liga", "L9"},
                 {"jornadas", played}});
    // These three are preconditions: the league is live, it has a result to open, and the widget
    // can be tapped.
    ASSERT_EQ(league.directo(), 1);
    ASSERT_TRUE(league.matchResults());
    ASSERT_FALSE(home->viewLeague()->isHidden());
    EXPECT_TRUE(tap(*home->btnBackLeague()));
    EXPECT_EQ(opened, (std::vector<std::string>{"matchResults"}));
    // Opening the result ends the live state, so the same match is not offered as live a second
    // time.
    EXPECT_EQ(league.directo(), 0);
}

} // namespace
