#pragma once

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/UserManager.h"
#include "platform/services/AttributionTracker.h"
#include "platform/services/LocalAttributionTracker.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/RootViewController.h"
#include "screens/market/Auction.h"
#include "screens/market/AuctionBidOverlay.h"
#include "screens/market/AuctionCell.h"
#include "screens/market/AuctionViewController.h"
#include "screens/squad/TechnicalTokenAlignmentSectionView.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "tests/screens/market/MarketScreenTestSupport.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A number as the locale groups it.
inline std::string grouped(long long value) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(value); }

// One offer of the market as the server lists it: footballer `id` at
// `position` with the offer keys given.
inline Json offer(int id, int position, Json keys = Json::object())
{
    // The values follow from the footballer's id: offer(7, 3) is entry 1007 for footballer 7,
    // named "Player 7", with an attack of 507.
    Json entry = {{"id", 1000 + id},         {"id_jugador", id},  {"nombre", "Player " + std::to_string(id)},
                  {"posicion", position},    {"nivel", 3},        {"rango", 1},
                  {"ataque", 500 + id},      {"defensa", 400},    {"id_equipo_real", 0}};
    // The given keys go in last, so they replace defaults such as the level 3 as well as add new
    // ones.
    entry.update(keys);
    return entry;
}

// An offer with neither "limitado" nor "crack", which is what makes it a plain auction. Its
// current bid includes the id, so footballer 3 stands at 100003 and rows can be told apart.
inline Json plainAuction(int id, int position, int bidState, int secondsLeft = 600)
{
    return offer(id, position,
                 {{"estado_puja", bidState}, {"fin_subasta", secondsLeft}, {"precio_actual", 100000 + id},
                  {"precio_siguiente", 120000}, {"escudos", 50}});
}

inline Json listAnswer(const Json& offers, const Json& franchises = Json::array(), int status = 0)
{
    return {{"status", status}, {"datos", {{"subastas_actuales", offers}, {"franquicias", franchises}}}};
}

