/*
 * Plays matches from the fixtures as the player's own and keeps the challenge history. A challenge
 * goes through playMatch, which charges energy, finds the match in the answer, pays its reward and
 * puts in the chosen rival and the player's club; a history entry is then written from that same
 * match. The history is copied from its fixture when first needed and edited in memory, so showing
 * it, adding to it or deleting one entry loads it first.
 */
#include "server/MatchActions.h"

#include "server/RecordReading.h"
#include "server/TeamSheetActions.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace standin {

namespace {

// A squad's starters in line-up order.
std::vector<Json> startersOf(const Json& squad)
{
    std::vector<Json> starters;
    if (!squad.is_object())
        return starters;
    for (const auto& [id, footballer] : squad.items())
        if (intOf(footballer, "convocado") == 1)
            starters.push_back(footballer);
    // fieldStarters relies on this order: it writes the line-up by it and takes scorers from the
    // end.
    std::sort(starters.begin(), starters.end(), [](const Json& a, const Json& b) {
        return intOf(a, "id_pos_campo") < intOf(b, "id_pos_campo");
    });
    return starters;
}

// A side of a match plays with these starters: they are its line-up, and its
// goals go to them, its forwards (the last starters) first.
void fieldStarters(Json& match, const char* sideKey, const std::vector<Json>& starters)
{
    // Without starters the fixture's own line-up stays; this also keeps the remainder below from
    // dividing by zero.
    if (starters.empty())
        return;
    Json& side = match[sideKey];
    Json squad = Json::object();
    std::string titulars;
    for (const auto& footballer : starters) {
        const std::string id = textOf(footballer["id"]);
        squad[id] = footballer;
        // Builds text such as "11:1,25:2": each footballer's id and his place, with a comma before
        // all but the first.
        titulars += (titulars.empty() ? "" : ",") + id + ":" + std::to_string(intOf(footballer, "id_pos_campo"));
    }
    side["plantilla"] = squad;
    side["titulares"] = titulars;
    if (!match.contains("goles") || !match["goles"].is_array())
        return;
    std::size_t scored = 0; // from the last starter (a forward) backwards
    for (auto& goal : match["goles"]) {
        if (textOf(goal.value("equipo", Json())) != sideKey)
            continue;
        // The remainder is taken before the subtraction: with 11 starters the first goal goes to
        // index 10, the second to 9, and the twelfth starts over at 10.
        const Json& scorer = starters[starters.size() - 1 - scored++ % starters.size()];
        goal["id_futbolista"] = std::atoll(textOf(scorer["id"]).c_str());
    }
}

// The side the player plays in a fixture's match becomes his club as the run
// stands: its name, strength, starters and equipment.
void playAsThePlayer(Json& match, ActionContext& action)
{
    const Json user = action.player.whole();
    // The side is found by the player's id, so he may be at home or away; a match without him
    // stays as the fixture has it.
    const char* own = intOf(match["local"], "id") == intOf(user, "id") ? "local"
                      : intOf(match["visitante"], "id") == intOf(user, "id") ? "visitante" : nullptr;
    if (!own)
        return;
    Json& side = match[own];
    // The club's name is "nombre_equipo" in the record but "nombre" on a side. A field the record
    // lacks is written as null.
    for (const char* key : {"nombre_equipo", "id_equipo", "nivel", "presupuesto", "ataque", "defensa"})
        side[std::string(key) == "nombre_equipo" ? "nombre" : key] = user.value(key, Json());
    side["equipamientos"] = ownEquipment(action);
    fieldStarters(match, own, startersOf(user.value("plantilla", Json::object())));
}

// A challenge plays the rival the manager picked (from the rival list or his
// team sheet) as the answers showed him, with the squad his sheet shows.
void playTheChosenRival(Json& match, ActionContext& action)
{
    const long long rivalId = action.number("rival");
    long long club = action.number("equipo_rival");
    Json rival;
    const Json rivals = action.fixture("retos", "lista_rivales");
    const Json data = rivals.is_object() ? rivals.value("datos", Json::object()) : Json::object();
    for (const auto& listed : data.is_object() ? data.value("rivales", Json::array()) : Json::array())
        if (intOf(listed, "id") == rivalId)
            rival = listed;
    // A rival in the list brings his own club id; one who is not there is looked up among the
    // sides seen, with the club the request names.
    if (rival.is_object())
        club = intOf(rival, "id_equipo");
    else
        rival = action.seen.side(rivalId, club);
    if (!rival.is_object())
        return; // no one the player saw: the fixture's rival
    Json& side = match["visitante"];
    side["id"] = rivalId;
    side["id_equipo"] = club;
    // Fields the rival was not shown with keep the fixture's values.
    for (const char* key : {"nombre", "nivel", "presupuesto", "ataque", "defensa"})
        if (rival.contains(key))
            side[key] = rival[key];
    const Json sheet = anotherManagersSheet(action, rivalId, club);
    if (sheet.is_object())
        fieldStarters(match, "visitante", startersOf(sheet.value("plantilla", Json::object())));
}

// History kinds of a challenge the player sent: won, lost, drawn.
constexpr int kSentAndWon = 1;
constexpr int kSentAndLost = 2;
constexpr int kSentAndDrawn = 3;

// The clock's time as the history's entries show it ("12/12 18:40", UTC).
std::string historyDate(long long seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    // The text takes 11 characters and a closing zero, so 16 are enough.
    char text[16];
    std::strftime(text, sizeof text, "%d/%m %H:%M", &parts);
    return text;
}

} // namespace

