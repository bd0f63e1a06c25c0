/*
 * Plays a user's way through the licences screen, from the grid of clubs to equipping, buying and
 * restoring, against a local server and a simulated store. openLicences() prices the products,
 * queues the list and opens the screen; tapClub() then sends an equip request or brings up the
 * buying overlay, depending on the club's state. Server answers have to be queued before the step
 * that asks for them, and the store's answers come only when the clock is advanced. Tests read the
 * result from the requests the server saw, the message shown, the user's club and the cells. The
 * managers are shared objects, so what one round of a loop changes is still there in the next.
 */
#include "screens/market/LicensesViewController.h"

#include "Managers/RealTeam.h"
#include "Managers/StoreKitManager.h"
#include "platform/base/Random.h"
#include "platform/device/PaymentQueue.h"
#include "platform/device/StoreStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/LicenseViewCell.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/market/LicenseBuyOverlay.h"
#include "screens/market/LicensePlayerCell.h"
#include "screens/squad/records/FootballersList.h"
#include "server/Fixtures.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/market/MarketScreenTestSupport.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/viewclasses/MessageRecordingScreens.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using device::StoreStandIn;
using standin::Answer;

// The restore tests buy this product first, so that the store has something to give back.
constexpr const char* kOwnedProduct = "com.kolvane.local.licencia1";
constexpr const char* kAvailableProduct = "com.kolvane.local.licencia2";

// The id goes into the texts as well, so a check can tell the clubs apart: licence(2, ...) is
// "Club 2" with "Licence of club 2". The discount is a percentage and 0 unless given.
Json licence(int id, int state, const char* product, int discount = 0)
{
    return {{"id_franquicia", id},
            {"nombre", "Club " + std::to_string(id)},
            {"titulo", "Licence of club " + std::to_string(id)},
            {"descripcion", "Wear club " + std::to_string(id)},
            {"product_id", product},
            {"estado", state},
            {"descuento", discount}};
}

// Club 1 in use, club 2 to buy (20% off), club 3 owned.
Json usualLicences()
{
    // A club's place in the list is its id less one, so tests reach club 2 at index 1. Club 1 is
    // the one in use, which agrees with the user's club set in SetUp().
    return Json::array({licence(1, RealTeam::kLicenceEquipped, kOwnedProduct),
                        licence(2, RealTeam::kLicenceAvailable, kAvailableProduct, 20),
                        licence(3, RealTeam::kLicenceOwned, "com.kolvane.local.licencia3")});
}

// The answers to "dame_datos" and "equipar" share this shape, so an equip brings back the whole
// list. The franchises need not be an array: one test passes text and null.
Json listAnswer(const Json& franchises, int status = 0)
{
    return {{"status", status}, {"datos", {{"franquicias", franchises}}}};
}

Json playersAnswer(int count)
{
    // The players are an object keyed by id, not an array. Starting from an empty object makes a
    // count of 0 send {} and not null.
    Json players = Json::object();
    // The positions run 2, 3, 4, 1 for players 1 to 4, so any four in a row cover all four values.
    for (int i = 1; i <= count; ++i)
        players[std::to_string(100 + i)] = {{"id", 100 + i},        {"id_jugador", i},    {"nombre", "Player " + std::to_string(i)},
                                            {"posicion", 1 + i % 4}, {"nivel", 3},         {"ataque", 500},
                                            {"defensa", 400},        {"id_equipo_real", 2}};
    return {{"status", 0}, {"datos", {{"jugadores", players}}}};
}

// Each helper carries out one stretch of the user's way and returns when it has finished, so a
// test can go straight on to the next tap.
class LicensesViewControllerTest : public MarketScreenTest {
protected:
    void SetUp() override
    {
        MarketScreenTest::SetUp();
        AppConfigManager::setResourcePlistOverride("licencia", 10000);
        // This has to be the club marked as equipped in usualLicences(), or the user and the list
        // would disagree from the start.
        UserManager::sharedManager().setIdTeam(1);
        // A fixed seed makes the random choices drawn from base::Random the same in each run.
        base::seedRandom(7);
        MessageRecordingScreens::install(storeMessages);
        // The packs come from the local server's own configuration fixture; priceProducts() reads
        // them back from the manager.
        const auto config = standin::lookUpFixture(standin::defaultFixturesDir(), "app_configuration", "", "");
        AppConfigManager::sharedManager().setIAPPproductInformation(config.answer["config"]["config_carrito"]);
    }

    void TearDown() override
    {
        // The override was set through a static call and would outlive this fixture, so it is
        // taken back here.
        AppConfigManager::setResourcePlistOverride("licencia", nullptr);
        MarketScreenTest::TearDown();
    }

    // Writes into the texts it is given. "licencias" and "alertas" are replaced whole, while
    // "comun" only gains two keys and keeps the rest. The auction cell's test also calls this by
    // hand.
    void addTexts(Json& texts) override
    {
        texts["licencias"] = {{"equipar", "Equip"}, {"restaurar_compras", "Restore"}};
        texts["alertas"] = {{"restaurar_compras", "Restore your licences?"},
                            {"compras_restauradas", "Restored"},
                            {"compras_no_restauradas", "Nothing restored"}};
        texts["comun"]["comprar"] = "Buy";
        texts["comun"]["descuento"] = "discount";
    }

    // The store prices the configuration's packs, as after a login.
    static void priceProducts()
    {
        // This only starts the pricing. The store answers after kDefaultProductsDelay, so a caller
        // has to advance the clock past that before it buys.
        StoreKitManager::sharedStoreKitManager().serverProductsReceived(
            AppConfigManager::sharedManager().iAPPproductInformation());
    }

