#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <optional>

class Footballer;

// One offer of the transfer market as the "subastas" script lists it: the
// footballer (a real-team player), the kind of offer (limited edition, direct
// buy of a licence's player, featured player), its prices and units, and the
// time it has left. A plain value record: it never asks the server and only
// its setters change it. The time left counts on the run loop's clock from
// the moment the record was read.
class Signing {
public:
    static constexpr int kRealTeamPlayerType = 2;
    static constexpr int kLimitedEdition = 1;
    static constexpr int kDirectBuyLicense = 2;

    explicit Signing(const Json& dictionary);
    virtual ~Signing();
    Signing(const Signing&) = default;
    Signing& operator=(const Signing&) = default;

    static std::shared_ptr<Signing> initWithDictionary(const Json& dictionary)
    {
        return std::make_shared<Signing>(dictionary);
    }

    const std::shared_ptr<Footballer>& myFootballer() const { return myFootballer_; }
    void setMyFootballer(std::shared_ptr<Footballer> footballer) { myFootballer_ = std::move(footballer); }
    bool isLimitedEdition() const { return isLimitedEdition_; }
    void setIsLimitedEdition(bool on) { isLimitedEdition_ = on; }
    bool isFeaturedPlayer() const { return isFeaturedPlayer_; }
    void setIsFeaturedPlayer(bool on) { isFeaturedPlayer_ = on; }
    bool isDirectBuyLicense() const { return isDirectBuyLicense_; }
    void setIsDirectBuyLicense(bool on) { isDirectBuyLicense_ = on; }
    int shieldCost() const { return shieldCost_; }
    void setShieldCost(int cost) { shieldCost_ = cost; }
    int budgetCost() const { return budgetCost_; }
    void setBudgetCost(int cost) { budgetCost_ = cost; }
    int limitedUnits() const { return limitedUnits_; }
    void setLimitedUnits(int units) { limitedUnits_ = units; }
    int noLimitedShieldCost() const { return noLimitedShieldCost_; }
    void setNoLimitedShieldCost(int cost) { noLimitedShieldCost_ = cost; }

    // Seconds left of a limited edition, direct buy or featured offer now:
    // the seconds read minus the whole seconds since then. Negative once the
    // time has run out.
    int limitedTime() const;
    // The clock time the record was read at, when it has a time left.
    const std::optional<double>& dateReadedFromDatabase() const { return dateReadedFromDatabase_; }

protected:
    // `seconds` read at dateReadedFromDatabase, counted down to now (0 read
    // time: nothing to count).
    int secondsLeft(int seconds) const;
    void setDateReadedFromDatabase(double when) { dateReadedFromDatabase_ = when; }

private:
    std::shared_ptr<Footballer> myFootballer_;
    bool isLimitedEdition_ = false;
    bool isFeaturedPlayer_ = false;
    bool isDirectBuyLicense_ = false;
    int shieldCost_ = 0;
    int budgetCost_ = 0;
    int limitedUnits_ = 0;
    int limitedTime_ = 0;
    int noLimitedShieldCost_ = 0;
    std::optional<double> dateReadedFromDatabase_;
};
