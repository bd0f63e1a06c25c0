/*
 * Keeps one player's state in a JSON user record and brings what depends on time up to date when
 * the record is read. Actions change balances, squad and missions in place, while timers are held
 * apart from the record as absolute end times on the injected clock. whole() settles energy, then
 * training, improvement and mission times, then the league, and returns a copy to send. absorb()
 * lets a later fixture record refresh just the keys the run does not own. Nothing runs in the
 * background: a training that ended an hour ago is finished by the next whole().
 */
#include "server/PlayerRecord.h"

#include "server/LeagueRecord.h"
#include "server/RecordReading.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace standin {

namespace {

// What the run changes; a fixture's later user record does not overwrite them.
const std::set<std::string>& keysTheRunOwns()
{
    static const std::set<std::string> keys = {
        "presupuesto", "banco", "escudos", "energia", "energia_maxima", "countdown", "experiencia", "nivel",
        "min_nivel", "max_nivel", "ataque", "defensa", "manten_ef", "plantilla", "misiones", "socios", "id_equipo",
        "id_franquicia", "nombre_equipo", "connect", "idioma", "pais", "nombre"};
    return keys;
}

// Sent once with the answer that brings them, never kept.
const std::set<std::string>& oneOffKeys()
{
    static const std::set<std::string> keys = {"sube_nivel", "mensaje", "forzar_escritorio"};
    return keys;
}

} // namespace

PlayerRecord::PlayerRecord(Json user, StateClock clock) : user_(std::move(user)), clock_(std::move(clock))
{
    if (!user_.is_object())
        user_ = Json::object();
    for (const auto& key : oneOffKeys())
        user_.erase(key);
    if (!user_.contains("plantilla") || !user_["plantilla"].is_object())
        user_["plantilla"] = Json::object();
    if (!user_.contains("misiones") || !user_["misiones"].is_object())
        user_["misiones"] = Json::object();
    // All restored timers share this one moment. Energy keeps the time its last point was counted,
    // not the time left: a countdown of 120 puts that mark 180 seconds back, so the next point
    // falls due in 120 seconds.
    const long long start = now();
    // The countdown of the next energy point runs from now.
    energyCountedAt_ = start - std::max<long long>(0, kSecondsPerEnergyPoint - intOf(user_, "countdown"));
    for (auto& [id, footballer] : user_["plantilla"].items()) {
        // The state must match the countdown: 4 is in training and 3 is in improvement, as the
        // start methods set them. The real start of a training is not in the record, so its
        // progress is measured from the moment of loading.
        if (long long left = intOf(footballer, "countdown_entrenamiento"); left > 0 && intOf(footballer, "convocado") == 4) {
            trainingEnds_[id] = start + left;
            trainingStarts_[id] = start;
        }
        if (long long left = intOf(footballer, "countdown_mejora"); left > 0 && intOf(footballer, "convocado") == 3)
            improvementEnds_[id] = start + left;
    }
}

// The returned record is a copy, so what a caller adds to it is not kept. Finished trainings and
// improvements are applied before it is taken.
Json PlayerRecord::whole()
{
    settleEnergy();
    settleCountdowns();
    settleLeague();
    return user_;
}

void PlayerRecord::settleLeague()
{
    if (!user_.contains("ligas"))
        return;
    Json& leagues = user_["ligas"];
    offerFittingVacancies(leagues);
    nameThePlayersSides(leagues, intOf(user_, "id"), user_.value("nombre_equipo", Json()), user_.value("id_equipo", Json()));
    // The client reads the league again only when its stamp moves: a league
    // that changed (a club renamed, a place bought) moves it.
    long long stamp = intOf(user_, "ligas_last_update");
    // The first settling has nothing to compare with and just stores the league. Later, if the
    // league differs while the stamp is still 50, the stamp becomes 51 and is kept, or the next
    // fixture record would set it back to 50. A stamp that moved along with the league is left as
    // it came.
    if (!leagueSettled_.is_null() && leagues != leagueSettled_ && stamp == stampSettled_) {
        stamp = stampSettled_ + 1;
        user_["ligas_last_update"] = stamp;
        keepFromNowOn("ligas_last_update");
    }
    leagueSettled_ = leagues;
    stampSettled_ = stamp;
}

