#include "server/AccountActions.h"

#include "server/BeginnerOffer.h"
#include "server/DailyGiftActions.h"
#include "server/RecordReading.h"
#include "server/SocialActions.h"

#include <algorithm>
#include <memory>

namespace standin {

namespace {

constexpr int kImprovementSecondsPerLevel = 1800;

// The first footballer being improved, as the home's improvement panel shows him.
Json improvingFootballer(PlayerRecord& player)
{
    const Json squad = player.whole()["plantilla"];
    for (const auto& [id, footballer] : squad.items()) {
        if (intOf(footballer, "convocado") != 3)
            continue;
        const long long level = std::max<long long>(1, intOf(footballer, "nivel"));
        return {{"id", footballer.value("id", Json(id))},
                {"id_jugador", intOf(footballer, "id_jugador")},
                {"nombre", footballer.value("nombre", "")},
                {"nivel", level},
                {"rango", std::max<long long>(1, intOf(footballer, "rango"))},
                {"nuevo_rango", std::max<long long>(1, intOf(footballer, "nuevo_rango"))},
                {"posicion", intOf(footballer, "posicion")},
                {"id_equipo_real", intOf(footballer, "id_equipo_real")},
                {"countdown_mejora", intOf(footballer, "countdown_mejora")},
                {"tiempo_mejora", std::max(level * kImprovementSecondsPerLevel, intOf(footballer, "countdown_mejora"))}};
    }
    return nullptr;
}

// What the home answer brings once a run: the day's news, a match day's
// points summary, a new squad to welcome.
struct ShownOnce {
    bool news = false;
    bool points = false;
    bool squad = false;
};

void fillHome(ActionContext& action, const SocialActions& social, const DailyGiftActions& daily, BeginnerOffer& offer,
              ShownOnce& shown)
{
    Json& data = action.answer["datos"];
    if (!data.is_object())
        data = Json::object();
    if (intOf(action.player.whole(), "id_franquicia") > 0)
        data.erase("equipos_iniciales");
    if (Json improving = improvingFootballer(action.player); improving.is_null())
        data.erase("jugador_mejorando");
    else
        data["jugador_mejorando"] = improving;
    if (int unread = social.unreadMessages(); unread >= 0)
        data["num_mensajes_no_leidos"] = unread;
    if (int received = social.receivedInvitations(); received >= 0)
        data["num_solicitudes_socios"] = received;
    daily.fillHome(data);
    offer.fillHome(data, action.player.now());
    // The day's news comes once a run, with the first home answer.
    if (!data.contains("noticias") && !shown.news) {
        const Json news = action.fixture("noticias", "");
        if (news.contains("datos") && news["datos"].contains("noticias"))
            data["noticias"] = news["datos"]["noticias"];
    }
    shown.news = shown.news || data.contains("noticias");
    // The server sums a match day up once; later home answers leave it out.
    if (shown.points)
        data.erase("ptos");
    shown.points = shown.points || data.contains("ptos");
    // A new squad is welcomed once; sent again, the welcome would start over
    // at every return to the home.
    if (shown.squad)
        data.erase("plantilla");
    shown.squad = shown.squad || data.contains("plantilla");
    action.answer["status"] = action.answer.value("status", 0);
}

// The record's "connect" slots, each keyed by its type ("1" e-mail, "2"
// social network, "3" maker account).
Json connectSlots(PlayerRecord& player)
{
    Json connect = player.whole().value("connect", Json::object());
    return connect.is_object() ? connect : Json::object();
}

// A slot holds an account once it names one; before that it may only offer
// the shields its first link earns ("escudos").
bool holdsAnAccount(const Json& slot, const std::string& type)
{
    if (!slot.is_object())
        return false;
    if (type == "1")
        return !slot.value("email", std::string()).empty();
    for (const char* key : {type == "2" ? "id_fb" : "id_vsm", "id"}) {
        const Json id = slot.value(key, Json());
        if ((id.is_string() && !id.get<std::string>().empty() && id != "0") || (id.is_number() && id != 0))
            return true;
    }
    return false;
}

// "mi_cuenta" op "conectar": the account of that type is linked from now on,
// in every record sent. The first link of a type pays the shields its slot
// offered, says so, and offers nothing more.
void linkAccount(ActionContext& action)
{
    const std::string type = action.field("tipo");
    Json data = base::tryParseJson(action.field("datos"));
    if ((type != "1" && type != "2" && type != "3") || !data.is_object()) {
        action.refuse(1, "No se ha podido vincular la cuenta.");
        return;
    }
    Json connect = connectSlots(action.player);
    const Json slot = connect.value(type, Json::object());
    const long long reward = holdsAnAccount(slot, type) ? 0 : std::max<long long>(0, intOf(slot, "escudos"));
    data["escudos"] = 0;
    connect[type] = data;
    action.player.setRecord("connect", connect);
    action.player.add("escudos", reward);
    action.answer["status"] = 0;
    action.answer.erase("mensaje");
    if (reward > 0) {
        const char* linked = type == "1" ? "¡Correo conectado!" : type == "2" ? "¡Red social conectada!"
                                                                              : "¡Cuenta Kolvane conectada!";
        action.answer["status"] = 99;
        action.answer["mensaje"] = std::string(linked) + " Ganas " + std::to_string(reward) + " escudos.";
    }
}

// "usuario_login" with the social network (2) or the maker account (3): the
// account signed in with is the player's from now on, so the record links
// it ("connect") as linking it from my account would, without its shields:
// a login pays nothing, and a linked slot offers nothing more.
void linkLoginAccount(ActionContext& action)
{
    const std::string type = action.field("tipo_login");
    if (type != "2" && type != "3")
        return;
    Json data = base::tryParseJson(action.field("datos"));
    const char* idKey = type == "2" ? "id_fb" : "id_vsm";
    const Json id = data.is_object() ? data.value(idKey, data.value("id", Json())) : Json();
    const std::string idText = id.is_string() ? id.get<std::string>() : id.is_number_integer() ? id.dump() : "";
    if (idText.empty() || idText == "0") {
        action.refuse(1, type == "2" ? "No se ha podido entrar con la red social." : "No se ha podido entrar con tu cuenta.");
        return;
    }
    Json connect = connectSlots(action.player);
    data[idKey] = id;
    data["escudos"] = 0;
    connect[type] = data;
    action.player.setRecord("connect", connect);
}

// "usuario_login" of a manager made on the device (1): he is who the form
// says, in the language the device plays in.
void nameNewManager(ActionContext& action)
{
    if (action.field("tipo_login") != "1")
        return;
    for (const char* key : {"nombre", "pais", "idioma"})
        if (const std::string value = action.field(key); !value.empty())
            action.player.setText(key, value);
}

// "mi_cuenta_iphone" with "cambio_email": the e-mail account, not yet confirmed.
void linkEmail(ActionContext& action)
{
    if (action.field("cambio_email").empty())
        return;
    Json connect = connectSlots(action.player);
    connect["1"] = {{"email", action.field("email")}, {"validado", 0}, {"optin", 0}, {"escudos", 0}};
    action.player.setRecord("connect", connect);
}


} // namespace

void addAccountActions(ActionTable& table, std::function<void()> eraseAccount)
{
    const Action plainAnswer = [](ActionContext& action) {
        if (!action.answer.contains("status"))
            action.answer["status"] = 0;
    };
    table.add("usuario_login", "", [plainAnswer](ActionContext& action) {
        plainAnswer(action);
        if (intOf(action.answer, "status") != 0 && intOf(action.answer, "status") != 99)
            return;
        nameNewManager(action);
        linkLoginAccount(action);
    });
    table.add("usuario_refresh", "", plainAnswer);
    table.add("session_check", "", plainAnswer);
    table.add("usuario_logout", "", plainAnswer);
    table.add("mi_cuenta", "conectar", linkAccount);
    table.add("mi_cuenta", "cambiar_idioma", [](ActionContext& action) { action.player.setText("idioma", action.field("idioma")); });
    table.add("mi_cuenta", "cambiar_pais", [](ActionContext& action) { action.player.setText("pais", action.field("pais")); });
    table.add("mi_cuenta_iphone", "", linkEmail);
    table.add("usuario_baja", "", [eraseAccount](ActionContext& action) {
        action.answer = Json{{"status", 0}};
        eraseAccount();
    });
}


void addHomeActions(ActionTable& table, const SocialActions& social, const DailyGiftActions& daily,
                    BeginnerOffer& offer)
{
    auto shown = std::make_shared<ShownOnce>();
    table.add("escritorio", "", [&social, &daily, &offer, shown](ActionContext& action) {
        fillHome(action, social, daily, offer, *shown);
    });
    table.add("usuario_select_team", "", [&social, &daily, &offer, shown](ActionContext& action) {
        const long long club = action.number("id_franquicia");
        if (club <= 0) {
            action.refuse(1, "Elige un club.");
            return;
        }
        action.player.setInt("id_franquicia", club);
        action.player.setInt("id_equipo", club);
        if (const std::string name = action.field("nombre_equipo"); !name.empty())
            action.player.setText("nombre_equipo", name);
        action.answer = action.fixture("escritorio", "");
        if (!action.answer.is_object())
            action.answer = Json{{"status", 0}};
        fillHome(action, social, daily, offer, *shown);
        // The new club comes with its squad, which the client greets with the
        // welcome animation; closing it is what lets the home ask for its
        // answers again after the creation.
        action.answer["datos"]["plantilla"] = action.player.whole().value("plantilla", Json::object());
        shown->squad = true;
    });
}

} // namespace standin
