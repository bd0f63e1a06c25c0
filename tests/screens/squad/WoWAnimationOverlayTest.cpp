/*
 * Takes the squad welcome overlay through its acts (the greeting, the strip of cards and prizes
 * that scrolls by itself, the congratulations) and checks what shows at each. The fixture fills
 * the shared text and user managers first, because the overlay's labels are expected to show those
 * values. Most tests then open the overlay on a made-up squad, let its entrance finish, and move
 * on by calling its continue methods and advancing the clock by set amounts. The arithmetic of
 * card lines and page indexes is checked through static functions, with no overlay opened.
 */
#include "screens/squad/WoWAnimationOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/PageControl.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class WoWAnimationOverlayTest : public OverlayTest {
protected:
    // The texts and the user's values go in before a test opens an overlay. They come back in the
    // expectations: the name in the greeting, the budget and the shields on the last two pages.
    void SetUp() override
    {
        OverlayTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        Json t = texts();
        // This replaces the whole "animacion" group, while the "comun" line below sets one key and
        // keeps the rest of its group. The $$$ is where the greeting test expects the manager's
        // name: "Welcome, $$$!" becomes "Welcome, Marta!".
        t["animacion"] = {{"bienvenido", "Welcome, $$$!"}, {"enhorabuena", "Well done"},  {"jugar", "Play"},
                          {"tus_porteros", "Keepers"},     {"tus_defensas", "Defenders"}, {"tus_medios", "Midfield"},
                          {"tus_delanteros", "Forwards"},  {"cash_ini", "Cash"},          {"shields_ini", "Shields"}};
        t["comun"]["continuar"] = "Continue";
        I18nManager::sharedManager().textsDownloaded(t, Json::array());
        UserManager& user = UserManager::sharedManager();
        user.setName(std::string("Marta"));
        user.setBudget(1500000);
        user.setShields(25);
        user.setIdTeam(1);
    }

    void TearDown() override
    {
        // The test that walks through the devices ends on the last one. Going back to the first
        // here keeps that choice from leaking into the next test.
        becomeDevice(everyDevice()[0]);
        OverlayTest::TearDown();
    }

    // A squad of `counts[p - 1]` footballers of each position p.
    static std::shared_ptr<FootballersList> squad(std::vector<int> counts)
    {
        // Ids run on from 100 across the positions, so no two footballers share a key. With {2, 5,
        // 7, 0} the keepers are 100 and 101, the defenders 102 to 106 and the midfielders 107 to
        // 113. `counts` needs four entries, as it is indexed without a check.
        Json dict = Json::object();
        int id = 100;
        for (int position = 1; position <= 4; ++position)
            for (int k = 0; k < counts[std::size_t(position - 1)]; ++k, ++id)
                dict[std::to_string(id)] = {{"id", id},        {"nombre", "P" + std::to_string(id)},
                                            {"posicion", position}, {"id_pos_campo", 0},
                                            {"nivel", 1},       {"ataque", 10},
                                            {"defensa", 10}};
        return FootballersList::initWithFootballersDictionary(dict, Footballer::kTypeOwnSquad,
                                                              FootballersList::kOrderByPlace, Footballer::Reminders::Never);
    }

    // Shows the overlay over such a squad and runs its entrance to the end, so a test starts with
    // the greeting at rest. The callback counts into this fixture, which therefore has to outlive
    // the overlay's use of it.
    std::shared_ptr<WoWAnimationOverlay> open(std::vector<int> counts)
    {
        auto overlay = WoWAnimationOverlay::make();
        overlay->showWithFootballersList(squad(std::move(counts)), [this] { ++told; });
        finishAnimations();
        return overlay;
    }

    // The footballer cards among the page's direct subviews, in subview order, which is also the
    // order they are drawn in. Other kinds of view are skipped, and a card nested deeper would not
    // be found.
    static std::vector<std::shared_ptr<FootballerCardView>> cardsOf(const ui::View& page)
    {
        std::vector<std::shared_ptr<FootballerCardView>> cards;
        for (const auto& view : page.subviews())
            if (auto card = std::dynamic_pointer_cast<FootballerCardView>(view))
                cards.push_back(card);
        return cards;
    }

    // How often the callback passed by open() has run. Each test gets a new fixture, so it starts
    // from zero.
    int told = 0;
};

