/*
 * Keeps one countdown for the offer: the first fillHome that finds the promo fixes its end time,
 * later ones work out the seconds left from it, and a matching purchase ends it for good.
 */
#include "server/BeginnerOffer.h"

#include "server/RecordReading.h"

namespace standin {

namespace {

// A home "promo" of no button of its own is the beginner offer.
bool isBeginnerOffer(const Json& promo)
{
    return promo.is_object() && intOf(promo, "tipo_boton_escritorio") == 0 && promo.contains("time_megapremio");
}

} // namespace

void BeginnerOffer::purchased(long long shields, const Json& config, long long now)
{
    const long long offered = intOf(config, "config_escudos_principiante") + intOf(config, "config_oferta_principiante");
    if (runs(now) && offered > 0 && shields == offered)
        bought_ = true;
}

void BeginnerOffer::fillHome(Json& data, long long now)
{
    if (!data.is_object() || !data.contains("promo") || !isBeginnerOffer(data["promo"]))
        return;
    Json& promo = data["promo"];
    if (endsAt_ == 0 && !bought_)
        endsAt_ = now + intOf(promo, "time_megapremio");
    // Offered at 1000 with 600 seconds, it ends at 1600: an answer at 1200 says 400, one at 1600
    // loses the promo.
    if (!runs(now)) {
        data.erase("promo");
        return;
    }
    promo["time_megapremio"] = endsAt_ - now;
}

} // namespace standin
