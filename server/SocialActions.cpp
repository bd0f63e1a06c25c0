/*
 * Keeps a run's messages and partners as JSON copied from the fixtures on first use, then edits
 * those copies and sends them back in each answer that succeeds. Each handler first makes sure its
 * copy exists, applies the request's op, and finally writes the lists into the answer; an op it
 * does not know just returns them. A refused partner request leaves before the lists, the record
 * or the answer's data are changed.
 */
#include "server/SocialActions.h"

#include "server/RecordReading.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

// Gives 7 and "7" the same text, since form fields arrive as text while fixtures may hold numbers.
std::string idOf(const Json& record)
{
    if (!record.is_object() || !record.contains("id"))
        return {};
    const Json& id = record["id"];
    return id.is_string() ? id.get<std::string>() : id.dump();
}

void eraseById(Json& list, const std::string& id)
{
    if (!list.is_array())
        return;
    list.erase(std::remove_if(list.begin(), list.end(), [&id](const Json& entry) { return idOf(entry) == id; }),
               list.end());
}

std::string trimmed(const std::string& text)
{
    // For "  AB12 " the first kept character is at 2 and the last at 5, so 4 characters are taken.
    // Text of blanks alone becomes empty, which the caller refuses.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Partner codes are told apart regardless of case.
bool sameCode(const std::string& a, const std::string& b)
{
    // The characters are taken as unsigned because std::tolower is undefined for negative values,
    // which accented bytes could give.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The pointer leads into the list itself, so changes through it are kept; it must not be used
// after entries are added or removed.
Json* findById(Json& list, const std::string& id)
{
    if (!list.is_array())
        return nullptr;
    for (auto& entry : list)
        if (idOf(entry) == id)
            return &entry;
    return nullptr;
}

// An invitation is named by its manager's server and user id, "3:41230":
// the same user id may live on two servers.
std::string invitationIdOf(const Json& record)
{
    if (!record.is_object())
        return {};
    return std::to_string(intOf(record, "id_server")) + ":" + std::to_string(intOf(record, "id"));
}

// The place of an invitation in its list; the list's size when it has none.
std::size_t invitationIndex(const Json& list, const std::string& invitationId)
{
    std::size_t index = 0;
    if (list.is_array())
        for (; index < list.size(); ++index)
            if (invitationIdOf(list[index]) == invitationId)
                break;
    return index;
}

} // namespace

void SocialActions::addTo(ActionTable& table)
{
    // The handlers hold this object's address, so it must outlive the table and stay where it is.
    table.add("mensajes", "", [this](ActionContext& action) {
        keepMessages(action);
        const std::string op = action.field("op");
        const std::string id = action.field("id_mensaje");
        if (op == "lee_mensaje") {
            if (Json* message = findById(messages_, id))
                (*message)["leido"] = 1;
        } else if (op == "eliminar_mensaje") {
            eraseById(messages_, id);
        } else if (op == "eliminar_mensajes") {
            messages_ = Json::array();
        }
        answerMessages(action);
    });
    table.add("socios", "", [this](ActionContext& action) {
        keepPartners(action);
        // With no partners in the fixture there is nothing to act on, and the answer is left as it
        // came.
        if (partners_.is_null())
            return;
        const std::string op = action.field("op");
        if (op == "aceptar_invitacion" || op == "rechazar_invitacion") {
            Json& received = partners_["recibidas"];
            const std::size_t index = invitationIndex(received, action.field("id_usuario"));
            // The index equals the size when no invitation matches, for example when it was
            // already accepted or rejected.
            if (index >= received.size()) {
                action.refuse(1, "Esa invitación ya no existe.");
                return;
            }
            if (op == "aceptar_invitacion") {
                // Copied before the erase below, which both accepting and rejecting share; only
                // accepting adds the copy, with its state set to 2, to the partners.
                Json partner = received[index];
                partner["estado"] = 2;
                partners_["socios"].push_back(partner);
            }
            received.erase(received.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (op == "enviar_invitacion") {
            const std::string code = trimmed(action.field("codigo_amigo"));
            if (code.empty()) {
                action.refuse(1, "Escribe el código de socio de otro manager.");
                return;
            }
            // A player without a textual code of his own skips this check.
            if (const Json own = action.player.record("fan_code"); own.is_string() && sameCode(code, own.get<std::string>())) {
                action.refuse(1, "Ese es tu propio código de socio: invita a otro manager.");
                return;
            }
            for (const auto& sent : partners_["enviadas"])
                if (sent.is_object() && sent.contains("nombre") && sent["nombre"].is_string() &&
                    sameCode(code, sent["nombre"].get<std::string>())) {
                    action.refuse(1, "Ya has invitado a ese manager.");
                    return;
                }
            // The id comes from the list's length before the addition: with two invitations
            // already sent, the new one gets 60002. No op here removes a sent invitation, so the
            // number does not come round again. The code stands in as the name, which is what the
            // duplicate check above compares.
            partners_["enviadas"].push_back(
                {{"id", 60000 + partners_["enviadas"].size()}, {"id_server", 1}, {"nombre", code}, {"nivel", 1},
                 {"division", 0}, {"estado", 0}});
        } else if (op == "recoger_premio") {
            Json* prize = findById(partners_["premios"], action.field("id_premio"));
            if (!prize || intOf(*prize, "recogido") != 0) {
                action.refuse(1, "Ese premio ya está recogido.");
                return;
            }
            // The prize is paid and then marked, so a second request for it meets the check above
            // and pays nothing.
            action.player.givePrize(prize->value("premio", Json::object()));
            (*prize)["recogido"] = 1;
        }
        // Set from the list's length rather than counted up, so the record agrees with the
        // partners after any op that gets here.
        action.player.setInt("socios", static_cast<long long>(partners_["socios"].size()));
        answerPartners(action);
    });
}

int SocialActions::unreadMessages() const
{
    if (!messages_.is_array())
        return -1;
    // A message without "leido" reads as 0 and so counts as unread.
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                          [](const Json& message) { return intOf(message, "leido") == 0; }));
}

int SocialActions::receivedInvitations() const
{
    if (!partners_.is_object() || !partners_.contains("recibidas"))
        return -1;
    return static_cast<int>(partners_["recibidas"].size());
}

void SocialActions::keepMessages(ActionContext& action)
{
    // Null means not loaded yet, while an empty array is a tray the player has emptied; testing
    // for emptiness instead would bring deleted messages back. If the fixture has no messages this
    // stays null and the next request tries again.
    if (!messages_.is_null())
        return;
    const Json list = action.fixture("mensajes", "dame_datos");
    if (list.contains("datos") && list["datos"].contains("mensajes"))
        messages_ = list["datos"]["mensajes"];
}

void SocialActions::keepPartners(ActionContext& action)
{
    if (!partners_.is_null())
        return;
    const Json lists = action.fixture("socios", "dame_datos");
    if (!lists.contains("datos"))
        return;
    partners_ = lists["datos"];
    // Missing or malformed lists become empty arrays, so the handlers can search, append and take
    // sizes without checking each time.
    for (const char* list : {"socios", "enviadas", "recibidas", "premios"})
        if (!partners_.contains(list) || !partners_[list].is_array())
            partners_[list] = Json::array();
}

void SocialActions::answerMessages(ActionContext& action)
{
    if (messages_.is_null())
        return;
    action.answer["status"] = 0;
    action.answer["datos"]["mensajes"] = messages_;
}

void SocialActions::answerPartners(ActionContext& action)
{
    action.answer["status"] = 0;
    // Copies every key kept from the fixture's data, not just the four lists; other keys already
    // in the answer stay.
    for (const auto& [key, value] : partners_.items())
        action.answer["datos"][key] = value;
}

} // namespace standin