// The market's screens and overlays against the stand-in server, with the
// auction texts, a manager with shields, budget and bank, the bid fee and
// the attribution service recorded.
class AuctionScreenTest : public MarketScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the values below are the ones a test starts with. A test
        // that needs a poor manager lowers them before it opens the screen.
        MarketScreenTest::SetUp();
        UserManager& user = UserManager::sharedManager();
        user.setShields(500);
        user.setBudget(2'000'000);
        user.setBank(3'000'000);
        AppConfigManager::sharedManager().setBidCost(5);
        AppConfigManager::sharedManager().setMaxPlayersTeam(25);
        attribution = std::make_shared<services::LocalAttributionTracker>();
        // The installed service and the fixture's member are the same object, so a test can read
        // what the screens log.
        base::Installed<services::AttributionTracker>::replace(attribution);
    }

    void resetSharedState() override
    {
        MarketScreenTest::resetSharedState();
        // Takes the recorder out again, so the next test does not log into this one's.
        base::Installed<services::AttributionTracker>::replace(nullptr);
    }

    void addTexts(Json& texts) override
    {
        // The &PARAM1&, &PARAM2& and $$$ marks are filled in by the screens: "agregar_a" becomes a
        // question such as "Sign Player 7 for 780,000 cash?", with the number grouped by the
        // locale.
        texts["subasta"].update({{"subastas", "Auctions"},
                                 {"mis_pujas", "My bids"},
                                 {"compra_directa", "Direct buy"},
                                 {"cambiar_equipo", "Change team"},
                                 {"no_tienes_pujas", "No bids"},
                                 {"no_jugadores", "No players"},
                                 {"precio_original", "Regular"},
                                 {"oferta_especial", "Offer"},
                                 {"pujar_ahora", "Bid now"},
                                 {"ultima_oferta", "Last bid"},
                                 {"oferta_superada", "Outbid"},
                                 {"agregar_a", "Sign &PARAM1& for &PARAM2&?"},
                                 {"pujar_por", "Bid &PARAM1& for &PARAM2&?"},
                                 {"pujar_por_jugador", "Bid for $$$"},
                                 {"subasta_termina_en", "Ends in"},
                                 {"tu_oferta", "Your bid"},
                                 {"compra_ya_por", "Buy now for"},
                                 {"elige_metodo", "Pay from"},
                                 {"jugador", "Player"},
                                 {"ganado_puja", "You won"},
                                 {"vuelve_pujar", "Bid again"},
                                 {"jugador_vendido", "Sold"},
                                 {"comprado_por", "Bought by $$$"},
                                 {"coste", "Cost"},
                                 {"sobrepujar", "Outbid them"},
                                 {"ir_subasta", "Go to auctions"}});
        texts["comun"].update({{"escudos", "shields"},
                               {"cash", "cash"},
                               {"unidades", "units"},
                               {"presupuesto", "Budget"},
                               {"tienes", "You have"},
                               {"cerrar", "Close"},
                               {"enhorabuena", "Congratulations"}});
        texts["seccion"].update({{"btn_fichajes", "Signings"}, {"alineacion", "Line-up"}});
    }

    // The auctions as the home's signings button opens them, with `answer`
    // as the list.
    std::shared_ptr<AuctionViewController> openAuctions(const Json& answer)
    {
        // Queued before the tap, so the answer is ready when the screen asks for its list.
        server.server().enqueue("subastas", "dame_datos", standin::Answer::json(answer));
        showTabBar();
        const std::size_t before = requests("subastas");
        if (!tapHomeEntry("btn_fichajes"))
            return nullptr;
        // The push slides in; the list is asked for once it has appeared.
        advance(1.0);
        auto screen = KLViewController::isThisControllerAdded<AuctionViewController>();
        if (!screen)
            return nullptr;
        EXPECT_TRUE(waitForRequests("subastas", before + 1));
        // An empty list can't be told from one still on its way by the array's size, so for an
        // empty answer this wait ends at once and settle does the rest. The answer therefore has
        // to hold "datos" with "subastas_actuales".
        EXPECT_TRUE(runUntil([&] { return !screen->arraySignings().empty() || answer["datos"]["subastas_actuales"].empty(); }, 10.0));
        settle();
        screen->tableView()->layoutIfNeeded();
        return screen;
    }

    std::size_t requests(const std::string& script) { return server.server().requestsFor(script).size(); }

    static std::vector<std::string> listedNames(AuctionViewController& screen)
    {
        std::vector<std::string> names;
        ui::TableView& table = *screen.tableView();
        // Asks the screen for its rows and not the table for its cells, so rows outside the view
        // are included. A row without an auction is left out, and a footballer without a name
        // gives an empty text.
        const int rows = screen.tableViewNumberOfRowsInSection(table, 0);
        for (int row = 0; row < rows; ++row)
            if (auto auction = screen.getAuctionAtPosition(row))
                names.push_back(auction->myFootballer()->name().value_or(""));
        return names;
    }

    std::shared_ptr<AuctionCell> cellAt(AuctionViewController& screen, int row)
    {
        // The reload means that a cell fetched earlier may no longer be the one on show, so tests
        // fetch their cell anew. The result is null when the row has no cell or one of another
        // class.
        screen.tableView()->reloadData();
        screen.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<AuctionCell>(
            screen.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    // The row's cell scrolled into the list's view, where a finger reaches it.
    std::shared_ptr<AuctionCell> visibleCellAt(AuctionViewController& screen, int row)
    {
        // Called for its reload and layout only. The cell is fetched again after the scroll,
        // because scrolling can change which cell stands for the row.
        cellAt(screen, row);
        screen.tableView()->scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::None, false);
        screen.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<AuctionCell>(
            screen.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    // The overlays of class T on the window, oldest first.
    template <class T>
    std::vector<std::shared_ptr<T>> overlaysOf() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<T>(view))
                found.push_back(overlay);
        return found;
    }

    // Whether the user's own team sheet, asked for after `sheetsBefore`
    // sheet requests, came up on its players (the squad's list, not the
    // general section every other route opens on).
    bool ownSheetOpensOnItsPlayers(std::size_t sheetsBefore)
    {
        // Waits for one request more than the caller counted before its tap, so an earlier sheet
        // request is not taken for this one.
        if (!waitForRequests("ficha_equipo", sheetsBefore + 1))
            return false;
        settle();
        finishAnimations();
        auto sheets = overlaysOf<TechnicalTokenOverlay>();
        // Exactly one sheet has to be up; none or a second one fails the check.
        if (sheets.size() != 1)
            return false;
        const auto& sheet = sheets.front();
        // Compares the section the sheet reports and also the class of the view it holds, so the
        // two have to agree.
        return sheet->showedSection() == TechnicalTokenOverlay::kPlayersSection &&
               std::dynamic_pointer_cast<TechnicalTokenAlignmentSectionView>(sheet->viewSection()) != nullptr;
    }

    std::shared_ptr<services::LocalAttributionTracker> attribution;
};