    // The licences as the newspaper's action opens them, the list read and
    // the grid in place.
    std::shared_ptr<LicensesViewController> openLicences(const Json& franchises = usualLicences())
    {
        priceProducts();
        // Some tests open the screen several times, so the wait below looks for one request more
        // than there were, not for the first.
        const std::size_t asked = requests("licencias");
        // Queued before the screen opens, because opening it sends the request.
        server.server().enqueue("licencias", "dame_datos", Answer::json(listAnswer(franchises)));
        showTabBar();
        // The login's user record: the home draws its menu for the club once.
        UserManager::sharedManager().setIdTeam(UserManager::sharedManager().idTeam());
        advance(0.1);
        NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kLicenses);
        // Runs past the store's product delay, so the prices are in by the time an overlay is
        // opened.
        advance(StoreStandIn::kDefaultProductsDelay + 0.1);
        // Null if another screen is on the tab; it is handed on, and the caller's
        // ASSERT_TRUE(screen) ends the test there.
        auto screen = onFinances<LicensesViewController>();
        if (!screen)
            return nullptr;
        EXPECT_TRUE(runUntil([&] { return requests("licencias") > asked; }, 10.0));
        settle();
        // The grid rises into place after kTeamsDelay. The further 0.4 s lets it arrive, so that
        // taps meet the cells where they come to rest.
        advance(LicensesViewController::kTeamsDelay + 0.4);
        // Lays the grid out at once, so that cellAt() can find its cells.
        screen->collectionView()->layoutIfNeeded();
        return screen;
    }

    // Null when there is no cell at that place or it is of another class, so callers check it
    // before use.
    std::shared_ptr<LicenseViewCell> cellAt(LicensesViewController& screen, int index)
    {
        return std::dynamic_pointer_cast<LicenseViewCell>(
            screen.collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(index, 0)));
    }
    // A tap at the centre of club `index`'s cell, through the window; false
    // when something else takes it.
    bool tapClub(LicensesViewController& screen, int index)
    {
        auto cell = cellAt(screen, index);
        return cell && tap(*cell);
    }

    // Club 2's overlay on screen, its players asked for and arrived.
    std::shared_ptr<LicenseBuyOverlay> openOverlayOfClubTwo(LicensesViewController& screen, int players = 3)
    {
        // The players' answer is queued first because the tap asks for them. A failed wait does
        // not stop here, since the method returns a value; the caller's check for a null overlay
        // does.
        server.server().enqueue("subastas", "compra_directa", Answer::json(playersAnswer(players)));
        tapClub(screen, 1);
        EXPECT_TRUE(waitForRequests("subastas", 1));
        EXPECT_TRUE(runUntil([&] { return screen.licenseOverlay() != nullptr; }, 10.0));
        finishAnimations();
        return screen.licenseOverlay();
    }

    // The server's answers to a credited purchase of club 2: the payment
    // prepared, then the list with club 1 owned and club 2 worn, returned.
    Json enqueueCreditedPurchaseOfClubTwo()
    {
        server.server().enqueue("licencias", "preparar_pago", Answer::json({{"status", 0}}));
        // One licence is worn at a time, so club 1 goes back to owned as club 2 becomes equipped,
        // and club 3 stays as it was. The list is returned so that a test can serve the same state
        // when the screen is opened again.
        Json after = usualLicences();
        after[0]["estado"] = RealTeam::kLicenceOwned;
        after[1]["estado"] = RealTeam::kLicenceEquipped;
        server.server().enqueue("licencias", "equipar", Answer::json(listAnswer(after)));
        return after;
    }

    // Counts all the requests to a script whatever their "op", so the list, the prepared payment
    // and the equip all add to "licencias".
    std::size_t requests(const std::string& script) { return server.server().requestsFor(script).size(); }

    // The store settles the payment and the server's check is answered; the
    // cover the overlay waited under zooms out.
    void storeSettles()
    {
        // The clock goes first: the store's answer is due after this delay, and until it comes the
        // purchase stays in progress. The wait after it is for the server's check, and its result
        // is left to the caller to examine.
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
        runUntil([] { return !StoreKitManager::sharedStoreKitManager().isPurchaseInProgress(); }, 10.0);
        settle();
        finishAnimations();
    }

    TempDataDir data;
    std::vector<std::string> storeMessages;
};

TEST_F(LicensesViewControllerTest, TheGridShowsEachLicenceWithItsStateOnceItRoseIntoPlace)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    EXPECT_EQ(tabBar->selectedIndex(), LicensesViewController::kSelection);
    EXPECT_EQ(lastForm("licencias").at("op"), "dame_datos");
    EXPECT_FALSE(screen->showAd());
    EXPECT_EQ(screen->btnRestore()->currentTitle(), "Restore");
    EXPECT_EQ(screen->collectionView()->frame().y(), 80);
    EXPECT_EQ(screen->imgLeftLight()->frame().x(), 0);
    // The two lights must touch the screen's edges: the left one starts at 0 and the right one
    // ends at the view's width.
    EXPECT_EQ(screen->imgRightLight()->frame().maxX(), screen->view()->frame().width());
    ASSERT_EQ(screen->getNumberOfOfficialTeams(), 3);
    // Three licences sit at positions 0 to 2; one past the last gives null.
    EXPECT_EQ(screen->getCoorporativeTeamAtPosition(3), nullptr);

    // The equip button belongs to a licence that is owned but not worn, the mark to the one that
    // is worn. Club 2, still to be bought, shows neither.
    struct Case {
        int index;
        bool equipButton;
        bool equippedMark;
    };
    for (const Case c : {Case{0, false, true}, Case{1, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.index);
        auto cell = cellAt(*screen, c.index);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblTeam()->text(), "Club " + std::to_string(c.index + 1));
        EXPECT_EQ(!cell->btnEquip()->isHidden(), c.equipButton);
        EXPECT_EQ(!cell->imgEquiped()->isHidden(), c.equippedMark);
        if (c.equipButton) {
            EXPECT_EQ(cell->btnEquip()->currentTitle(), "Equip");
        }
    }
}