void ChallengeActions::addTo(ActionTable& table)
{
    table.add("retos", "lanzar_reto", [this](ActionContext& action) { challenge(action); });
    table.add("retos", "lanzar_revancha", [this](ActionContext& action) { challenge(action); });
    table.add("retos", "historico", [this](ActionContext& action) {
        keepHistory(action);
        answerHistory(action);
    });
    table.add("retos", "borrar_mensaje", [this](ActionContext& action) {
        // Loaded before deleting, so an entry can go even when the history was not asked for
        // earlier. An unknown id deletes nothing.
        keepHistory(action);
        const std::string id = action.field("id_mensaje");
        if (history_.is_array())
            history_.erase(std::remove_if(history_.begin(), history_.end(),
                                          [&id](const Json& entry) { return textOf(entry.value("id", Json())) == id; }),
                           history_.end());
        answerHistory(action);
    });
    table.add("retos", "borrar_historico", [this](ActionContext& action) {
        if (intOf(action.answer, "status") != 0)
            return;
        // An empty array, not null: keepHistory takes null as not loaded and would bring the
        // fixture's entries back.
        history_ = Json::array();
    });
}

void ChallengeActions::challenge(ActionContext& action)
{
    if (!playMatch(action, "config_reto_coste_energia", 5))
        return;
    // playMatch also succeeds when the answer holds no match; the energy is spent then, but no
    // entry is written.
    Json* match = action.answer.contains("datos") ? matchIn(action.answer["datos"]) : nullptr;
    if (!match)
        return;
    // Has to run before entryFor, because loading raises nextId_ to the highest id in the fixture.
    keepHistory(action);
    if (history_.is_array())
        history_.insert(history_.begin(), entryFor(*match, action.player));
}

void ChallengeActions::keepHistory(ActionContext& action)
{
    if (!history_.is_null())
        return;
    const Json list = action.fixture("retos", "historico");
    const Json data = list.is_object() ? list.value("datos", Json::object()) : Json::object();
    history_ = data.is_object() ? data.value("historico", Json::array()) : Json::array();
    if (!history_.is_array())
        history_ = Json::array();
    // With ids 3 and 7 listed, nextId_ becomes 7 and the next entry gets 8.
    for (const auto& entry : history_)
        nextId_ = std::max(nextId_, intOf(entry, "id"));
}

Json ChallengeActions::entryFor(const Json& match, const PlayerRecord& player)
{
    // The score is told from the player's side: as visitor in a match ending 1-2 he scored 2, so
    // the entry says won, 2-1.
    const bool home = intOf(match["local"], "id") == player.intValue("id");
    const Json& own = match[home ? "local" : "visitante"];
    const Json& rival = match[home ? "visitante" : "local"];
    const long long scored = intOf(own, "goles");
    const long long conceded = intOf(rival, "goles");
    const std::string name = rival.value("nombre", "");
    const std::string score = std::to_string(scored) + "-" + std::to_string(conceded);
    const int kind = scored > conceded ? kSentAndWon : scored < conceded ? kSentAndLost : kSentAndDrawn;
    const std::string text = kind == kSentAndWon    ? "Has ganado a <b>" + name + "</b> " + score
                             : kind == kSentAndLost ? "Has perdido contra <b>" + name + "</b> " + score
                                                    : "Empate contra <b>" + name + "</b> " + score;
    const Json& reward = match["recompensa"]; // matchIn() found it
    return {{"id", ++nextId_},
            {"tipo_mensaje", kind},
            {"fecha", historyDate(player.now())},
            {"desc", text},
            {"enlace", std::to_string(intOf(rival, "id")) + "," + std::to_string(intOf(rival, "id_equipo"))},
            {"parametros",
             {name, score, std::to_string(intOf(reward, "presupuesto")), std::to_string(intOf(reward, "experiencia"))}}};
}

void ChallengeActions::answerHistory(ActionContext& action) const
{
    if (intOf(action.answer, "status") != 0)
        return;
    action.answer["datos"]["historico"] = history_;
}

// Searches depth first: an object is tested before the values inside it, and the first with all
// three keys wins. The pointer leads into the given value, so edits through it change the answer
// itself.
Json* matchIn(Json& value)
{
    if (value.is_object()) {
        if (value.contains("local") && value.contains("visitante") && value.contains("recompensa"))
            return &value;
        for (auto& [key, inner] : value.items())
            if (Json* match = matchIn(inner))
                return match;
    } else if (value.is_array()) {
        for (auto& inner : value)
            if (Json* match = matchIn(inner))
                return match;
    }
    return nullptr;
}

bool playMatch(ActionContext& action, const char* costKey, long long defaultCost)
{
    // A fixture's refusal costs no energy and pays nothing.
    if (intOf(action.answer, "status") != 0)
        return false;
    if (!action.player.spendEnergy(static_cast<int>(action.configNumber(costKey, defaultCost)))) {
        action.refuse(kNoEnergy);
        return false;
    }
    if (!action.answer.contains("datos"))
        return true;
    if (Json* match = matchIn(action.answer["datos"])) {
        const Json& reward = (*match)["recompensa"];
        // Paid before playAsThePlayer reads the record, so the budget on the player's side already
        // includes the reward.
        action.player.add("presupuesto", intOf(reward, "presupuesto"));
        action.player.addExperience(intOf(reward, "experiencia"));
        if (action.request.script == "retos")
            playTheChosenRival(*match, action);
        playAsThePlayer(*match, action);
    }
    return true;
}

} // namespace standin
