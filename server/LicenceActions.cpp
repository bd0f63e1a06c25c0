/*
 * Keeps the run's own copy of the licence list and applies purchases and choices to it. Product
 * ids given to own() are only stored; they reach the list when the next request runs keepList,
 * which both handlers call first. The handlers capture this, so the object must stay in place
 * while the table is in use.
 */
#include "server/LicenceActions.h"

#include "server/RecordReading.h"

namespace standin {

namespace {

constexpr int kOnSale = 0;
constexpr int kWorn = 1;
constexpr int kOwned = 2;

} // namespace

void LicenceActions::addTo(ActionTable& table)
{
    table.add("licencias", "dame_datos", [this](ActionContext& action) { list(action); });
    table.add("licencias", "equipar", [this](ActionContext& action) { equip(action); });
}

void LicenceActions::own(const std::set<std::string>& productIds)
{
    paidFor_.insert(productIds.begin(), productIds.end());
}

void LicenceActions::keepList(ActionContext& action)
{
    if (licences_.is_null()) {
        const Json answer = action.fixture("licencias", "dame_datos");
        const Json data = answer.is_object() ? answer.value("datos", Json::object()) : Json::object();
        licences_ = data.is_object() ? data.value("franquicias", Json::array()) : Json::array();
        // An unusable fixture leaves an empty array rather than null, so it is not fetched again.
        if (!licences_.is_array())
            licences_ = Json::array();
    }
    // Only licences on sale change, so repeating this on each request cannot turn the worn one
    // back into merely owned.
    for (auto& licence : licences_)
        if (intOf(licence, "estado") == kOnSale && paidFor_.count(licence.value("product_id", "")))
            licence["estado"] = kOwned;
}

void LicenceActions::answerList(ActionContext& action) const
{
    action.answer = Json{{"status", 0}, {"datos", {{"franquicias", licences_}}}};
}

void LicenceActions::list(ActionContext& action)
{
    keepList(action);
    answerList(action);
}

void LicenceActions::equip(ActionContext& action)
{
    keepList(action);
    const long long club = action.number("id_franquicia");
    Json* chosen = nullptr;
    for (auto& licence : licences_)
        if (intOf(licence, "id_franquicia") == club)
            chosen = &licence;
    if (!chosen) {
        action.refuse(1, "Esa licencia no existe.");
        return;
    }
    if (intOf(*chosen, "estado") == kOnSale) {
        action.refuse(1, "Aún no tienes esa licencia.");
        return;
    }
    // Demoting comes before marking the chosen one, so equipping the licence already worn still
    // ends with it worn.
    for (auto& licence : licences_)
        if (intOf(licence, "estado") == kWorn)
            licence["estado"] = kOwned;
    (*chosen)["estado"] = kWorn;
    action.player.setInt("id_equipo", club);
    answerList(action);
}

} // namespace standin