// The grid is drawn for the device: it starts under the taller header and
// its cells take their share of the screen's width, each badge, name and
// button whole within its cell (a phone's grid left small in the tablet's
// top corner, half under its header, is the fault this catches).
TEST_F(LicensesViewControllerTest, OnEveryDeviceTheGridIsDrawnForTheScreenUnderTheHeader)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        auto screen = openLicences();
        ASSERT_TRUE(screen);
        window->layoutIfNeeded();
        const auto& grid = screen->collectionView();
        // The grid and the header are compared in the window's coordinates, since a frame only has
        // meaning within its own parent view.
        const gfx::Rect gridOnScreen = grid->convertRectToView(grid->bounds(), window.get());
        const gfx::Rect headerOnScreen = fullHeader->convertRectToView(fullHeader->bounds(), window.get());
        EXPECT_GE(gridOnScreen.minY(), headerOnScreen.maxY()) << "the grid starts under the header";
        // A tolerance of one point leaves room for rounding when the grid is stretched to the
        // screen.
        EXPECT_NEAR(gridOnScreen.width(), each.screen.width(), 1);
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            auto cell = cellAt(*screen, index);
            ASSERT_TRUE(cell);
            // A cell has to take at least a fifth of the width: on a screen 320 wide that is 64.
            EXPECT_GE(cell->bounds().width(), 0.2 * each.screen.width()) << "a cell drawn for this screen";
            const std::shared_ptr<ui::View> parts[] = {cell->btnTeam(), cell->lblTeam(), cell->btnEquip(),
                                                       cell->imgEquiped()};
            for (const auto& part : parts)
                EXPECT_TRUE(liesWithin(*part, *cell)) << describe(part.get());
        }
    }
}

// Once its picture is there the club's kit rises to the device's place in
// the panel (twice as low on a tablet, whose panel is twice as tall), under
// the title, and stays inside the panel.
TEST_F(LicensesViewControllerTest, OnEveryDeviceTheKitRisesToTheDevicesPlace)
{
    AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl() + "none/");
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        // The club's kit is there at once (a tablet asks for its own picture).
        const auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.skin_2.png");
        ASSERT_TRUE(url);
        // The picture has to be stored under the very address the overlay asks for, and before the
        // overlay opens, so that it is found in memory and the kit can rise without a download.
        // The address is built after becomeDevice() because it depends on the device.
        VSMImageManager::sharedManager()->saveImageInMemoryCache(gfx::Image::blank(8, 8), *url);
        auto screen = openLicences();
        ASSERT_TRUE(screen);
        auto overlay = openOverlayOfClubTwo(*screen);
        ASSERT_TRUE(overlay);
        // The kit starts to rise only after kSkinDelay; its final place can be read once the
        // animation has ended.
        advance(LicenseBuyOverlay::kSkinDelay + 0.01);
        finishAnimations();
        const ui::View& kit = *overlay->imgTeamSkin();
        // The tablet's 124 is twice the phone's 62.
        EXPECT_DOUBLE_EQ(kit.frame().y(), each.idiom == device::UserInterfaceIdiom::Pad ? 124 : 62);
        EXPECT_TRUE(liesWithin(kit, *overlay->contentView()));
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(LicensesViewControllerTest, AListThatIsNotALicenceListGivesWhatItHolds)
{
    struct Case {
        const char* name;
        Json franchises;
        int count;
    };
    // A single licence outside an array counts as one. Text and null count as none, the same as an
    // empty list, and must not stop the screen.
    const Case cases[] = {
        {"empty", Json::array(), 0},
        {"one object", licence(4, 0, kAvailableProduct), 1},
        {"text", "none", 0},
        {"null", nullptr, 0},
    };
    showTabBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is filled by hand with each answer, so no request or tab is involved and only
        // the reading of the list is tested.
        auto screen = std::make_shared<LicensesViewController>();
        screen->fillControllerWithDictionary(listAnswer(c.franchises));
        EXPECT_EQ(screen->getNumberOfOfficialTeams(), c.count);
    }
}

TEST_F(LicensesViewControllerTest, AnOwnedLicenceIsEquippedAndTheUsersClubFollowsTheServer)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    // The server's answer moves the equipped mark from club 1 to club 3. The user's club must
    // follow this list and not the tap alone.
    Json after = usualLicences();
    after[0]["estado"] = RealTeam::kLicenceOwned;
    after[2]["estado"] = RealTeam::kLicenceEquipped;
    server.server().enqueue("licencias", "equipar", Answer::json(listAnswer(after)));
    tapClub(*screen, 2);
    // The second request in all: the list was the first.
    ASSERT_TRUE(waitForRequests("licencias", 2));
    EXPECT_EQ(lastForm("licencias").at("op"), "equipar");
    EXPECT_EQ(lastForm("licencias").at("id_franquicia"), "3");
    ASSERT_TRUE(runUntil([&] { return UserManager::sharedManager().idTeam() == 3; }, 10.0));
    settle();
    EXPECT_TRUE(screen->getCoorporativeTeamAtPosition(2)->isEquiped());
    EXPECT_FALSE(cellAt(*screen, 2)->imgEquiped()->isHidden());

    // The one in use: nothing.
    tapClub(*screen, 2);
    settle();
    // The count is still 2, the list and the equip, so a tap on the worn licence sent nothing.
    EXPECT_EQ(requests("licencias"), 2u);

    // A refusal leaves the user's club: one the status policy stops, and one
    // it hands to the screen (604), which must refuse it itself.
    std::size_t sent = 2;
    // A refused equip is still sent, so the count goes on from 2 to 3 and then 4, while the user's
    // club must stay at 3.
    for (const int status : {1, 604}) {
        SCOPED_TRACE(status);
        // Takes away what the previous refusal left on screen, so that the next tap can reach the
        // grid.
        closeMessages();
        server.server().enqueue("licencias", "equipar", Answer::json({{"status", status}, {"mensaje", "No"}}));
        // Club 1 has been owned since the answer above, so this tap asks to equip it.
        tapClub(*screen, 0);
        ASSERT_TRUE(waitForRequests("licencias", ++sent));
        settle();
        EXPECT_EQ(UserManager::sharedManager().idTeam(), 3);
    }
}

