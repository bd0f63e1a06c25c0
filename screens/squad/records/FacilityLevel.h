#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>

// One level of one of the club's sixteen facilities: its state, and above
// level 0 its name, costs, benefit and partner bonus. Main thread only.
class FacilityLevel {
public:
    static constexpr int kStatusAvailable = 0;
    static constexpr int kStatusOwned = 1;

    // `level`: the index in its facility's list (0: not built); `identifier`:
    // the facility's index (0 to 15).
    FacilityLevel(const Json& dict, int level, int identifier);
    static std::shared_ptr<FacilityLevel> initWithDictionary(const Json& dict, int level, int identifier)
    {
        return std::make_shared<FacilityLevel>(dict, level, identifier);
    }

    bool isOwned() const { return status_ == kStatusOwned; }
    // "instalacion.<facility>_<level>[_<club>].png"
    std::string getMapImageName() const;
    // "instalaciones.inst_mini_<facility>_<level>[_<club>].jpg"
    std::string getDetailMenuImageName() const;

    int facilityLevel() const { return facilityLevel_; }
    int identifier() const { return identifier_; }
    int status() const { return status_; }
    void setStatus(int status) { status_ = status; }
    bool isCustomizable() const { return isCustomizable_; }
    const std::optional<std::string>& name() const { return name_; }
    int idFacility() const { return idFacility_; }
    int benefit() const { return benefit_; }
    int budgetCost() const { return budgetCost_; }
    int shieldCost() const { return shieldCost_; }
    int minLevel() const { return minLevel_; }
    int minPartners() const { return minPartners_; }
    int maxBonus() const { return maxBonus_; }
    int bonusEachPartner() const { return bonusEachPartner_; }
    // The partners' bonus, 0 to maxBonus.
    int bonus() const { return bonus_; }
    int cooldown() const { return cooldown_; }

private:
    int facilityLevel_ = 0, identifier_ = 0, status_ = 0;
    bool isCustomizable_ = false;
    std::optional<std::string> name_;
    int idFacility_ = 0, benefit_ = 0, budgetCost_ = 0, shieldCost_ = 0, minLevel_ = 0, minPartners_ = 0;
    int maxBonus_ = 0, bonusEachPartner_ = 0, bonus_ = 0, cooldown_ = 0;
};
