#pragma once

#include "platform/base/Json.h"
#include "screens/squad/records/ShopItem.h"

#include <memory>
#include <optional>
#include <string>

// The prizes of one place of a tournament, as the team sheet's trophies and
// the leagues read them: the award's name and place, and its equipment prize.
// Main thread only.
class TournamentAward {
public:
    // Prize types of a prize entry {"tipo", "cantidad", "datos"}.
    static constexpr int kPrizeEquipment = 4;

    TournamentAward() = default;
    // From an award {"posicion", "nombre", "premio": [prize entries]}.
    static std::shared_ptr<TournamentAward> initWithDictionary(const Json& dict);
    // From a bare list of prize entries: no name, place 0.
    static std::shared_ptr<TournamentAward> initWithArray(const Json& prizes);

    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    // Nothing fills it.
    int amount() const { return amount_; }
    int position() const { return position_; }
    // The item of the last equipment prize entry, or null.
    const std::shared_ptr<ShopItem>& equipment() const { return equipment_; }

private:
    void readPrizes(const Json& prizes);

    std::optional<std::string> name_;
    int amount_ = 0;
    int position_ = 0;
    std::shared_ptr<ShopItem> equipment_;
};
