#include "Managers/LeagueManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/I18nManager.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/RecordMakers.h"
#include "Managers/UserState.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Saturating.h"
#include "platform/base/UserDefaults.h"

#include <cstdint>
#include <memory>

using namespace VSMSafeAccess;

namespace {

const char* const kCareerKey = "datos";
const char* const kPremiumKey = "datos_premium";

std::string roundsListKey(const std::string& leagueId) { return leagueId + "_roundsUserArray"; }

// One entry per round, the first `watched` marked as watched.
Json watchedRounds(int rounds, std::int64_t watched)
{
    Json list = Json::array();
    for (int i = 0; i < rounds; ++i)
        list.push_back({{"visto", i < watched ? "1" : "0"}});
    return list;
}

} // namespace

constinit base::Shared<LeagueManager> LeagueManager::shared_{"LeagueManager", {base::SharedBand::Managers, 2}};

LeagueManager& LeagueManager::sharedManager() { return shared_.ref(); }

void LeagueManager::fillLeagueDataWithDictionary(const Json& leagues)
{
    fillLeagueDataWithDictionary(Json(leagues));
}

void LeagueManager::fillLeagueDataWithDictionary(Json&& leagues)
{
    dateReadedFromDatabase_ = base::now();

    const Json& standing = vsm_dictRefForKey(leagues, "usuario_ligas");
    if (!standing.is_null()) {
        UserState& user = UserState::current();
        user.setLeagueDivision(vsm_intForKey(standing, "division"));
        user.setLeagueGroup(vsm_intForKey(standing, "grupo"));
        user.setLeaguePosition(vsm_intForKey(standing, "posicion"));
        user.setLeaguePositionSpecial(vsm_intForKey(standing, "posicion_premium"));
        hasPremiumLeague_ = vsm_intForKey(standing, "premium") != 0;
        // Every fill that says premium shows the premium league, also after
        // the user switched to the career one.
        if (hasPremiumLeague_)
            leagueSelected_ = 1;
    }

    // Each league's data as the record the readers take (a list's first
    // record), or none: the entries are not replaced afterwards, so what is
    // read from them stays valid for as long as the payload lives.
    auto payload = std::make_shared<Json>(leagues.is_object() ? std::move(leagues) : Json::object());
    for (const char* key : {kCareerKey, kPremiumKey}) {
        const auto entry = payload->find(key);
        if (entry == payload->end() || entry->is_object())
            continue;
        Json data = vsm_dictRefForKey(*payload, key);
        if (data.is_null())
            payload->erase(key);
        else
            (*payload)[key] = std::move(data);
    }
    leagueData_ = std::move(payload);

    updateDateDictionaryWithDictionary(selectedKey());
    compruebaDirecto();
    didChange("leagueData");
}

const char* LeagueManager::selectedKey() const
{
    if (leagueSelected_ == 1 && leagueEntry(kPremiumKey).is_object())
        return kPremiumKey;
    return kCareerKey;
}

const Json& LeagueManager::leagueEntry(const char* key) const { return vsm_dictRefForKey(*leagueData_, key); }

std::shared_ptr<const Json> LeagueManager::roundsOf(const char* key) const
{
    const Json& rounds = vsm_dictRefForKey(leagueEntry(key), "jornadas");
    if (rounds.is_null())
        return nullptr;
    return std::shared_ptr<const Json>(leagueData_, &rounds);
}

const Json& LeagueManager::dataDictionary() const
{
    static const Json empty = Json::object();
    const Json& data = leagueEntry(derivedKey_);
    return data.is_object() ? data : empty;
}

const Json& LeagueManager::dictRounds() const
{
    static const Json none;
    return dictRounds_ ? *dictRounds_ : none;
}

const Json& LeagueManager::getLeagueData()
{
    const char* key = selectedKey();
    dictRounds_ = roundsOf(key);
    arrayRanking_ = vsm_arrayValueForKey(leagueEntry(key), "clasificacion");
    updateDateDictionaryWithDictionary(key);
    return dataDictionary();
}

