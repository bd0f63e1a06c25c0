#pragma once

#include "platform/base/Json.h"

namespace standin {

// The beginner offer of a run, which the home answer brings as a "promo"
// without a button ("tipo_boton_escritorio" 0) and its seconds left
// ("time_megapremio"): its countdown runs on the server's clock from the
// first home answer that offers it, and once bought it is gone. The offer
// is bought by a shields purchase of exactly its shields and free shields
// together (the configuration's "config_escudos_principiante" and
// "config_oferta_principiante"), the rise by which the store tells it too.
class BeginnerOffer {
public:
    // Shields a verified purchase credited at `now`.
    void purchased(long long shields, const Json& config, long long now);
    // A home answer's "datos" with the offer as the run has it: its seconds
    // left, or no offer once bought or run out.
    void fillHome(Json& data, long long now);

private:
    bool runs(long long now) const { return endsAt_ > now && !bought_; }

    long long endsAt_ = 0; // 0 until a home answer offers it
    bool bought_ = false;
};

} // namespace standin