// A player's quick double tap on an owned licence's "Equipar", on every
// device: the second finger meets what the first tap put up, and the club is
// equipped with one request.
TEST_F(LicensesViewControllerTest, ADoubleTapOnEquipSendsOneRequestOnEveryDevice)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        // The spinner's cover, as the application shows it for every
        // request, made for this device's screen.
        base::SharedRegistry::reset<KLRequestHandler>();
        // The reset handler is a new object, so the request manager must be given it again for
        // both of its roles.
        VSMRequestManager::sharedManager().setErrorHandler(KLRequestHandler::sharedHandler());
        VSMRequestManager::sharedManager().setLoadingHandler(KLRequestHandler::sharedHandler());
        // The previous device's round left the user with club 3. Without going back to 1, the wait
        // for club 3 below would end at once and show nothing.
        UserManager::sharedManager().setIdTeam(1);
        auto screen = openLicences();
        ASSERT_TRUE(screen);
        auto cell = cellAt(*screen, 2);
        ASSERT_TRUE(cell);
        ASSERT_FALSE(cell->btnEquip()->isHidden());
        Json after = usualLicences();
        after[0]["estado"] = RealTeam::kLicenceOwned;
        after[2]["estado"] = RealTeam::kLicenceEquipped;
        server.server().enqueue("licencias", "equipar", Answer::json(listAnswer(after)));
        // Taken after the list was read, so the difference at the end counts the equip requests
        // alone.
        const std::size_t before = requests("licencias");

        // The button shows on the cell and leaves the touch to it.
        auto first = tapWhereItLies(*cell->btnEquip());
        ASSERT_TRUE(first && (first == cell || first->isDescendantOfView(cell.get())))
            << "the first tap reaches " << describe(first.get());
        // What this second tap meets is left open; the check is that it sends nothing.
        tapWhereItLies(*cell->btnEquip());
        ASSERT_TRUE(runUntil([] { return UserManager::sharedManager().idTeam() == 3; }, 10.0));
        // Settles again after the animations, so that a second request sent late would still be
        // counted.
        settle();
        finishAnimations();
        settle();
        EXPECT_EQ(requests("licencias") - before, 1u) << "a double tap on Equipar sent it twice";
        EXPECT_EQ(lastForm("licencias").at("op"), "equipar");
        // The spinner leaves once the answer is in, as a player waits.
        auto spinnerUp = [this] {
            for (const auto& view : window->subviews())
                if (std::dynamic_pointer_cast<LoadingOverlay>(view))
                    return true;
            return false;
        };
        // Moves the clock in steps of 0.1 s for at most 5 s. The spinner has to be gone before the
        // next device's round begins, since it would cover the grid there.
        for (double waited = 0; spinnerUp() && waited < 5.0; waited += 0.1)
            advance(0.1);
        ASSERT_FALSE(spinnerUp());
    }
}

TEST_F(LicensesViewControllerTest, AnAvailableLicencesPlayersAreAskedForOnce)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    // A single answer is queued for the two taps below, because the second must not ask again.
    server.server().enqueue("subastas", "compra_directa", Answer::json(playersAnswer(4)));
    tapClub(*screen, 1);
    tapClub(*screen, 1); // while they are on their way
    ASSERT_TRUE(waitForRequests("subastas", 1));
    EXPECT_EQ(lastForm("subastas").at("op"), "compra_directa");
    EXPECT_EQ(lastForm("subastas").at("id_franquicia"), "2");
    ASSERT_TRUE(runUntil([&] { return screen->licenseOverlay() != nullptr; }, 10.0));
    // Gives a second request time to reach the server before the count is taken.
    settle();
    EXPECT_EQ(requests("subastas"), 1u);
    auto overlay = screen->licenseOverlay();
    EXPECT_TRUE(overlay->isShowing());
    // The four players are checked in the club's own list and then in the overlay's grid, which is
    // filled from it.
    EXPECT_EQ(overlay->theTeam()->footballersList()->amountOfFootballers(), 4);
    finishAnimations();
    overlay->collectionView()->layoutIfNeeded();
    EXPECT_EQ(overlay->collectionView()->numberOfItemsInSection(0), 4);
    auto player = std::dynamic_pointer_cast<LicensePlayerCell>(
        overlay->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(0, 0)));
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->cardView());

    // The next tap opens the overlay at once.
    overlay->hide();
    finishAnimations();
    tapClub(*screen, 1);
    // The players stay with the club, so a new overlay is there straight after the tap, without a
    // wait. The old one is still held by this test, so its address cannot be reused and the
    // comparison is a true one.
    EXPECT_NE(screen->licenseOverlay(), overlay);
    EXPECT_TRUE(screen->licenseOverlay()->isShowing());
    settle();
    // Still the one request from the first opening.
    EXPECT_EQ(requests("subastas"), 1u);
}

TEST_F(LicensesViewControllerTest, AClubWithoutPlayersStillShowsItsOverlay)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    // With 0 players the server sends an empty object. The overlay must open all the same, with an
    // empty grid.
    auto overlay = openOverlayOfClubTwo(*screen, 0);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->collectionView()->numberOfItemsInSection(0), 0);
}

