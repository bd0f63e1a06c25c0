#pragma once

#include "platform/base/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// Footballer lists belong to the squad records, which sit above the managers;
// a club only holds one, made through RecordMakers.
class FootballersList;

class RealTeam;
// Club id text ("%d") -> club.
using RealTeamDictionary = std::map<std::string, std::shared_ptr<RealTeam>>;

// A club as the configuration ("config_todos_equipos") and the club-licence
// screens know it: name, league, official flag, licence state, store product,
// discount and squad. Plain record; main thread.
class RealTeam {
public:
    // Record type of a real club's player, and the keeper-first ordering.
    static constexpr int kRealTeamPlayerType = 2;
    static constexpr int kFootballersOrdering = 1;

    // Licence states.
    static constexpr int kLicenceAvailable = 0;
    static constexpr int kLicenceEquipped = 1;
    static constexpr int kLicenceOwned = 2;

    // Same keys, each club dictionary made into a RealTeam with the key's
    // integer value as the given id. Anything but a dictionary gives an
    // empty one.
    static RealTeamDictionary makeDictionaryOfRealTeamsWithDictionary(const Json& dictionary);

    RealTeam() = default;
    // Filled from a club record; "id_franquicia" wins over `idTeam` when it
    // is non-zero.
    RealTeam(const Json& dictionary, int idTeam);

    bool isAvailable() const { return licStatus_ == kLicenceAvailable; }
    bool isEquiped() const { return licStatus_ == kLicenceEquipped; }
    bool isEquipable() const { return licStatus_ == kLicenceOwned; }

    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    int idTeam() const { return idTeam_; }
    void setIdTeam(int idTeam) { idTeam_ = idTeam; }
    int idLeague() const { return idLeague_; }
    void setIdLeague(int idLeague) { idLeague_ = idLeague; }
    bool isCoorporative() const { return isCoorporative_; }
    void setIsCoorporative(bool coorporative) { isCoorporative_ = coorporative; }
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }
    bool appearsInInitialCreation() const { return appearsInInitialCreation_; }
    void setAppearsInInitialCreation(bool appears) { appearsInInitialCreation_ = appears; }
    int licStatus() const { return licStatus_; }
    void setLicStatus(int status) { licStatus_ = status; }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::optional<std::string>& description() const { return description_; }
    void setDescription(std::optional<std::string> description) { description_ = std::move(description); }
    const std::optional<std::string>& productID() const { return productID_; }
    void setProductID(std::optional<std::string> productID) { productID_ = std::move(productID); }
    const std::shared_ptr<FootballersList>& footballersList() const { return footballersList_; }
    void setFootballersList(std::shared_ptr<FootballersList> list) { footballersList_ = std::move(list); }
    int discount() const { return discount_; }
    void setDiscount(int discount) { discount_ = discount; }

private:
    std::optional<std::string> name_;
    int idTeam_ = 0;
    int idLeague_ = 0;
    bool isCoorporative_ = false;
    bool active_ = false;
    bool appearsInInitialCreation_ = true;
    int licStatus_ = kLicenceAvailable;
    std::optional<std::string> title_;
    std::optional<std::string> description_;
    std::optional<std::string> productID_;
    std::shared_ptr<FootballersList> footballersList_;
    int discount_ = 0;
};
