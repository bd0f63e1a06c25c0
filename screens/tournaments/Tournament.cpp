/*
 * Turns one tournament's server answer into a typed record and answers how far the tournament has
 * got. initWithDictionary makes an empty record and hands it to fillWithDictionary, which reads
 * the kind first because the kind decides which standings and fixtures are kept. The fill ends by
 * stamping the time, and cooldownTime counts down from that stamp. The round checks work from the
 * round code, where positive numbers are ordinary rounds and negative ones special stages.
 */
#include "screens/tournaments/Tournament.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/I18nManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Saturating.h"
#include "screens/leagues/records/TournamentAward.h"

#include <cmath>

using namespace VSMSafeAccess;

namespace {

// The value as stored, JSON null when missing: the standings and fixtures
// are kept only in their exact shape, never coerced.
const Json& storedValue(const Json& dict, const char* key)
{
    // Static because the function returns a reference: a local null would be gone by the time the
    // caller read it.
    static const Json none;
    if (!dict.is_object())
        return none;
    const auto it = dict.find(key);
    return it == dict.end() ? none : *it;
}

} // namespace

// Starts with default awards instead of null pointers, so the three tiers can be read before a
// fill.
Tournament::Tournament()
    : bronze_(std::make_shared<TournamentAward>()),
      silver_(std::make_shared<TournamentAward>()),
      gold_(std::make_shared<TournamentAward>())
{
}

Tournament::~Tournament() = default;

std::shared_ptr<Tournament> Tournament::initWithDictionary(const Json& dict)
{
    auto tournament = std::make_shared<Tournament>();
    tournament->fillWithDictionary(dict);
    return tournament;
}

void Tournament::fillWithDictionary(const Json& dict)
{
    type_ = vsm_intForKey(dict, "tipo");
    status_ = vsm_intForKey(dict, "estado");
    currentRound_ = vsm_intForKey(dict, "jornada_actual");
    cooldownTime_ = vsm_intForKey(dict, "cooldown");
    totalRounds_ = vsm_intForKey(dict, "total_jornadas");
    myId_ = vsm_intForKey(dict, "id");
    cooldownCost_ = vsm_intForKey(dict, "coste_cooldown");
    trophy_ = vsm_intForKey(dict, "trofeo");
    name_ = vsm_stringForKey(dict, "nombre");
    imageName_ = vsm_stringForKey(dict, "imagen");
    typeName_ = vsm_stringForKey(dict, "tipo_txt");

    const Json& prizes = vsm_dictRefForKey(dict, "recompensas");
    bronze_ = TournamentAward::initWithArray(vsm_arrayValueForKey(prizes, "bronce"));
    silver_ = TournamentAward::initWithArray(vsm_arrayValueForKey(prizes, "plata"));
    gold_ = TournamentAward::initWithArray(vsm_arrayValueForKey(prizes, "oro"));

    // Standings are kept only in the shape their kind uses: a league's one
    // table, or the groups' tables by letter; any other shape reads as none.
    const Json& standings = storedValue(dict, "clasificacion");
    arrayRankingData_ = type_ == kTypeLeague && standings.is_array() ? standings : Json::array();
    dictRankingData_ = type_ == kTypeGroups && standings.is_object() ? standings : Json::object();
    // A league's fixtures are read from the answer by the playing screen.
    const Json& rounds = storedValue(dict, "jornadas");
    dictRounds_ = type_ != kTypeLeague && rounds.is_object() ? rounds : Json::object();

    dateReadedFromDatabase_ = base::now();
}

int Tournament::cooldownTime() const
{
    // Whole seconds count: with 60 read and 2.7 seconds gone, floor gives 2 and the result is 58.
    // The subtraction runs in 64 bits and is then clamped to int, so extreme values cannot wrap
    // around.
    const double elapsed = std::floor(base::now() - dateReadedFromDatabase_);
    return base::saturatingInt(std::int64_t(cooldownTime_) - base::saturatingInt64(elapsed));
}

bool Tournament::isReadyToReceiveAward() const
{
    // A league is over once its round passes the total: with 38 rounds the award is due from round
    // 39. Other kinds wait for the award code.
    if (type_ == kTypeLeague)
        return currentRound_ > totalRounds_;
    return currentRound_ == kRoundAwardReady;
}

bool Tournament::isPlayingLeagueRounds() const
{
    return currentRound_ > 0;
}

bool Tournament::isInEliminatoryRound() const
{
    // The codes fall as the rounds get earlier, so the earliest, -7, is the lower bound and the
    // final, -3, the upper. The draw (-2) and the award code (-10) lie outside.
    return currentRound_ >= kRoundOf32 && currentRound_ <= kRoundFinal;
}

bool Tournament::isReadyToEliminatoryRounds() const
{
    return type_ == kTypeGroups && currentRound_ == kRoundKnockoutDraw;
}

std::optional<std::string> Tournament::getChampionsRoundName(int round)
{
    const char* reference = nullptr;
    switch (round) {
    case kRoundKnockoutDraw:
        reference = "pasar_eliminatorias";
        break;
    case kRoundFinal:
        reference = "final";
        break;
    case kRoundSemiFinal:
        reference = "semifinal";
        break;
    case kRoundQuarterFinal:
        reference = "cuartos_final";
        break;
    case kRoundOf16:
        reference = "octavos_final";
        break;
    case kRoundOf32:
        reference = "dieciseisavos_final";
        break;
    default:
        // Leaving here for other codes means reference is never null at the text lookup below.
        return std::nullopt;
    }
    return I18nManager::getTextWithSection("torneos", reference);
}