TEST_F(LicensesViewControllerTest, TheOverlayShowsTheLicenceItsPriceAndDiscount)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    auto overlay = openOverlayOfClubTwo(*screen);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->txtTeamName()->text(), "Club 2");
    EXPECT_EQ(overlay->txtTitle()->text(), "Licence of club 2");
    // The 20 comes from the licence's discount, and the word from the texts, put in capitals. The
    // space at the end is part of the label's text.
    EXPECT_EQ(overlay->lblDiscount()->text(), "20% DISCOUNT ");
    EXPECT_TRUE(overlay->imgPurchased()->isHidden());
    EXPECT_FALSE(overlay->btnPrize()->isHidden());
    // Looks for the figures only, so that the currency sign and its place are not fixed here.
    EXPECT_NE(overlay->btnPrize()->currentTitle().find("2,99"), std::string::npos);
    EXPECT_EQ(overlay->btnEquipBuy()->currentTitle(), "Buy");

    // The stars twinkle while it shows and stop with it.
    advance(2.0);
    // Adds up the stars' marks. Which star flashes is left to chance, so the test asks only that
    // at least one did within two seconds.
    int flashed = 0;
    for (int mark : overlay->arrayFlashes())
        flashed += mark;
    EXPECT_GT(flashed, 0);
    overlay->hide();
    finishAnimations();
    // Noted after the overlay has finished closing. If the twinkling went on, some star would have
    // another alpha two seconds later.
    std::vector<double> alphas;
    for (const auto& star : overlay->imgFlashes())
        alphas.push_back(star->alpha());
    advance(2.0);
    for (std::size_t i = 0; i < alphas.size(); ++i)
        EXPECT_EQ(overlay->imgFlashes()[i]->alpha(), alphas[i]);

    // An owned licence offers the equip button without a price.
    auto owned = LicenseBuyOverlay::returnOnLicense({});
    owned->setTheTeam(screen->getCoorporativeTeamAtPosition(2));
    owned->show();
    EXPECT_TRUE(owned->btnEquipBuy()->isSelected());
    EXPECT_EQ(owned->btnEquipBuy()->currentTitle(), "Equip");
    EXPECT_TRUE(owned->btnPrize()->isHidden());
    EXPECT_FALSE(owned->imgPurchased()->isHidden());
}

TEST_F(LicensesViewControllerTest, ThePreparedPaymentDecidesWhetherTheStoreIsAsked)
{
    struct Case {
        int status;
        const char* message; // the message shown, if any
        bool purchase;
    };
    // Status 0 goes to the store in silence, 99 shows the server's message and goes on all the
    // same, and 1 shows a message and stops before the store.
    const Case cases[] = {
        {0, nullptr, true},
        {99, "Last licence at this price", true},
        {1, "Wait for the store", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto screen = openLicences();
        ASSERT_TRUE(screen);
        auto overlay = openOverlayOfClubTwo(*screen);
        ASSERT_TRUE(overlay);
        closeMessages();
        Json prepared = {{"status", c.status}};
        // Only 99 carries its own text. For status 1 the server sends none, so the expected words
        // come from the app's texts.
        if (c.status == 99)
            prepared["mensaje"] = c.message;
        server.server().enqueue("licencias", "preparar_pago", Answer::json(prepared));
        // A cancelled purchase leaves the licence available, so no round changes what the next one
        // starts from.
        StoreStandIn::shared().setOutcome(StoreStandIn::Outcome::Cancel);
        const std::size_t before = requests("licencias");
        ASSERT_TRUE(tap(*overlay->btnEquipBuy()));
        ASSERT_TRUE(waitForRequests("licencias", before + 1));
        EXPECT_EQ(lastForm("licencias").at("op"), "preparar_pago");
        EXPECT_EQ(lastForm("licencias").at("id_franquicia"), "2");
        // There are two ways out: a refusal ends the buying, and an accepted payment raises the
        // waiting cover. Stopping at either avoids waiting out the full 10 seconds.
        ASSERT_TRUE(runUntil([&] { return !overlay->isBuying() || overlay->loadingOverlay(); }, 10.0));
        EXPECT_EQ(lastMessageText(), c.message ? c.message : "");
        EXPECT_EQ(StoreKitManager::sharedStoreKitManager().isPurchaseInProgress(), c.purchase);
        EXPECT_EQ(overlay->loadingOverlay() != nullptr, c.purchase);
        if (c.purchase) {
            EXPECT_EQ(StoreKitManager::sharedStoreKitManager().type(), LicenseBuyOverlay::kPurchaseType);
        }
        // Also called when nothing was bought; the wait for the purchase then has nothing to wait
        // for.
        storeSettles();
        EXPECT_FALSE(overlay->isBuying());
        EXPECT_TRUE(overlay->theTeam()->isAvailable());
        overlay->hide();
        finishAnimations();
        closeMessages();
    }
}

TEST_F(LicensesViewControllerTest, ACreditedPurchaseOwnsTheLicenceAndEquipsItWithoutASecondTap)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    auto overlay = openOverlayOfClubTwo(*screen);
    ASSERT_TRUE(overlay);
    // Queues both answers before the tap, since the equip request follows the purchase without
    // another step by the user.
    enqueueCreditedPurchaseOfClubTwo();

    ASSERT_TRUE(tap(*overlay->btnEquipBuy()));
    // A double tap makes one payment; later fingers meet the cover the first
    // tap raises.
    tapWhereItLies(*overlay->btnEquipBuy());
    ASSERT_TRUE(runUntil([&] { return overlay->loadingOverlay() != nullptr; }, 10.0));
    // The tap is made at the button's place and returns the view that took it. With the cover up,
    // that must not be the button.
    EXPECT_NE(tapWhereItLies(*overlay->btnEquipBuy()).get(), overlay->btnEquipBuy().get());
    EXPECT_TRUE(overlay->loadingOverlay()->isShowing());
    storeSettles();
    // The change to club 2 comes with the equip's answer, the last step of the chain, so the
    // requests can be counted after it.
    ASSERT_TRUE(runUntil([&] { return UserManager::sharedManager().idTeam() == 2; }, 10.0));
    settle();

    EXPECT_EQ(requests("verifying_receipt"), 1u);
    // One credit for two taps shows that the double tap paid once.
    ASSERT_EQ(server.server().purchases().credits().size(), 1u);
    EXPECT_EQ(server.server().purchases().credits()[0].productId, kAvailableProduct);
    EXPECT_EQ(requests("licencias"), 3u); // list, prepare, equip
    EXPECT_EQ(lastForm("licencias").at("op"), "equipar");
    EXPECT_EQ(lastForm("licencias").at("id_franquicia"), "2");
    EXPECT_TRUE(overlay->theTeam()->isEquipable());
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_TRUE(screen->getCoorporativeTeamAtPosition(1)->isEquiped());
    EXPECT_FALSE(cellAt(*screen, 1)->imgEquiped()->isHidden());
}