// Cards 0 to 2 fill the middle line, then 3 goes to the front, 4 to the back, 5 to the front and
// so on. With five cards, card 4 would be the only one behind, so it joins 3 in front; with six it
// is at the back again, since 5 now makes up the front pair.
TEST_F(WoWAnimationOverlayTest, CardsGoMiddleFirstThenFrontAndBackAlternatingALoneBackCardMovingFront)
{
    struct Case {
        int count;
        std::vector<int> back, middle, front;
        // A lone front card takes the first place of a pair (100), not the middle of the line.
        // Three cards spread to 50, 150 and 250. Tablet centres are twice the phone's, and an
        // empty line gives no centres.
        std::vector<double> phoneCentres, tabletCentres; // of the front line
    };
    const Case cases[] = {
        {1, {}, {0}, {}, {}, {}},
        {2, {}, {0, 1}, {}, {}, {}},
        {3, {}, {0, 1, 2}, {}, {}, {}},
        {4, {}, {0, 1, 2}, {3}, {100}, {200}},
        {5, {}, {0, 1, 2}, {3, 4}, {100, 200}, {200, 400}},
        {6, {4}, {0, 1, 2}, {3, 5}, {100, 200}, {200, 400}},
        {7, {4, 6}, {0, 1, 2}, {3, 5}, {100, 200}, {200, 400}},
        {8, {4, 6}, {0, 1, 2}, {3, 5, 7}, {50, 150, 250}, {100, 300, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto lines = WoWAnimationOverlay::linesForCards(c.count);
        EXPECT_EQ(lines.back, c.back);
        EXPECT_EQ(lines.middle, c.middle);
        EXPECT_EQ(lines.front, c.front);
        EXPECT_EQ(WoWAnimationOverlay::lineCentres(int(lines.front.size()), false), c.phoneCentres);
        EXPECT_EQ(WoWAnimationOverlay::lineCentres(int(lines.front.size()), true), c.tabletCentres);
    }
}

TEST_F(WoWAnimationOverlayTest, PagesHoldTheirPositionsCardsOnTheirLines)
{
    // 2 keepers, 5 defenders, 7 midfielders, no forward.
    auto overlay = open({2, 5, 7, 0});
    const auto& pages = overlay->pages();
    ASSERT_EQ(pages.size(), 4u);
    const double w = overlay->scrollView()->bounds().width();
    const double h = overlay->scrollView()->bounds().height();
    // Six page widths: one page for each of the four positions, then cash at 4 * w and shields at
    // 5 * w. pages() holds the position pages alone, hence its size of four.
    EXPECT_EQ(overlay->scrollView()->contentSize(), (gfx::Size{6 * w, h}));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pages[std::size_t(k)]->frame(), (gfx::Rect{k * w, 0, w, h}));
    EXPECT_EQ(overlay->viewCash()->frame().x(), 4 * w);
    EXPECT_EQ(overlay->viewShield()->frame().x(), 5 * w);
    EXPECT_FALSE(overlay->viewCash()->isHidden());

    // One card as laid out, compared exactly. The scale is read from the transform's `a`, which
    // equals the horizontal scale as long as the card is not rotated.
    struct Placed {
        double x, y, scale;
        int position;
        bool operator==(const Placed&) const = default;
    };
    auto placed = [](const ui::View& page) {
        std::vector<Placed> all;
        for (const auto& card : cardsOf(page))
            all.push_back({card->center().x, card->center().y, card->transform().a, card->footballer()->position()});
        return all;
    };
    // Drawn back to front.
    EXPECT_EQ(placed(*pages[0]), (std::vector<Placed>{{100, h / 2, 0.9, 1}, {200, h / 2, 0.9, 1}}));
    // Five cards leave the back line empty: three stand at half height at scale 0.9, and two at
    // three quarters of the height at full size. The order of the list is checked too, since a
    // card added later covers the earlier ones.
    EXPECT_EQ(placed(*pages[1]), (std::vector<Placed>{{50, h / 2, 0.9, 2},
                                                      {150, h / 2, 0.9, 2},
                                                      {250, h / 2, 0.9, 2},
                                                      {100, h * 0.75, 1, 2},
                                                      {200, h * 0.75, 1, 2}}));
    // Seven cards use all three lines. The back pair sits at a quarter of the height at scale 0.8,
    // so cards grow as they come down the page and forward.
    EXPECT_EQ(placed(*pages[2]), (std::vector<Placed>{{100, h / 4, 0.8, 3},
                                                      {200, h / 4, 0.8, 3},
                                                      {50, h / 2, 0.9, 3},
                                                      {150, h / 2, 0.9, 3},
                                                      {250, h / 2, 0.9, 3},
                                                      {100, h * 0.75, 1, 3},
                                                      {200, h * 0.75, 1, 3}}));
    // A position without footballers keeps its empty page, so the cash and shields pages do not
    // move up.
    EXPECT_TRUE(cardsOf(*pages[3]).empty());
    EXPECT_EQ(overlay->lblCash()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1500000));
    EXPECT_EQ(overlay->lblShield()->text(), "25");
}