void PlayerRecord::absorb(const Json& fixtureUser)
{
    if (!fixtureUser.is_object())
        return;
    for (const auto& [key, value] : fixtureUser.items()) {
        // Three kinds of key are passed over: those the run owns from the start, those sent once
        // with their answer, and those an action claimed through keepFromNowOn().
        if (keysTheRunOwns().count(key) || oneOffKeys().count(key) || keptByActions_.count(key))
            continue;
        user_[key] = value;
    }
}

void PlayerRecord::keepFromNowOn(const std::string& key)
{
    keptByActions_.insert(key);
}

Json PlayerRecord::record(const std::string& key) const
{
    auto found = user_.find(key);
    return found == user_.end() ? Json() : *found;
}

int PlayerRecord::intValue(const std::string& key) const
{
    return static_cast<int>(intOf(user_, key));
}

void PlayerRecord::setInt(const std::string& key, long long value)
{
    user_[key] = value;
}

void PlayerRecord::setText(const std::string& key, const std::string& value)
{
    user_[key] = value;
}

void PlayerRecord::setRecord(const std::string& key, Json value)
{
    user_[key] = std::move(value);
}

void PlayerRecord::add(const std::string& key, long long amount)
{
    user_[key] = intOf(user_, key) + amount;
}

bool PlayerRecord::spend(const std::string& key, long long amount)
{
    // A negative amount is refused, since subtracting it would raise the balance.
    if (amount < 0 || intOf(user_, key) < amount)
        return false;
    add(key, -amount);
    return true;
}

bool PlayerRecord::spendEnergy(int points)
{
    // Points earned up to now must be counted first, or a player with enough energy could be
    // refused.
    settleEnergy();
    // Settling may have just filled the energy with seconds left over. At 9 of 10 after 700
    // seconds the mark stands 100 seconds back, and those seconds must not count towards the point
    // spent now, so a full balance restarts the count.
    const bool wasFull = intOf(user_, "energia") >= intOf(user_, "energia_maxima");
    if (!spend("energia", points))
        return false;
    if (wasFull)
        energyCountedAt_ = now(); // the countdown starts when energy drops below the maximum
    // Settles again to write the countdown that belongs to the lowered energy.
    settleEnergy();
    return true;
}

void PlayerRecord::givePrize(const Json& prize)
{
    if (!prize.is_object())
        return;
    const long long amount = intOf(prize, "cantidad");
    switch (intOf(prize, "tipo")) {
    case 1: add("escudos", amount); break;
    case 2: add("presupuesto", amount); break;
    case 5: addExperience(amount); break;
    case 3:
    case 4:
        if (prize.contains("datos"))
            addEquipment(prize["datos"]);
        break;
    default: break;
    }
}

void PlayerRecord::addEquipment(const Json& item)
{
    if (!item.is_object() || item.empty())
        return;
    // The sheet lists an item once, however often it came.
    for (const auto& owned : equipment_)
        if (item.contains("id") && owned.value("id", Json()) == item["id"])
            return;
    // An item without an id matches nothing above, so it is added each time it comes.
    equipment_.push_back(item);
}

void PlayerRecord::addExperience(long long points)
{
    // Suppose a level runs from 0 to 100 and the experience reaches 260. The first pass makes the
    // level 100 to 250, the second 250 to 475, and the player has risen two levels. The loop also
    // requires the end to lie above the start, because a level of no length would never stop it.
    add("experiencia", points);
    // Level by level while the experience passes the level's end; each level
    // is half as long again as the one before.
    while (intOf(user_, "max_nivel") > intOf(user_, "min_nivel") && intOf(user_, "experiencia") >= intOf(user_, "max_nivel")) {
        // The length is taken before the start is overwritten, as the new end is worked out from
        // it.
        const long long span = intOf(user_, "max_nivel") - intOf(user_, "min_nivel");
        user_["min_nivel"] = intOf(user_, "max_nivel");
        user_["max_nivel"] = intOf(user_, "max_nivel") + span * 3 / 2;
        add("nivel", 1);
    }
}