TEST_F(LicensesViewControllerTest, AfterABuyTheFinancesTabOpensItsMenuWithTheLicencesBehindItsEntry)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    auto overlay = openOverlayOfClubTwo(*screen);
    ASSERT_TRUE(overlay);
    // The returned list, with club 2 worn, is served again further down when the screen is
    // reopened.
    const Json after = enqueueCreditedPurchaseOfClubTwo();
    ASSERT_TRUE(tap(*overlay->btnEquipBuy()));
    ASSERT_TRUE(runUntil([&] { return overlay->loadingOverlay() != nullptr; }, 10.0));
    storeSettles();
    ASSERT_TRUE(runUntil([&] { return UserManager::sharedManager().idTeam() == 2; }, 10.0));
    settle();

    // The player goes home, then back to the finances tab: its menu, alone
    // on the tab, no back button to the licences it covers.
    ASSERT_TRUE(tap(*tabBar->fakeTabbar()->buttonForSelection(KLTabBarControllerCore::kHomeTab)));
    advance(1.0);
    ASSERT_TRUE(tap(*tabBar->fakeTabbar()->buttonForSelection(FinanceController::kSelection)));
    advance(1.0);
    auto menu = onFinances<FinanceController>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(tabBar->getNavigationForSelection(FinanceController::kSelection)->topViewController(), menu);
    // A stack of 1 means the tab went back to its menu and no licences screen is left underneath
    // or on top.
    EXPECT_EQ(stackSize(FinanceController::kSelection), 1u);

    // Its licences entry opens them over it, and a club's cell takes a tap.
    advance(SubMenuController::kMenuAnimationDuration + 0.1);
    ASSERT_FALSE(menu->menuButtons().empty());
    // Queued before the menu entry is tapped, because opening the licences asks for the list.
    server.server().enqueue("licencias", "dame_datos", Answer::json(listAnswer(after)));
    const std::size_t listed = requests("licencias");
    ASSERT_TRUE(tap(*menu->menuButtons()[0]));
    advance(1.0);
    screen = onFinances<LicensesViewController>();
    ASSERT_TRUE(screen);
    // Two now: the menu and the licences over it.
    EXPECT_EQ(stackSize(FinanceController::kSelection), 2u);
    ASSERT_TRUE(waitForRequests("licencias", listed + 1));
    settle();
    advance(LicensesViewController::kTeamsDelay + 0.4);
    // In the list just served club 1 is owned, so a tap on it asks to equip it; this answer has it
    // worn again.
    server.server().enqueue("licencias", "equipar", Answer::json(listAnswer(usualLicences())));
    EXPECT_TRUE(tapClub(*screen, 0));
    ASSERT_TRUE(waitForRequests("licencias", listed + 2));
    EXPECT_EQ(lastForm("licencias").at("op"), "equipar");
}

TEST_F(LicensesViewControllerTest, APurchaseThatDoesNotEndOkLeavesTheLicenceAvailable)
{
    // Three ways for a purchase to end without a licence. In the first the store approves the
    // payment and the server then refuses the receipt; in the other two the store itself does not
    // complete it.
    struct Case {
        const char* name;
        StoreStandIn::Outcome outcome;
        bool refusedReceipt;
    };
    for (const Case c : {Case{"refused receipt", StoreStandIn::Outcome::Approve, true},
                         Case{"cancelled", StoreStandIn::Outcome::Cancel, false},
                         Case{"deferred", StoreStandIn::Outcome::Defer, false}}) {
        SCOPED_TRACE(c.name);
        auto screen = openLicences();
        ASSERT_TRUE(screen);
        auto overlay = openOverlayOfClubTwo(*screen);
        ASSERT_TRUE(overlay);
        StoreStandIn::shared().setOutcome(c.outcome);
        if (c.refusedReceipt)
            server.server().enqueue("verifying_receipt", Answer::json({{"status", 1}, {"mensaje", "Bad receipt"}}));
        server.server().enqueue("licencias", "preparar_pago", Answer::json({{"status", 0}}));
        const std::size_t before = requests("licencias");
        ASSERT_TRUE(tap(*overlay->btnEquipBuy()));
        // The cover shows that the payment was prepared and the store has been asked, so the
        // chosen outcome is now on its way.
        ASSERT_TRUE(runUntil([&] { return overlay->loadingOverlay() != nullptr; }, 10.0));
        storeSettles();
        EXPECT_FALSE(overlay->loadingOverlay());
        EXPECT_TRUE(overlay->theTeam()->isAvailable());
        EXPECT_TRUE(overlay->isShowing());
        // The user keeps club 1, and no equip request is sent.
        EXPECT_EQ(UserManager::sharedManager().idTeam(), 1);
        settle();
        EXPECT_EQ(requests("licencias"), before + 1); // the prepared payment only
        overlay->hide();
        finishAnimations();
        closeMessages();
        // A deferred payment is still open in the store at this point. Cancelling it leaves
        // nothing that could be settled later.
        StoreStandIn::shared().resolveDeferred(StoreStandIn::Outcome::Cancel);
        settle();
    }
}

TEST_F(LicensesViewControllerTest, WithoutProductsTheStoreIsFedAgainAndNothingIsAsked)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    auto overlay = openOverlayOfClubTwo(*screen);
    ASSERT_TRUE(overlay);
    // A new manager knows no products, as if the store had not answered yet. The overlay is
    // already open, so the tap meets that state.
    base::SharedRegistry::reset<StoreKitManager>();
    // Counted after the reset, so the one fetch added below is the one the tap causes.
    const std::size_t fetches = StoreStandIn::shared().productsRequests().size();
    const std::size_t before = requests("licencias");
    ASSERT_TRUE(tap(*overlay->btnEquipBuy()));
    EXPECT_EQ(lastMessageText(), "Wait for the store");
    EXPECT_EQ(StoreStandIn::shared().productsRequests().size(), fetches + 1);
    settle();
    // Without products the server must not be asked to prepare a payment either.
    EXPECT_EQ(requests("licencias"), before);
    EXPECT_FALSE(overlay->isBuying());
}