TEST_F(WoWAnimationOverlayTest, TheWelcomeGreetsTheManagerAndHoldsTheHomeReloads)
{
    auto overlay = open({1, 4, 4, 2});
    EXPECT_TRUE(overlay->isShowing());
    // The flag stays raised for as long as the welcome shows; the closing tests check that it
    // drops again.
    EXPECT_TRUE(UserManager::sharedManager().cancelReloadDesktop());
    EXPECT_EQ(overlay->txtDescription()->text(), "Welcome, Marta!");
    EXPECT_EQ(overlay->btnContinue()->currentTitle(), "Continue");
    EXPECT_EQ(overlay->btnPlay()->currentTitle(), "Play");
    EXPECT_EQ(overlay->txtEndAnimation()->text(), "Well done");
    for (const auto& view : overlay->arrayCoach())
        EXPECT_FALSE(view->isHidden());
    for (const auto& view : overlay->arrayTeam())
        EXPECT_TRUE(view->isHidden());
    // Controls of the later acts are already in place but transparent, and the strip's title is
    // already set to its first page.
    EXPECT_EQ(overlay->btnContinue2()->alpha(), 0);
    EXPECT_EQ(overlay->btnPlay()->alpha(), 0);
    EXPECT_EQ(overlay->imgStadium()->alpha(), 0);
    EXPECT_EQ(overlay->txtPositionTitle()->text(), "Keepers");
}