Json& PlayerRecord::squad()
{
    return user_["plantilla"];
}

// The pointer leads into the record itself, so what is written through it is sent with the next
// whole().
Json* PlayerRecord::footballer(const std::string& squadId)
{
    Json& players = squad();
    auto found = players.find(squadId);
    return found == players.end() ? nullptr : &*found;
}

std::string PlayerRecord::sign(Json footballer)
{
    // New ids start at 1001 and lie above both the keys and the "id" fields of the squad. With a
    // key 1004 and an "id" of 1007, the new footballer gets 1008. The same id is used as key and
    // field.
    long long highest = 1000;
    for (const auto& [id, member] : squad().items())
        highest = std::max({highest, intOf(member, "id"), std::atoll(id.c_str())});
    const std::string id = std::to_string(highest + 1);
    footballer["id"] = id;
    footballer["id_equipo"] = intOf(user_, "id_equipo");
    footballer["convocado"] = 0;
    footballer["id_pos_campo"] = 0;
    if (!footballer.contains("ef"))
        footballer["ef"] = 100;
    if (!footballer.contains("nuevo_rango"))
        footballer["nuevo_rango"] = std::max<long long>(1, intOf(footballer, "rango"));
    squad()[id] = std::move(footballer);
    return id;
}

// Only members whose "convocado" is 1 count. Finishing a training or an improvement does not call
// this, so the totals stay as last counted until it runs again.
void PlayerRecord::recountTeamStrength()
{
    long long attack = 0;
    long long defense = 0;
    for (const auto& [id, member] : squad().items()) {
        if (intOf(member, "convocado") != 1)
            continue;
        attack += intOf(member, "ataque");
        defense += intOf(member, "defensa");
    }
    user_["ataque"] = attack;
    user_["defensa"] = defense;
}

// The share of the base strength that fitness adds or takes away, in tenths: fitness 20 takes off
// one tenth, 59 changes nothing, 94 adds one tenth and 95 adds two.
int PlayerRecord::fitnessFactorTenths(int fitness)
{
    if (fitness < 30)
        return -1;
    if (fitness < 60)
        return 0;
    if (fitness < 95)
        return 1;
    return 2;
}

namespace {

// Attack and defence from their parts at a fitness, as the client estimates them.
void recomputeStrength(Json& footballer, int factorTenths)
{
    for (const std::string side : {"ataque", "defensa"}) {
        // Fitness acts on the points and level parts alone, and the "_vg" part is added whole.
        // With 40 points, 15 for level, 4 in "_vg" and a factor of 2, the base is 55, the fitness
        // part 11 and the total 70.
        const long long base = intOf(footballer, side + "_ptos") + intOf(footballer, side + "_nivel");
        const long long fitnessPart = std::lround(static_cast<double>(factorTenths) * static_cast<double>(base) / 10.0);
        footballer[side + "_ef"] = fitnessPart;
        footballer[side] = base + fitnessPart + intOf(footballer, side + "_vg");
    }
}

} // namespace

// Sets the state and the timer only; the countdown field is filled in when the record is settled.
// A footballer already in training has his times replaced by the new ones.
void PlayerRecord::startTraining(const std::string& squadId, long long seconds)
{
    Json* player = footballer(squadId);
    if (!player)
        return;
    const long long start = now();
    (*player)["convocado"] = 4;
    (*player)["id_pos_campo"] = 0;
    (*player)["inicio_entrenamiento"] = start;
    trainingStarts_[squadId] = start;
    trainingEnds_[squadId] = start + seconds;
}