TEST_F(LicensesViewControllerTest, RestoringAsksFirstAndTellsWhetherLicencesCameBack)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    // Nothing bought before: nothing restored.
    ASSERT_TRUE(tap(*screen->btnRestore()));
    auto asked = lastMessage();
    ASSERT_TRUE(asked);
    // The first message is the question. Nothing is restored until answer(asked, true) accepts it.
    EXPECT_EQ(asked->type(), LicensesViewController::kRestoreAskType);
    EXPECT_EQ(lastMessageText(), "Restore your licences?");
    ASSERT_TRUE(answer(asked, true));
    advance(1.0);
    settle();
    EXPECT_EQ(lastMessageText(), "Nothing restored");
    // The type marks this screen as the one that asked the store; the buying overlay uses
    // kPurchaseType of its own class.
    EXPECT_EQ(StoreKitManager::sharedStoreKitManager().type(), LicensesViewController::kPurchaseType);

    // A licence bought before comes back: the list is asked again.
    closeMessages();
    // Bought through the manager and not through an overlay: all that matters here is that the
    // store remembers the purchase.
    ASSERT_TRUE(StoreKitManager::sharedStoreKitManager().purchaseProductWithID(kOwnedProduct));
    storeSettles();
    ASSERT_FALSE(StoreKitManager::sharedStoreKitManager().isPurchaseInProgress());
    closeMessages();
    // The purchase leaves the licences off screen (the home tab is chosen):
    // the finances tab and its licences entry bring them back, and Restore
    // asks again.
    ASSERT_TRUE(tap(*tabBar->fakeTabbar()->buttonForSelection(FinanceController::kSelection)));
    advance(1.0);
    auto menu = onFinances<FinanceController>();
    ASSERT_TRUE(menu);
    advance(SubMenuController::kMenuAnimationDuration + 0.1);
    ASSERT_FALSE(menu->menuButtons().empty());
    ASSERT_TRUE(tap(*menu->menuButtons()[0]));
    advance(1.0);
    screen = onFinances<LicensesViewController>();
    ASSERT_TRUE(screen);
    server.server().enqueue("licencias", "dame_datos", Answer::json(listAnswer(usualLicences())));
    // Counted after the screen has been opened again. The request for a new list is waited for on
    // top of this number.
    const std::size_t beforeRestore = requests("licencias");
    ASSERT_TRUE(tap(*screen->btnRestore()));
    ASSERT_TRUE(answer(lastMessage(), true));
    advance(1.0);
    // The store gives the licence back first and the server then checks it; "Restored" is expected
    // only after that check.
    ASSERT_TRUE(runUntil([&] { return requests("verifying_restore_skins") == 1; }, 10.0));
    settle();
    EXPECT_EQ(lastMessageText(), "Restored");
    ASSERT_TRUE(waitForRequests("licencias", beforeRestore + 1));
    EXPECT_EQ(lastForm("licencias").at("op"), "dame_datos");
}

// A restore the server refuses: the store hands each licence bought before
// back first, and only the server's ruling ends the restore. Until it comes
// the screen waits under its cover and says nothing; refused, it says that
// nothing was restored and asks for no list again. The purchase state never
// reads as restored.
TEST_F(LicensesViewControllerTest, ARestoreTheServerRefusesSaysNothingCameBackOnlyOnceItHasRuled)
{
    StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    priceProducts();
    // The products must have arrived before the purchase, so the clock passes the store's delay
    // first.
    advance(StoreStandIn::kDefaultProductsDelay + 0.1);
    ASSERT_TRUE(store.purchaseProductWithID(kOwnedProduct));
    storeSettles();
    // The earlier purchase has to have succeeded, or the restore would have nothing to give back
    // and the server would not be asked.
    ASSERT_EQ(store.wpurchaseState(), PurchaseState::Succeeded);
    closeMessages();
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    std::vector<PurchaseState> states;
    // Watching begins after that purchase, so the list holds the restore's states alone. The
    // returned handle has to be kept, since letting go of it ends the watching.
    auto watching = store.observe(StoreKitManager::kPurchaseStateKey,
                                  [&](const std::string&) { states.push_back(store.wpurchaseState()); });
    server.server().enqueue("verifying_restore_skins", Answer::json({{"status", 1}, {"mensaje", "No"}}));
    const std::size_t lists = requests("licencias");
    // Taken once the screen has its list, so that what is held back is the answer to the restore.
    auto hold = server.server().holdAnswers();

    ASSERT_TRUE(tap(*screen->btnRestore()));
    ASSERT_TRUE(answer(lastMessage(), true));
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    // A held answer shows that the store has finished its part and the server has been asked. The
    // second that follows gives the screen time to speak too early, if it were going to.
    ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
    advance(1.0);
    EXPECT_TRUE(screen->loadingOverlay()) << "the screen stopped waiting before the server ruled";
    EXPECT_NE(lastMessageText(), "Restored");
    EXPECT_NE(lastMessageText(), "Nothing restored");
    // The store has handed the licence back by now, but that alone must not read as a success.
    EXPECT_EQ(std::count(states.begin(), states.end(), PurchaseState::Succeeded), 0);

    hold.release();
    settle();
    advance(1.0);
    EXPECT_FALSE(screen->loadingOverlay());
    EXPECT_EQ(lastMessageText(), "Nothing restored");
    // The list is asked for again only after a restore that succeeded.
    EXPECT_EQ(requests("licencias"), lists);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), PurchaseState::Failed);
    EXPECT_EQ(std::count(states.begin(), states.end(), PurchaseState::Succeeded), 0);
}

