/*
 * Reads one market offer from its record and turns the seconds stored in it into a running
 * countdown. The constructor keeps the seconds as read and stamps the moment of reading.
 * limitedTime then subtracts the time elapsed since that stamp on each call, so no timer has to
 * tick.
 */
#include "screens/market/Signing.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "platform/base/RunLoop.h"
#include "screens/squad/records/Footballer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using VSMSafeAccess::vsm_intForKey;

Signing::Signing(const Json& dictionary)
    : myFootballer_(Footballer::makeFootballerWithDictionary(dictionary, kRealTeamPlayerType))
{
    const int kind = vsm_intForKey(dictionary, "limitado");
    isLimitedEdition_ = kind == kLimitedEdition;
    isDirectBuyLicense_ = kind == kDirectBuyLicense;
    isFeaturedPlayer_ = vsm_intForKey(dictionary, "crack") != 0;
    shieldCost_ = vsm_intForKey(dictionary, "escudos");
    budgetCost_ = vsm_intForKey(dictionary, "precio");
    // The first branch wins: a featured player that is also a limited edition counts down from
    // "fecha_limited", not "fin_subasta".
    if (isLimitedEdition_ || isDirectBuyLicense_) {
        limitedUnits_ = vsm_intForKey(dictionary, "unidades");
        limitedTime_ = vsm_intForKey(dictionary, "fecha_limited");
        noLimitedShieldCost_ = vsm_intForKey(dictionary, "escudos_sin");
        dateReadedFromDatabase_ = base::now();
    } else if (isFeaturedPlayer_) {
        limitedTime_ = vsm_intForKey(dictionary, "fin_subasta");
        dateReadedFromDatabase_ = base::now();
    }
}

Signing::~Signing() = default;

int Signing::limitedTime() const { return secondsLeft(limitedTime_); }

int Signing::secondsLeft(int seconds) const
{
    if (!dateReadedFromDatabase_)
        return seconds;
    const double elapsed = base::now() - *dateReadedFromDatabase_;
    // A clock set back counts nothing; whole seconds only.
    const std::int64_t whole = elapsed > 0 ? std::int64_t(std::min(elapsed, 1e15)) : 0;
    // Subtracted in 64 bits because the elapsed part can exceed an int. With 90 read and 30.7
    // seconds gone the result is 60; after 100.2 seconds it is -10.
    const std::int64_t left = std::int64_t(seconds) - whole;
    return int(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