void PlayerRecord::finishTraining(const std::string& squadId)
{
    Json* player = footballer(squadId);
    // The timers go even when the footballer is no longer in the squad, or settling would meet the
    // expired entry again each time.
    trainingEnds_.erase(squadId);
    trainingStarts_.erase(squadId);
    if (!player)
        return;
    (*player)["convocado"] = 0;
    (*player)["ef"] = 100;
    (*player)["countdown_entrenamiento"] = 0;
    recomputeStrength(*player, fitnessFactorTenths(100));
}

void PlayerRecord::stopTraining(const std::string& squadId)
{
    Json* player = footballer(squadId);
    auto end = trainingEnds_.find(squadId);
    auto start = trainingStarts_.find(squadId);
    // Both times are needed to tell how much was done, and the end must lie after the start,
    // because their difference is the divisor below.
    if (player && end != trainingEnds_.end() && start != trainingStarts_.end() && end->second > start->second) {
        // The fitness gained so far stays.
        const long long fitness = intOf(*player, "ef");
        // Stopped after 300 of 600 seconds, a footballer at fitness 60 has half of the missing 40
        // and ends at 80. The limits keep the share between none and all if the clock reads before
        // the start or past the end.
        const double done = std::clamp(static_cast<double>(now() - start->second) /
                                           static_cast<double>(end->second - start->second), 0.0, 1.0);
        const int reached = static_cast<int>(fitness + std::floor((100 - fitness) * done));
        (*player)["ef"] = reached;
        recomputeStrength(*player, fitnessFactorTenths(reached));
    }
    trainingEnds_.erase(squadId);
    trainingStarts_.erase(squadId);
    if (player) {
        (*player)["convocado"] = 0;
        (*player)["countdown_entrenamiento"] = 0;
    }
}

void PlayerRecord::promiseImprovement(Json& footballer)
{
    // A record without level parts keeps the promise it came with.
    if (!footballer.contains("new_ataque_nivel") || !footballer.contains("new_defensa_nivel"))
        return;
    // The sum is done on a copy, so the footballer keeps his present strength and only the two
    // promised totals are written back.
    Json improved = footballer;
    improved["ataque_nivel"] = intOf(footballer, "new_ataque_nivel");
    improved["defensa_nivel"] = intOf(footballer, "new_defensa_nivel");
    recomputeStrength(improved, fitnessFactorTenths(static_cast<int>(intOf(footballer, "ef"))));
    footballer["nuevo_ataque"] = improved["ataque"];
    footballer["nueva_defensa"] = improved["defensa"];
}

void PlayerRecord::startImprovement(const std::string& squadId, long long seconds)
{
    Json* player = footballer(squadId);
    if (!player)
        return;
    (*player)["convocado"] = 3;
    (*player)["id_pos_campo"] = 0;
    improvementEnds_[squadId] = now() + seconds;
}

void PlayerRecord::finishImprovement(const std::string& squadId)
{
    Json* player = footballer(squadId);
    improvementEnds_.erase(squadId);
    if (!player)
        return;
    Json& p = *player;
    // The rank never drops: the promised one counts only if it is higher than the present one, and
    // the least is 1.
    const long long range = std::max(intOf(p, "nuevo_rango"), std::max<long long>(1, intOf(p, "rango")));
    p["nivel"] = std::max<long long>(1, intOf(p, "nivel")) + 1;
    p["rango"] = range;
    p["ataque_nivel"] = intOf(p, "new_ataque_nivel");
    p["defensa_nivel"] = intOf(p, "new_defensa_nivel");
    p["convocado"] = 0;
    p["countdown_mejora"] = 0;
    // Unlike a finished training, an improvement leaves fitness as it was, so the strength is
    // worked out at the present value.
    recomputeStrength(p, fitnessFactorTenths(static_cast<int>(intOf(p, "ef"))));
    // What the next improvement would give.
    p["new_ataque_nivel"] = intOf(p, "ataque_nivel") + 3;
    p["new_defensa_nivel"] = intOf(p, "defensa_nivel") + 3;
    // Must follow the new level parts, which it reads. If the attack part has just become 6, the
    // next improvement offers 9 and the promised total is counted with that 9.
    promiseImprovement(p);
    p["nuevo_rango"] = range;
}