// A store that ends the restore at once, before its ask has returned (it
// finds nothing to restore): the screen still hears the end, takes its
// cover away and tells the user.
TEST_F(LicensesViewControllerTest, ARestoreThatEndsAtOnceIsHeard)
{
    auto screen = openLicences();
    ASSERT_TRUE(screen);
    StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    bool answered = false;
    // Ends the restore from inside the notice that it has begun, so the end comes before the ask
    // returns.
    auto atOnce = store.observe(StoreKitManager::kPurchaseStateKey, [&](const std::string&) {
        if (answered || !store.isPurchaseInProgress())
            return;
        // Set before the call below, because that call changes the state again and brings this
        // observer back in. The flag makes the second visit return at once.
        answered = true;
        store.paymentQueueRestoreCompletedTransactionsFinished(device::PaymentQueue::defaultQueue());
    });
    ASSERT_TRUE(tap(*screen->btnRestore()));
    ASSERT_TRUE(answer(lastMessage(), true));
    // True here means that the restore began and ended within the answer to the question, with no
    // time passing.
    ASSERT_TRUE(answered);

    EXPECT_EQ(store.wpurchaseState(), PurchaseState::Failed);
    EXPECT_FALSE(screen->loadingOverlay());
    EXPECT_EQ(lastMessageText(), "Nothing restored");
    // Stops the watching before the store's timed answer comes, so that only the screen hears it.
    atOnce.reset();
    // The store's own late answer changes nothing more.
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    EXPECT_FALSE(screen->loadingOverlay());
}

TEST_F(LicensesViewControllerTest, AnAuctionsCellOffersToUnlockAClubNotYetTheUsers)
{
    useRenderedPictures();
    // The texts are put together again by hand in order to add the auction's word to those of the
    // screen.
    Json texts = screenTexts();
    addTexts(texts);
    texts["subasta"] = {{"desbloquear", "Unlock"}};
    I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl() + "none/");
    // One cell is made without a screen and filled three times, so each fill also has to undo what
    // the one before it left.
    auto cell = Kolvane::makeViewWithNibName<LicenseViewCell>(LicenseViewCell::kNibName);
    struct Case {
        int state;
        bool unlock;
        const char* mark;
    };
    // An auction only asks whether the club is the user's: owned and equipped give the same
    // picture and no button, unlike in the licences grid.
    for (const Case c : {Case{RealTeam::kLicenceAvailable, true, LicenseViewCell::kLockedPicture},
                         Case{RealTeam::kLicenceOwned, false, LicenseViewCell::kPurchasedPicture},
                         Case{RealTeam::kLicenceEquipped, false, LicenseViewCell::kPurchasedPicture}}) {
        SCOPED_TRACE(c.state);
        auto team = std::make_shared<RealTeam>(licence(2, c.state, kAvailableProduct), 0);
        cell->fillDirectBuyWithTeam(team);
        EXPECT_EQ(cell->lblTeam()->text(), "Club 2");
        EXPECT_EQ(!cell->btnEquip()->isHidden(), c.unlock);
        // The title is set in every case, even where the button is hidden.
        EXPECT_EQ(cell->btnEquip()->currentTitle(), "Unlock");
        EXPECT_FALSE(cell->imgEquiped()->isHidden());
        ASSERT_TRUE(cell->imgEquiped()->image());
        EXPECT_EQ(cell->imgEquiped()->image(), gfx::Image::named(c.mark));
        EXPECT_EQ(cell->btnEquip()->currentBackgroundImage(), gfx::Image::named(LicenseViewCell::kUnlockButtonPicture));
    }

    // The user's club's unlock face replaces the built-in one when it
    // arrives; one asked for before the cell was filled again does not.
    const auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.list_button_unlock_1.png");
    ASSERT_TRUE(url);
    auto face = gfx::Image::blank(8, 8);
    auto manager = VSMImageManager::sharedManager();
    // This address differs from the one the cell asked for last, so the picture must be ignored.
    // It comes first because the button still has its built-in face, which makes a wrong change
    // visible.
    cell->imageManager(*manager, face, *url + "?old", std::string(LicenseViewCell::kUnlockUserInfo));
    EXPECT_NE(cell->btnEquip()->currentBackgroundImage(), face);
    // The user info says which picture this is. With the unlock one and the right address, the
    // face goes on the button.
    cell->imageManager(*manager, face, *url, std::string(LicenseViewCell::kUnlockUserInfo));
    EXPECT_EQ(cell->btnEquip()->currentBackgroundImage(), face);
    // Another user info is the badge.
    EXPECT_NE(cell->btnTeam()->currentImage(), face);
}

TEST_F(LicensesViewControllerTest, TheMultiClubMenuOpensTheLicences)
{
    priceProducts();
    showTabBar();
    tabBar->setSelectedIndex(FinanceController::kSelection);
    advance(1.0);
    auto menu = onFinances<FinanceController>();
    ASSERT_TRUE(menu);
    // Two entries, of which the first opens the licences.
    ASSERT_EQ(menu->menuButtons().size(), 2u);
    advance(SubMenuController::kMenuAnimationDuration + 0.1);
    // Sends the button's event directly, so this test does not depend on where the entry lies or
    // on what could cover it.
    std::dynamic_pointer_cast<MenuButton>(menu->menuButtons()[0])
        ->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(1.0);
    EXPECT_TRUE(onFinances<LicensesViewController>());
    EXPECT_TRUE(waitForRequests("licencias", 1));
}

TEST_F(LicensesViewControllerTest, PicturesOfTheLicencesAndAnOverlayForPeopleToLookAt)
{
    useRenderedPictures();
    Json licences = usualLicences();
    // A fourth club, not yet bought, is added to the usual three so that the picture shows more of
    // the grid.
    licences.push_back(licence(4, RealTeam::kLicenceAvailable, "com.kolvane.local.licencia4"));
    auto screen = openLicences(licences);
    ASSERT_TRUE(screen);
    waitForDownloadsHandled(); // the badges arrive
    advance(0.5);
    snapshot("licences.png");
    // Nine players, more than the other tests use, to fill the overlay's grid for the picture.
    auto overlay = openOverlayOfClubTwo(*screen, 9);
    ASSERT_TRUE(overlay);
    waitForDownloadsHandled();
    advance(1.0);
    // The cards are laid out before the picture is taken, so that they are all in it.
    overlay->collectionView()->layoutIfNeeded();
    snapshot("licence_overlay.png");
}

} // namespace
