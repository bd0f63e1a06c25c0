#pragma once

#include "screens/market/ShopItemView.h"
#include "screens/market/ShopView.h"
#include "screens/market/ShopViewCell.h"
#include "screens/squad/records/ShopItem.h"
#include "tests/screens/market/MarketScreenTestSupport.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <memory>
#include <string>
#include <vector>

// The shop against the stand-in server: the market's harness with the
// shop's texts and catalogues built item by item.
class ShopTest : public MarketScreenTest {
protected:
    void addTexts(Json& texts) override
    {
        texts["comun"]["general"] = "General";
        texts["comun"]["equipamientos"] = "Equipment";
        texts["comun"]["todos"] = "All";
        texts["comun"]["porteros"] = "Keepers";
        texts["comun"]["defensas"] = "Defenders";
        texts["comun"]["medios"] = "Midfielders";
        texts["comun"]["delanteros"] = "Forwards";
        texts["comun"]["tienes"] = "You have";
        texts["comun"]["unidades"] = "units";
        texts["comun"]["comprar_mas"] = "Buy more";
        texts["comun"]["bloqueado_nivel"] = "From level $$$";
        texts["comun"]["escudos"] = "shields";
        texts["comun"]["cash"] = "cash";
        texts["comun"]["partidos"] = "matches";
        texts["comun"]["p_dia"] = "d";
        texts["comun"]["p_hora"] = "h";
        texts["comun"]["p_min"] = "m";
        texts["comun"]["p_seg"] = "s";
        texts["tienda"] = {{"aviso_general", "Buy &PARAM1& for &PARAM2& &PARAM3&?"},
                           {"aviso_equipamiento", "Equip &PARAM1& for &PARAM2& &PARAM3&?"}};
        texts["alineacion"] = {{"total_ataque", "Total attack"}, {"total_defensa", "Total defence"}};
    }

    static Json generalItem(int id, int buyType, int cost, int offer = -1)
    {
        return {{"id", id},
                {"nombre", "Item " + std::to_string(id)},
                {"imagen", "tienda_" + std::to_string(id) + ".png"},
                {"tipo", buyType},
                {"coste_original", cost},
                {"coste", offer < 0 ? cost : offer},
                {"min_nivel", 0},
                {"nuevo", 0},
                {"desc", "What item " + std::to_string(id) + " does"}};
    }
    static Json equipment(int id, int buyType, int cost, int position, int offer = -1)
    {
        Json item = generalItem(id, buyType, cost, offer);
        item.erase("desc");
        item.update({{"posicion", position}, {"ataque", 40}, {"defensa", 1250}, {"partidos_valido", 5}, {"contador", 2}});
        return item;
    }
    // A limited edition of an item of `kind`, with units or seconds left.
    static Json limited(Json item, int kind, int units, int seconds)
    {
        item.update({{"tipo_limited", kind}, {"stock", units}, {"fecha_limited", seconds}});
        return item;
    }

    // Limited: 101 general with units, 102 and 103 equipment counting down.
    // Equipment: 201 forward, 202 keeper, 203 defender, 204 all, 205
    // midfielder. General: 1 cash, 2 shields, 3 shields on offer.
    static Json catalogueAnswer()
    {
        Json limitedItems = Json::array({limited(generalItem(101, 1, 40), 1, 25, 0),
                                         limited(equipment(102, 1, 90, 0), 2, 0, 5 * 86400),
                                         limited(equipment(103, 2, 750000, 3), 2, 0, 3600)});
        Json equipmentItems = Json::array({equipment(201, 2, 150000, 4), equipment(202, 1, 25, 1),
                                           equipment(203, 2, 90000, 2), equipment(204, 1, 15, 0),
                                           equipment(205, 2, 120000, 3)});
        Json general = Json::array({generalItem(1, 2, 50000), generalItem(2, 1, 10), generalItem(3, 1, 20, 15)});
        return {{"status", 0}, {"datos", {{"limited", limitedItems}, {"equipamientos", equipmentItems}, {"general", general}}}};
    }

    static std::vector<int> ids(const ShopViewCore::Items& items)
    {
        std::vector<int> found;
        for (const auto& item : items)
            found.push_back(item->myId());
        return found;
    }

    // Waits until every request sent has been answered on the main thread,
    // then lets the shop's zoom finish and its table lay out.
    bool waitForAnswers(ShopView* shop = nullptr)
    {
        const bool answered = runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0);
        finishAnimations();
        if (shop && shop->tableView())
            shop->tableView()->layoutIfNeeded();
        return answered;
    }

    // The shop made and shown as its openers do, with `answer` as catalogue.
    std::shared_ptr<ShopView> openShop(const Json& answer)
    {
        server.server().enqueue("tienda", "dame_datos", standin::Answer::json(answer));
        const std::size_t before = server.server().requestsFor("tienda").size();
        auto shop = ShopView::make();
        shop->show();
        if (!waitForRequests("tienda", before + 1) || !waitForAnswers(shop.get()))
            return nullptr;
        return shop;
    }

    // The row's cell, scrolled into sight.
    static std::shared_ptr<ShopViewCell> cellAt(ShopView& shop, int section, int row)
    {
        shop.tableView()->scrollToRowAtIndexPath(ui::IndexPath::forRow(row, section), ui::TableViewScrollPosition::None,
                                                 false);
        shop.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<ShopViewCell>(
            shop.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, section)));
    }

    // A tap on the item's buy button: the offer price's when it shows.
    bool tapBuy(const ShopItemView& view)
    {
        const bool offer = view.btnBuyOffer() && !view.btnBuyOffer()->isHidden();
        return tap(offer ? *view.btnBuyOffer() : *view.btnBuy());
    }
};
