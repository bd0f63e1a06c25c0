#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <string>
#include <vector>

// One part of the manager's reputation as the server computed it: its points,
// its share of the part's maximum and its range (bronze to master, 0-based).
// The five parts go by type: 0 level, 1 leagues, 2 tournaments, 3 players,
// 4 cash and shields.
class Reputation {
public:
    enum Type : int { kLevel = 0, kLeagues = 1, kTournaments = 2, kPlayers = 3, kCashShields = 4 };
    static constexpr int kTypeCount = 5;

    // The part keys of "user_reputacion", by type.
    static constexpr const char* kKeys[kTypeCount] = {"nivel", "ligas", "torneos", "jugadores", "cash_shields"};

    // One part per key of "user_reputacion" that names one of the five parts.
    // A key outside the five is left out: it would otherwise pose as the level
    // part (type 0) and, depending on where it sorts, hide the real one from
    // the look-ups by type.
    static std::vector<std::shared_ptr<const Reputation>> makeArrayOfReputationWithDictionary(const Json& parts);

    // A part from its record and key. An unknown key gives type 0 without
    // any extra field.
    static std::shared_ptr<const Reputation> initWithDictionary(const Json& part, const std::string& key);

    // The type of a part key; -1 for a key outside the five.
    static int typeForKey(const std::string& key);

    // A fraction of the part's maximum (1 is the full pentagon's corner);
    // taken as sent, outside 0-1 included.
    float percentage() const { return percentage_; }
    int value() const { return value_; }
    // 0 bronze to 4 master; -1 when "rango" is missing (or 0).
    int range() const { return range_; }
    int type() const { return type_; }
    int level() const { return level_; }
    // 0 or less: the user plays no league.
    int division() const { return division_; }
    int pack() const { return pack_; }
    // The part's "rangos" as sent; nothing reads it yet.
    const Json& rangesDict() const { return rangesDict_; }

private:
    float percentage_ = 0;
    int value_ = 0;
    int range_ = -1;
    int type_ = 0;
    int level_ = 0;
    int division_ = 0;
    int pack_ = 0;
    Json rangesDict_;
};