// On every device the welcome is drawn over the whole screen, top to bottom
// (on the 568-pt phone it once kept the 480-pt phone's height, between black
// bands), over the device's league background, its continue button on the
// screen's bottom taking its tap.
TEST_F(WoWAnimationOverlayTest, OnEveryDeviceTheWelcomeFillsTheScreenWithContinueAtItsBottom)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        // The device has to change before the window is made, because the window takes its size
        // from the device's screen at that moment.
        window = ui::Window::make(); // as tall as the device's screen
        window->makeKeyAndVisible();
        auto overlay = open({1, 4, 4, 2});
        const double height = each.screen.height();
        const ui::View& panel = *overlay->contentView();
        // Measured in window coordinates, so an offset or scale on any view in between counts as
        // well.
        const gfx::Rect onScreen = panel.convertRectToView(panel.bounds(), window.get());
        EXPECT_EQ(onScreen.minY(), 0);
        EXPECT_EQ(onScreen.maxY(), height);
        const ui::View& button = *overlay->btnContinue();
        const gfx::Rect place = button.convertRectToView(button.bounds(), window.get());
        EXPECT_LE(place.maxY(), height);
        // The button's lower edge may stop at most 20 points above the screen's bottom: on a
        // 568-point screen, between 548 and 568.
        EXPECT_GE(place.maxY(), height - 20);
        EXPECT_TRUE(tap(button));
        // Without the club's own picture the league background of the device
        // shows: a phone's picture on a tablet would be drawn blurred.
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        EXPECT_EQ(overlay->imgBackground()->layer()->missingContentsName(),
                  tablet ? "background_league2~ipad.jpg" : "background_league2.jpg");
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(WoWAnimationOverlayTest, TheStripScrollsByItselfAndReachesTheShieldsPageAtTenSeconds)
{
    auto overlay = open({1, 4, 4, 2});
    overlay->continueToAnimation();
    const auto& strip = overlay->scrollView();
    const double w = strip->bounds().width();
    // The player cannot drag the strip while it moves by itself; the last step below finds it
    // unlocked on the shields page.
    EXPECT_FALSE(strip->isUserInteractionEnabled());
    advance(0.6);
    for (const auto& view : overlay->arrayCoach())
        EXPECT_TRUE(view->isHidden());
    for (const auto& view : overlay->arrayTeam())
        EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(overlay->pageControl()->numberOfPages(), 6);

    struct Step {
        double at; // seconds since the act began
        int page;
        const char* title;
    };
    // Times count from the start of the act. At 1.4 s the first page still shows, and the later
    // samples, about two seconds apart, each find the next page.
    const Step steps[] = {{1.4, 0, "Keepers"},  {2.1, 1, "Defenders"}, {4.1, 2, "Midfield"},
                          {6.1, 3, "Forwards"}, {8.1, 4, "Cash"},      {10.0, 5, "Shields"}};
    // 0.6 s have already been run above, so the first step advances by 1.4 - 0.6 = 0.8 s.
    double now = 0.6;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        advance(s.at - now);
        now = s.at;
        EXPECT_EQ(overlay->pageControl()->currentPage(), s.page);
        EXPECT_EQ(overlay->txtPositionTitle()->text(), s.title);
        EXPECT_EQ(overlay->btnContinue2()->alpha(), s.page == 5 ? 1 : 0);
        EXPECT_EQ(strip->isUserInteractionEnabled(), s.page == 5);
    }
    EXPECT_EQ(strip->contentOffset().x, 5 * w);
    EXPECT_EQ(overlay->pageControl()->alpha(), 1);
    // The chain has ended: the strip stays.
    advance(5);
    EXPECT_EQ(strip->contentOffset().x, 5 * w);

    // Back from the last page: the second continue goes.
    strip->setContentOffset({4 * w, 0});
    // The page control, title and button follow the strip's offset itself, so they also change
    // when it is moved outside the timed chain.
    EXPECT_EQ(overlay->pageControl()->currentPage(), 4);
    EXPECT_EQ(overlay->btnContinue2()->alpha(), 0);
    EXPECT_EQ(overlay->txtPositionTitle()->text(), "Cash");
}

TEST_F(WoWAnimationOverlayTest, PageIndexIsTheNearestPage)
{
    const double w = 320;
    // Half a page rounds up: at a width of 320, 159 is still page 0 and 160 is page 1, as 479 is
    // page 1 and 480 page 2. Offsets beyond either end are held to pages 0 and 5.
    const std::pair<double, int> cases[] = {{0, 0},         {159, 0},     {160, 1},     {320, 1},
                                            {479, 1},       {480, 2},     {5 * w, 5},   {-100, 0},
                                            {7 * w, 5}};
    for (const auto& [offset, index] : cases)
        EXPECT_EQ(WoWAnimationOverlay::pageIndexForOffset(offset, w), index) << offset;
}

