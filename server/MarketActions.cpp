/*
 * Answers the bank, shop, auction and prize requests of a run by rewriting the fixture's answer to
 * match what the player has done so far. The shop catalogue and the auction list are copied from
 * their fixtures on first use and then edited in place, so later answers show sold stock, raised
 * bids and signings. Balances live in the player's record, not here. Handlers that take a payment
 * put their refusals first and change the catalogue, the auctions or the record only once the
 * spend has gone through.
 */
#include "server/MarketActions.h"

#include "server/LeagueRecord.h"
#include "server/RecordReading.h"

#include <algorithm>
#include <memory>
#include <set>

namespace standin {

namespace {

constexpr int kSquadFull = 606;

// A shop item as the team sheet lists it: what it is, not how it sells.
Json sheetItemOf(const Json& shopItem)
{
    Json item = shopItem;
    for (const char* key : {"coste", "coste_original", "min_nivel", "nuevo", "contador", "stock", "fecha_limited",
                            "tipo_limited", "bebidas", "desc"})
        item.erase(key);
    // In the catalogue "tipo" names the currency, as buyItem reads it, so that value must not
    // reach the sheet.
    item["tipo"] = 2;
    return item;
}

} // namespace

// The handlers capture this object by pointer, so it has to stay at the same address for as long
// as the table can call them.
void MarketActions::addTo(ActionTable& table)
{
    table.add("banco", "dame_datos", [this](ActionContext& action) { bankData(action); });
    table.add("banco", "ingresar", [this](ActionContext& action) { deposit(action); });
    table.add("banco", "retirar", [this](ActionContext& action) { withdraw(action); });
    table.add("tienda", "dame_datos", [this](ActionContext& action) { shopData(action); });
    table.add("tienda", "comprar", [this](ActionContext& action) { buyItem(action); });
    table.add("subastas", "dame_datos", [this](ActionContext& action) { auctionData(action); });
    table.add("subastas", "pujar", [this](ActionContext& action) { bid(action); });
    table.add("subastas", "comprar", [this](ActionContext& action) { buyNow(action); });
}

void MarketActions::bankData(ActionContext& action)
{
    // This assignment comes first because it makes "datos" an object when the answer has none;
    // erasing a key from a null value would throw.
    action.answer["datos"]["cantidad_guardada"] = action.player.intValue("banco");
    action.answer["datos"].erase("cash");
}

void MarketActions::deposit(ActionContext& action)
{
    const long long amount = action.number("cantidad");
    if (amount <= 0 || !action.player.spend("presupuesto", amount)) {
        action.refuse(kNoCash);
        return;
    }
    // Whole-number division drops the fraction in the player's favour: 1050 at 5 percent gives
    // 5250 / 100 = 52, so 998 reach the bank. The full 1050 has already left the budget.
    const long long commission = amount * action.configNumber("config_banco_porcentaje_comision", 0) / 100;
    action.player.add("banco", amount - commission);
    action.answer["status"] = 0;
    action.answer["datos"]["cantidad_guardada"] = action.player.intValue("banco");
    action.answer["datos"]["cash"] = action.player.intValue("presupuesto");
}

void MarketActions::withdraw(ActionContext& action)
{
    const long long amount = action.number("cantidad");
    if (amount <= 0 || !action.player.spend("banco", amount)) {
        action.refuse(1, "No tienes tanto dinero en el banco.");
        return;
    }
    action.player.add("presupuesto", amount);
    action.answer["status"] = 0;
    action.answer["datos"]["cantidad_guardada"] = action.player.intValue("banco");
    action.answer["datos"]["cash"] = action.player.intValue("presupuesto");
}

void MarketActions::keepCatalogue(ActionContext& action)
{
    // Null means not copied yet; a second load would bring back sold stock and forget the units
    // owned.
    if (!catalogue_.is_null())
        return;
    const Json answer = action.fixture("tienda", "dame_datos");
    // catalogue_ stays null here, so the next request tries again, and the callers leave the
    // answer as it is while that lasts.
    if (!answer.contains("datos"))
        return;
    catalogue_ = Json::object();
    for (const char* list : {"limited", "equipamientos", "general"})
        catalogue_[list] = answer["datos"].value(list, Json::array());
}

void MarketActions::shopData(ActionContext& action)
{
    keepCatalogue(action);
    if (catalogue_.is_null())
        return;
    for (const auto& [list, items] : catalogue_.items())
        action.answer["datos"][list] = items;
}

void MarketActions::buyItem(ActionContext& action)
{
    keepCatalogue(action);
    if (catalogue_.is_null())
        return;
    const long long id = action.number("id");
    // Points into catalogue_ and not at a copy, so the later changes to stock and units owned last
    // for the run.
    Json* item = nullptr;
    bool limited = false;
    for (auto& [list, items] : catalogue_.items())
        for (auto& entry : items)
            if (!item && intOf(entry, "id") == id) {
                item = &entry;
                limited = list == "limited";
            }
    if (!item) {
        action.refuse(1, "Ese artículo ya no está a la venta.");
        return;
    }
    if (action.player.intValue("nivel") < intOf(*item, "min_nivel")) {
        action.refuse(1, "Aún no tienes nivel para este artículo.");
        return;
    }
    // Stock alone does not decide: a limited item with a positive "fecha_limited" still sells at
    // stock 0. Items outside the limited list skip this test.
    if (limited && item->contains("stock") && intOf(*item, "stock") <= 0 && intOf(*item, "fecha_limited") <= 0) {
        action.refuse(1, "Se han agotado las unidades.");
        return;
    }
    const long long currency = intOf(*item, "tipo");
    if (currency != kCurrencyShields && currency != kCurrencyCash) {
        action.refuse(1, "Este artículo se compra en la tienda de escudos.");
        return;
    }
    // The last check is also the one that takes the money, so any new refusal belongs above it.
    if (!action.player.spend(balanceOf(currency), intOf(*item, "coste"))) {
        action.refuse(refusalFor(currency));
        return;
    }
    // Read before the counters and the equipment change, because the message reports the values
    // from before the purchase.
    const long long attackBefore = action.player.intValue("ataque");
    const long long defenseBefore = action.player.intValue("defensa");
    const long long ownedBefore = item->contains("bebidas") ? action.player.intValue("manten_ef") : intOf(*item, "contador");
    if (limited && intOf(*item, "stock") > 0)
        (*item)["stock"] = intOf(*item, "stock") - 1;
    // "tipo_limited" 2 makes an item equipment even without a "contador", and the purchase then
    // creates that field. Units grow by "partidos_valido", at least 1: 3 owned and 5 for each
    // purchase make 8.
    const bool equipment = item->contains("contador") || intOf(*item, "tipo_limited") == 2;
    if (item->contains("bebidas"))
        action.player.add("manten_ef", intOf(*item, "bebidas"));
    else if (equipment)
        (*item)["contador"] = intOf(*item, "contador") + std::max<long long>(1, intOf(*item, "partidos_valido"));
    if (equipment)
        action.player.addEquipment(sheetItemOf(*item));
    const long long ownedAfter = item->contains("bebidas") ? action.player.intValue("manten_ef") : intOf(*item, "contador");
    // Built after the changes, so the client gets stock and units as they now stand. It replaces
    // the whole answer, so "mensaje" has to be added afterwards.
    action.answer = Json{{"status", 0}, {"datos", catalogue_}};
    // "nuevo" is 1 only for equipment with no units before: going from 0 to 5 gives 1, from 3 to 8
    // gives 0.
    action.answer["datos"]["mensaje"] = {
        {"titulo", "¡Enhorabuena!"},
        {"imagen", item->value("imagen", "")},
        {"nombre", item->value("nombre", "")},
        {"descripcion", equipment ? "Tu plantilla ya lleva el nuevo equipamiento." : "Ya tienes tu compra."},
        {"nuevo", equipment && ownedBefore == 0 ? 1 : 0},
        {"antes_ataque", attackBefore},
        {"antes_defensa", defenseBefore},
        {"antes", ownedBefore},
        {"despues", ownedAfter}};
}

void MarketActions::keepAuctions(ActionContext& action)
{
    if (!auctions_.is_null())
        return;
    const Json answer = action.fixture("subastas", "dame_datos");
    if (!answer.contains("datos") || !answer["datos"].contains("subastas_actuales"))
        return;
    auctions_ = answer["datos"]["subastas_actuales"];
}

// The id is compared as text, so an empty field or leading zeros find nothing. A null auctions_
// loops zero times and also gives null, so bid and buyNow need no test for it. The pointer is good
// only until an auction is erased.
Json* MarketActions::auctionOf(const std::string& realPlayerId)
{
    for (auto& auction : auctions_)
        if (std::to_string(intOf(auction, "id_jugador")) == realPlayerId)
            return &auction;
    return nullptr;
}

void MarketActions::auctionData(ActionContext& action)
{
    keepAuctions(action);
    if (auctions_.is_null())
        return;
    const std::string only = action.field("id_jugador");
    Json shown = Json::array();
    for (const auto& auction : auctions_)
        if (only.empty() || std::to_string(intOf(auction, "id_jugador")) == only)
            shown.push_back(auction);
    action.answer["datos"]["subastas_actuales"] = shown;
}

void MarketActions::bid(ActionContext& action)
{
    keepAuctions(action);
    Json* auction = auctionOf(action.field("id_jugador"));
    if (!auction) {
        action.refuse(1, "Esa subasta ya ha terminado.");
        return;
    }
    const long long amount = action.number("cantidad");
    if (amount < intOf(*auction, "precio_siguiente")) {
        action.refuse(1, "La puja ha subido: vuelve a intentarlo.");
        return;
    }
    // Every bid costs its fee in shields besides the amount bid.
    const long long fee = action.configNumber("config_coste_puja_subastas", 1);
    // Compared here but spent only after the bid's amount, so a bidder short of money loses no
    // fee.
    if (action.player.intValue("escudos") < fee) {
        action.refuse(kNoShields);
        return;
    }
    const char* from = action.field("banco") == "1" ? "banco" : "presupuesto";
    // The whole amount has to be there: our earlier held bid is given back after this spend, so it
    // can't help to pay for the new one.
    if (!action.player.spend(from, amount)) {
        action.refuse(kNoCash);
        return;
    }
    action.player.spend("escudos", fee);
    // The bid is held until the auction ends; an earlier bid of ours comes back.
    if (intOf(*auction, "estado_puja") == 1)
        action.player.add("presupuesto", intOf(*auction, "precio_actual"));
    (*auction)["estado_puja"] = 1;
    (*auction)["precio_actual"] = amount;
    (*auction)["precio_siguiente"] = amount + std::max<long long>(1000, amount / 10 / 1000 * 1000);
    // The next bid must add a tenth, rounded down to whole thousands but no less than 1000: a bid
    // of 25400 gives 2540, then 2000, so 27400 is next, while 9000 leads to 10000.
    action.answer = Json{{"status", 0}, {"mensaje", "Tu puja es la más alta."}, {"datos", {{"subastas_actuales", auctions_}}}};
}

void MarketActions::buyNow(ActionContext& action)
{
    keepAuctions(action);
    Json* auction = auctionOf(action.field("id_jugador"));
    if (!auction) {
        action.refuse(1, "Ese jugador ya no está a la venta.");
        return;
    }
    if (static_cast<long long>(action.player.squad().size()) >= action.configNumber("config_max_jugadores_plantilla", 25)) {
        action.refuse(kSquadFull, "Tu plantilla está completa: vende un jugador antes de fichar.");
        return;
    }
    if (intOf(*auction, "limitado") != 0 && auction->contains("unidades") && intOf(*auction, "unidades") <= 0) {
        action.refuse(1, "Se han agotado las unidades.");
        return;
    }
    // A featured footballer may be paid for with cash: from the budget, by
    // his cash price; the shields are left as they were.
    const bool forCash = action.field("cash") == "1";
    if (forCash && !auction->contains("precio")) {
        action.refuse(1, "Este jugador no se vende por dinero.");
        return;
    }
    if (forCash ? !action.player.spend("presupuesto", intOf(*auction, "precio"))
                : !action.player.spend("escudos", intOf(*auction, "escudos"))) {
        action.refuse(forCash ? kNoCash : kNoShields);
        return;
    }
    // Buying him outright ends our own bid on him, so the amount held for it returns to the
    // budget.
    if (intOf(*auction, "estado_puja") == 1)
        action.player.add("presupuesto", intOf(*auction, "precio_actual"));
    // Copied before the list changes, then stripped of its sale fields so that the squad gets no
    // prices or auction state.
    Json signing = *auction;
    for (const char* key : {"fin_subasta", "estado_puja", "precio_actual", "precio_siguiente", "escudos", "limitado",
                            "crack", "precio", "unidades", "fecha_limited", "escudos_sin"})
        signing.erase(key);
    action.player.sign(std::move(signing));
    // Three units become two and the auction stays listed; on the last unit, or without a limit,
    // the footballer leaves the list.
    if (intOf(*auction, "limitado") != 0 && intOf(*auction, "unidades") > 1) {
        (*auction)["unidades"] = intOf(*auction, "unidades") - 1;
    } else {
        // The id is copied out because erasing shifts the array's elements; the auction pointer
        // must not be used after that.
        const long long id = intOf(*auction, "id_jugador");
        auto& list = auctions_;
        list.erase(std::remove_if(list.begin(), list.end(), [id](const Json& a) { return intOf(a, "id_jugador") == id; }),
                   list.end());
    }
    action.answer = Json{{"status", 0}, {"mensaje", "¡Fichaje completado!"}, {"datos", {{"subastas_actuales", auctions_}}}};
}

namespace {

// A place for the next league in the division asked, at the price the league
// lists: the player will play in that division, none is on sale any more, and
// the league stamp moves on for the client to redraw the season.
void buyVacancy(ActionContext& action)
{
    // The client names the price, and it has to equal the listed "coste" further down before
    // anything is spent.
    const long long price = action.number("escudos");
    if (action.player.intValue("escudos") < price) {
        action.refuse(kNoShields);
        return;
    }
    // This is a copy of the record and data refers into it, so the edits reach the player only
    // through setRecord.
    Json league = action.player.record("ligas");
    Json& data = league["datos"];
    const Json onSale = data.is_object() ? data.value("vacantes", Json::array()) : Json::array();
    const long long division = action.number("division");
    const long long own = league.is_object() ? intOf(league.value("usuario_ligas", Json::object()), "division") : 0;
    const auto vacancy = std::find_if(onSale.begin(), onSale.end(), [division](const Json& place) {
        return intOf(place, "division") == division && intOf(place, "cantidad") > 0;
    });
    if (!onSale.is_array() || vacancy == onSale.end() || !vacancyFits(division, own)) {
        action.refuse(1, "Ya no quedan plazas en esa división.");
        return;
    }
    if (intOf(*vacancy, "coste") != price) {
        action.refuse(1, "El precio de la plaza ha cambiado.");
        return;
    }
    action.player.spend("escudos", price);
    data["vacantes"] = Json::array();
    if (league.contains("usuario_ligas") && league["usuario_ligas"].is_object())
        league["usuario_ligas"]["division"] = division;
    action.player.setRecord("ligas", league);
    action.player.setInt("ligas_last_update", action.player.intValue("ligas_last_update") + 1);
    action.player.keepFromNowOn("ligas");
    action.player.keepFromNowOn("ligas_last_update");
    action.answer = Json{{"status", 0}, {"datos", data}};
}

// Promotion codes: the fixtures hold the valid ones ("validar/codigo=<code>",
// with the prize); any other is refused. A code validated is collected with
// the same code, once a run.
class PromotionCodes {
public:
    // Remembers the prize without paying it. One code is pending at a time: validating a second
    // replaces the first, which then has to be validated again.
    void validate(ActionContext& action)
    {
        const std::string code = action.field("codigo");
        const Json data = action.answer.value("datos", Json::object());
        const Json prize = data.is_object() ? data.value("premio", Json()) : Json();
        if (intOf(action.answer, "status") != 0)
            return; // the fixtures' own refusal
        if (code.empty() || !prize.is_object()) {
            action.refuse(1, "Ese código no es válido.");
            return;
        }
        if (used_.count(code)) {
            action.refuse(1, "Ya has canjeado este código.");
            return;
        }
        validated_ = code;
        prize_ = prize;
    }

