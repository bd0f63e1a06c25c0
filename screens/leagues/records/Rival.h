#pragma once

#include "platform/base/Json.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/squad/records/ShopItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One side of a played match (the user's own included), or another manager's
// team as an opponent: name, level, budget, attack, defence, club, content
// bases, goals of both legs, starters, squad and equipment. Read once from a
// server dictionary through the null-safe readers. Subclasses (the sprint
// opponent) read their own keys after this reading. Main thread only.
class Rival {
public:
    // Record types: how the squad is read (the footballers' kits).
    static constexpr int kTypeUser = 0;
    static constexpr int kTypeOther = 1;

    // As plain init leaves it: empty texts, no squad, no equipment, zeros.
    Rival();
    // Reads a side. The squad's footballers take the record type for their
    // kits but never touch the user's reminders, whatever the type.
    Rival(const Json& dict, int type);
    virtual ~Rival();

    static std::shared_ptr<Rival> initWithDictionary(const Json& dict, int type = kTypeOther);

    // The decimal text of myId is the logged-in user's id.
    bool isTheUser() const;

    int level() const { return level_; }
    void setLevel(int v) { level_ = v; }
    int budget() const { return budget_; }
    void setBudget(int v) { budget_ = v; }
    int attack() const { return attack_; }
    void setAttack(int v) { attack_ = v; }
    int defense() const { return defense_; }
    void setDefense(int v) { defense_ = v; }
    int idTeam() const { return idTeam_; }
    void setIdTeam(int v) { idTeam_ = v; }
    int myId() const { return myId_; }
    void setMyId(int v) { myId_ = v; }
    // Counters no key fills.
    int won() const { return won_; }
    void setWon(int v) { won_ = v; }
    int lost() const { return lost_; }
    void setLost(int v) { lost_ = v; }
    int draw() const { return draw_; }
    void setDraw(int v) { draw_ = v; }
    int partners() const { return partners_; }
    void setPartners(int v) { partners_ = v; }
    int position() const { return position_; }
    void setPosition(int v) { position_ = v; }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& cdnBase() const { return cdnBase_; }
    void setCdnBase(std::optional<std::string> v) { cdnBase_ = std::move(v); }
    const std::optional<std::string>& cdnBaseCustom() const { return cdnBaseCustom_; }
    void setCdnBaseCustom(std::optional<std::string> v) { cdnBaseCustom_ = std::move(v); }
    const std::shared_ptr<FootballersList>& listFootballers() const { return listFootballers_; }
    void setListFootballers(std::shared_ptr<FootballersList> v) { listFootballers_ = std::move(v); }
    // Nothing when the side came without "equipamientos".
    using Equipments = std::vector<std::shared_ptr<ShopItem>>;
    const std::optional<Equipments>& equipments() const { return equipments_; }
    void setEquipments(std::optional<Equipments> v) { equipments_ = std::move(v); }
    int goals() const { return goals_; }
    void setGoals(int v) { goals_ = v; }
    int returnGoals() const { return returnGoals_; }
    void setReturnGoals(int v) { returnGoals_ = v; }
    // The starters: "card:x" elements joined by ",".
    const std::optional<std::string>& finalTitulars() const { return finalTitulars_; }
    void setFinalTitulars(std::optional<std::string> v) { finalTitulars_ = std::move(v); }
    // Which legs of a two-leg tie are played ("ida", "vuelta").
    const std::optional<std::string>& jugadoIdaVuelta() const { return jugadoIdaVuelta_; }
    void setJugadoIdaVuelta(std::optional<std::string> v) { jugadoIdaVuelta_ = std::move(v); }

    // Whether the card id is among the starters: each element's leading
    // integer before ":" (text that is not a number reads 0).
    bool hasTitular(int idUserFootballer) const;

    Rival(const Rival&) = delete;
    Rival& operator=(const Rival&) = delete;

private:
    int level_ = 0, budget_ = 0, attack_ = 0, defense_ = 0, idTeam_ = 0, myId_ = 0;
    int won_ = 0, lost_ = 0, draw_ = 0, partners_ = 0, position_ = 0;
    std::optional<std::string> name_, cdnBase_, cdnBaseCustom_;
    std::shared_ptr<FootballersList> listFootballers_;
    std::optional<Equipments> equipments_;
    int goals_ = 0, returnGoals_ = 0;
    std::optional<std::string> finalTitulars_, jugadoIdaVuelta_;
};