// The user-info string sent with a picture decides which view receives it. The shields icon shares
// its image view with the other pages' icons, so it must be dropped when it arrives while another
// page shows.
TEST_F(WoWAnimationOverlayTest, LatePicturesGoToTheirViewsAndTheShieldsIconOnlyOnItsPage)
{
    auto overlay = open({1, 4, 4, 2});
    auto& manager = *VSMImageManager::sharedManager();
    const auto icon = gfx::Image::blank(4, 4);
    overlay->imageManager(manager, icon, "x", std::string(WoWAnimationOverlay::kShieldIconUserInfo));
    EXPECT_NE(overlay->imgPosition()->image(), icon) << "keepers page showing";

    overlay->scrollView()->setContentOffset({5 * overlay->scrollView()->bounds().width(), 0});
    overlay->imageManager(manager, icon, "x", std::string(WoWAnimationOverlay::kShieldIconUserInfo));
    EXPECT_EQ(overlay->imgPosition()->image(), icon);

    const auto face = gfx::Image::blank(5, 5);
    overlay->imageManager(manager, face, "x", std::string(WoWAnimationOverlay::kButtonUserInfo));
    // The face itself, or (on a button that stretches its face by caps) the
    // face made resizable.
    for (const auto& button : {overlay->btnContinue(), overlay->btnContinue2(), overlay->btnPlay()}) {
        const auto drawn = button->backgroundImageForState(ui::ControlState::Normal);
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn == face || (drawn->isResizable() && drawn->size() == face->size()));
    }

    const auto stadium = gfx::Image::blank(6, 6);
    overlay->imageManager(manager, stadium, "x", std::string(WoWAnimationOverlay::kStadiumUserInfo));
    EXPECT_EQ(overlay->imgStadium()->image(), stadium);
    // Alpha reads 1 as soon as the fade starts, since an animated property takes its final value
    // at once. No clock advance is needed here.
    EXPECT_EQ(overlay->imgStadium()->alpha(), 1) << "the model value of the fade";
    // An unknown tag and a null picture have nothing to expect afterwards; the calls just have to
    // return without failing.
    overlay->imageManager(manager, stadium, "x", std::string("unknown"));
    overlay->imageManager(manager, nullptr, "x", std::string(WoWAnimationOverlay::kHeaderUserInfo));
}

TEST_F(WoWAnimationOverlayTest, TheCongratulationsThenPlayResumesTheHomeAndTellsItOnce)
{
    auto overlay = open({1, 4, 4, 2});
    overlay->continueToAnimation();
    // Ten seconds bring the strip to its last page, where the second continue button appears,
    // before the end screen is asked for.
    advance(10);
    overlay->continueToEndScreen();
    advance(0.6);
    EXPECT_TRUE(overlay->imgHeader()->isHidden());
    EXPECT_EQ(overlay->btnPlay()->alpha(), 1);
    EXPECT_EQ(overlay->txtEndAnimation()->alpha(), 1);
    EXPECT_EQ(overlay->pageControl()->alpha(), 0);
    for (const auto& view : overlay->arrayTeam())
        EXPECT_TRUE(view->isHidden());

    EXPECT_TRUE(tap(*overlay->btnPlay()));
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(UserManager::sharedManager().cancelReloadDesktop());
    EXPECT_FALSE(overlay->isShowing());
    // Play has already closed the overlay. A second hide and a forced close on top of it must not
    // run the callback again, so the count stays at 1.
    overlay->hide();
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    finishAnimations();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(overlay->superview());
}

TEST_F(WoWAnimationOverlayTest, AForcedCloseAlsoResumesTheHomeAndNoTargetIsFine)
{
    auto overlay = WoWAnimationOverlay::make();
    // A null squad still builds four pages, and a null callback must be tolerated when the overlay
    // closes.
    overlay->showWithFootballersList(nullptr, nullptr);
    finishAnimations();
    ASSERT_EQ(overlay->pages().size(), 4u);
    overlay->continueToAnimation();
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    // Twelve seconds outlast the ten-second chain. Had a step of it survived the close, the
    // strip's offset would no longer be 0.
    advance(12);
    EXPECT_FALSE(UserManager::sharedManager().cancelReloadDesktop());
    EXPECT_FALSE(overlay->superview());
    EXPECT_EQ(overlay->scrollView()->contentOffset().x, 0) << "the chain stopped with the close";
}

TEST_F(WoWAnimationOverlayTest, SnapshotsForPeopleToLookAt)
{
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    for (bool tablet : {false, true}) {
        // The tablet is set up before the overlay opens, so that the layout is made for it. Being
        // local to the loop body, it ends with its own round.
        std::optional<TabletDevice> device;
        if (tablet)
            device.emplace();
        auto overlay = open({2, 5, 5, 3});
        overlay->continueToAnimation();
        // At 4.1 s the strip shows the midfield page, here with five cards: three in the middle
        // line and two in front. The test itself checks just that the picture could be written.
        advance(4.1);
        EXPECT_TRUE(ui::LayerRenderer::render(*overlay->layer(), overlay->bounds().size, 1, base::now())
                        ->writePNG(folder / (tablet ? "welcome-squad-tablet.png" : "welcome-squad-phone.png")));
        overlay->hide();
        finishAnimations();
    }
}

} // namespace
