#pragma once

#include "platform/base/Json.h"
#include "screens/squad/records/ShopItem.h"

#include <memory>
#include <optional>
#include <string>

// The prizes of one place of a tournament (cash, shields, experience, an
// equipment item), its tier and the final place, as the tournament screens
// and the team sheet's trophies read them. Main thread only.
class TournamentAward {
public:
    // Prize types of a prize entry {"tipo", "cantidad", "datos"}; others are
    // ignored.
    static constexpr int kPrizeShields = 1;
    static constexpr int kPrizeMoney = 2;
    static constexpr int kPrizeEquipment = 4;
    static constexpr int kPrizeExperience = 5;

    // Tiers: first, second and third place.
    static constexpr int kTierNone = 0;
    static constexpr int kTierGold = 1;
    static constexpr int kTierSilver = 2;
    static constexpr int kTierBronze = 3;

    TournamentAward() = default;
    // From an award {"posicion", "nombre", "premio": [prize entries]}.
    static std::shared_ptr<TournamentAward> initWithDictionary(const Json& dict);
    // From a bare list of prize entries: no name, place 0.
    static std::shared_ptr<TournamentAward> initWithArray(const Json& prizes);

    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    int money() const { return money_; }
    int exp() const { return exp_; }
    int shields() const { return shields_; }
    // Nothing fills these two.
    int amount() const { return amount_; }
    int myID() const { return myID_; }
    int position() const { return position_; }
    int typeAward() const { return typeAward_; }
    // Stores the tier; a known tier also takes its text ("torneos" "oro",
    // "plata", "bronce") as the name, any other keeps the name.
    void setTypeAward(int tier);
    // The item of the last equipment prize entry, or null.
    const std::shared_ptr<ShopItem>& equipment() const { return equipment_; }

private:
    void readPrizes(const Json& prizes);

    std::optional<std::string> name_;
    int money_ = 0;
    int exp_ = 0;
    int shields_ = 0;
    int amount_ = 0;
    int myID_ = 0;
    int position_ = 0;
    int typeAward_ = kTierNone;
    std::shared_ptr<ShopItem> equipment_;
};