long long PlayerRecord::trainingSecondsLeft(const std::string& squadId) const
{
    auto end = trainingEnds_.find(squadId);
    return end == trainingEnds_.end() ? 0 : std::max<long long>(0, end->second - now());
}

long long PlayerRecord::improvementSecondsLeft(const std::string& squadId) const
{
    auto end = improvementEnds_.find(squadId);
    return end == improvementEnds_.end() ? 0 : std::max<long long>(0, end->second - now());
}

Json& PlayerRecord::missions()
{
    return user_["misiones"];
}

void PlayerRecord::settleEnergy()
{
    const long long maximum = intOf(user_, "energia_maxima");
    long long energy = intOf(user_, "energia");
    const long long moment = now();
    // While energy is full the mark moves along with the clock, so time spent at the maximum earns
    // nothing later.
    if (energy >= maximum) {
        energyCountedAt_ = moment;
        user_["countdown"] = 0;
        return;
    }
    // With 3 of 10 points and 700 seconds since the mark, two points are due. The mark moves on by
    // 600 seconds, not to now, so the other 100 still count and the countdown shows 200.
    const long long points = (moment - energyCountedAt_) / kSecondsPerEnergyPoint;
    energy = std::min(maximum, energy + points);
    energyCountedAt_ += points * kSecondsPerEnergyPoint;
    user_["energia"] = energy;
    user_["countdown"] = energy >= maximum ? 0 : kSecondsPerEnergyPoint - (moment - energyCountedAt_);
}

void PlayerRecord::settleMissionTimes()
{
    Json& missions = user_["misiones"];
    std::vector<std::string> expired;
    for (auto& [key, mission] : missions.items()) {
        // Tutorial missions have no time limit here.
        if (!mission.is_object() || intOf(mission, "tutorial") != 0)
            continue;
        const long long left = intOf(mission, "tiempo_restante");
        // No time left and no known end means an untimed mission. One with a known end must go on,
        // since its own field reads 0 or less once the time is out.
        if (left <= 0 && !missionEnds_.count(key))
            continue;
        // The end is fixed the first time a timed mission is met. Later calls find it stored and
        // ignore the remaining time in the record, which is rewritten from it.
        auto end = missionEnds_.try_emplace(key, now() + left).first->second;
        mission["tiempo_restante"] = end - now();
        // A running mission whose time ran out is gone; a complete one waits to be collected.
        if (end <= now() && intOf(mission, "estado") != 3)
            expired.push_back(key);
    }
    // Erased after the walk, because removing entries during it would upset the iteration.
    for (const auto& key : expired) {
        missions.erase(key);
        missionEnds_.erase(key);
    }
}

void PlayerRecord::settleCountdowns()
{
    // The finished ids are collected first: finishTraining() and finishImprovement() erase from
    // the very maps these loops walk.
    std::vector<std::string> trained;
    for (const auto& [id, end] : trainingEnds_) {
        if (Json* player = footballer(id))
            (*player)["countdown_entrenamiento"] = std::max<long long>(0, end - now());
        if (end <= now())
            trained.push_back(id);
    }
    for (const auto& id : trained)
        finishTraining(id);
    std::vector<std::string> improved;
    for (const auto& [id, end] : improvementEnds_) {
        if (Json* player = footballer(id))
            (*player)["countdown_mejora"] = std::max<long long>(0, end - now());
        if (end <= now())
            improved.push_back(id);
    }
    for (const auto& id : improved)
        finishImprovement(id);
    settleMissionTimes();
}

} // namespace standin