void LeagueManager::updateDateDictionaryWithDictionary(const char* key)
{
    derivedKey_ = key;
    // Read before the substate is written: writing makes a missing entry.
    leagueStatus_ = vsm_intForKey(leagueEntry(key), "estado");
    setLeagueSubstatus(vsm_intForKey(leagueEntry(key), "subestado"));
    const Json& data = dataDictionary();
    directo_ = vsm_intForKey(data, "directo");
    finalizada_ = vsm_intForKey(data, "finalizada");
    countdown_ = vsm_intForKey(data, "countdown");
    countDownDirecto_ = vsm_intForKey(data, "countdown_directo");

    // The calendar of the premium league when the user plays one, whichever
    // league is shown.
    const Json calendar =
        vsm_arrayValueForKey(leagueEntry(hasPremiumLeague_ ? kPremiumKey : kCareerKey), "calendario");
    if (calendar.is_array() && !calendar.empty())
        scheduleLocalNotificationWithArray(calendar);

    currentRound_ = vsm_intForKey(data, "jornada_actual");

    // Rounds, standings and the last match change only while a round is
    // ready or a live match is offered.
    if (!((leagueStatus_ == kStatusRunning && leagueSubstatus_ != kSubstatusProcessing) || directo_ != 0))
        return;
    dictRounds_ = roundsOf(key);
    arrayRanking_ = vsm_arrayValueForKey(data, "clasificacion");
    const Json& round = vsm_dictRefForKey(dictRounds(), std::to_string(std::int64_t{currentRound_} - 1));
    const Json& lastMatch = vsm_dictRefForKey(round, "ultimo_partido");
    if (!lastMatch.is_null())
        matchResults_ = RecordMakers::shared().makeMatchResults(vsm_dictRefForKey(lastMatch, "datos"));
}

void LeagueManager::setLeagueSubstatus(int substatus)
{
    // Into the league whose data were derived: a switch of league in the
    // meantime must not carry one league's data over the other's.
    (*leagueData_)[derivedKey_]["subestado"] = substatus;
    leagueSubstatus_ = substatus;
}

std::int64_t LeagueManager::elapsedSinceRead() const
{
    return dateReadedFromDatabase_ ? base::saturatingInt64(base::now() - *dateReadedFromDatabase_) : 0;
}

int LeagueManager::countDownNextRound() const
{
    return base::saturatingInt(countdown_ - elapsedSinceRead());
}

int LeagueManager::countDownDirect() const
{
    return base::saturatingInt(countDownDirecto_ - elapsedSinceRead());
}

void LeagueManager::scheduleLocalNotificationWithArray(const Json& calendar)
{
    const std::string action = I18nManager::getTextWithSection("notif_push", "juega_ahora");
    for (const Json& item : calendar) {
        // An entry without a key names no notification.
        if (!item.is_object())
            continue;
        const int seconds = vsm_intForKey(item, "contador");
        const std::string type = "push_ligas_" + vsm_stringForKey(item, "key").value_or("");
        if (seconds < 1) {
            LocalNotificationScheduler::shared().cancelLocalNotificationWithType(type);
            continue;
        }
        LocalNotificationRequest request;
        request.fireDate = base::now() + seconds;
        request.text = vsm_stringForKey(item, "texto").value_or("");
        request.action = action;
        request.userInfo = Json{{"type", type}};
        LocalNotificationScheduler::shared().scheduleNotificationOn(request);
    }
}

int LeagueManager::numberOfRounds() const
{
    return dictRounds().is_object() ? base::saturatingInt(std::int64_t(dictRounds().size())) : 0;
}

// A league without an id keeps its list under the empty id.
std::string LeagueManager::leagueId() const { return vsm_stringForKey(dataDictionary(), "id_liga").value_or(""); }

void LeagueManager::compruebaDirecto()
{
    if (directo_ != 1)
        return;
    base::UserDefaults& defaults = base::UserDefaults::standard();
    const std::string id = leagueId();
    const std::string idKey = std::string("id_liga") + (leagueSelected_ == 1 ? "_premium" : "");
    if (defaults.stringForKey(idKey) != id)
        inicializaDirecto();

    const Json list = defaults.get(roundsListKey(id));
    if (!list.is_array() || list.empty() || currentRound_ < 1)
        return;
    // Past the last round the live match is the last round's.
    const std::int64_t round = currentRound_;
    const std::int64_t index = round == std::int64_t{numberOfRounds()} + 1 ? round - 2 : round - 1;
    if (index < 0 || index >= std::int64_t(list.size())) {
        // A list that does not reach the round is not this league's: the
        // live match counts as not watched and the list starts again.
        inicializaDirecto();
        return;
    }
    directo_ = vsm_intForKey(list[std::size_t(index)], "visto") == 0 ? 1 : 0;
}

void LeagueManager::inicializaDirecto()
{
    base::UserDefaults& defaults = base::UserDefaults::standard();
    const std::string id = leagueId();
    defaults.set(roundsListKey(id), watchedRounds(numberOfRounds(), 0));
    defaults.set(std::string("id_liga") + (leagueSelected_ == 1 ? "_premium" : ""), id);
    defaults.synchronize();
}

void LeagueManager::marcaDirecto()
{
    directo_ = 0;
    setLeagueSubstatus(kSubstatusReady);
    const int rounds = numberOfRounds();
    std::int64_t watched = currentRound_;
    if (watched > rounds) {
        watched = rounds;
        finalizada_ = 1;
    }
    base::UserDefaults& defaults = base::UserDefaults::standard();
    defaults.set(roundsListKey(leagueId()), watchedRounds(rounds, watched));
    defaults.synchronize();
}