    // Pays the prize that validate remembered, not one named in this request's answer. Only the
    // pending code is accepted, so collecting without validating is refused.
    void collect(ActionContext& action)
    {
        if (intOf(action.answer, "status") != 0)
            return;
        const std::string code = action.field("codigo");
        if (code.empty() || code != validated_ || used_.count(code)) {
            action.refuse(1, "Valida antes tu código.");
            return;
        }
        action.player.givePrize(prize_);
        // used_ stops the code from being validated again, and clearing validated_ stops a second
        // collect.
        used_.insert(code);
        validated_.clear();
        prize_ = Json();
    }

private:
    std::string validated_; // the code validated and not yet collected
    Json prize_;
    std::set<std::string> used_;
};

} // namespace

void addPrizeActions(ActionTable& table)
{
    table.add("recoger_promocion", "", [](ActionContext& action) {
        if (intOf(action.answer, "status") == 0)
            action.player.givePrize(action.answer.value("premio", Json::object()));
    });
    // Both handlers have to share one object, or collect would never see the code that validate
    // stored. The shared pointer keeps it alive as long as either handler exists.
    auto codes = std::make_shared<PromotionCodes>();
    table.add("codigo_promocional", "validar", [codes](ActionContext& action) { codes->validate(action); });
    table.add("codigo_promocional", "recoger", [codes](ActionContext& action) { codes->collect(action); });
    table.add("liga", "compra_vacante", buyVacancy);
}

} // namespace standin
