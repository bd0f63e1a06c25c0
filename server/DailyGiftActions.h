#pragma once

#include "server/PlayerActions.h"

namespace standin {

// The daily gift of a run: collecting it ("daily_bonus" "recoger") gives
// today's gift once, and from then on the home answers carry the row as the
// collection left it, received for today, so the gift is not offered again.
class DailyGiftActions {
public:
    void addTo(ActionTable& table);
    // Puts the row as collected into a home answer's "datos".
    void fillHome(Json& data) const;

private:
    void collect(ActionContext& action);

    bool collectedToday_ = false;
    Json collectedRow_; // the collect answer's "daily", null when it had none
};

} // namespace standin
