/*
 * Turns the server's record of a round into typed fields and answers questions derived from them.
 * fillWithDictionary does the reading and can run again on the same object, so it empties the
 * lists and the summary it rebuilds or drops. The countdown, the badge name and the analytics
 * report are then worked out on request from what that call stored.
 */
#include "screens/tournaments/SprintRound.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "platform/base/RunLoop.h"
#include "platform/services/GameAnalytics.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintSummary.h"
#include "screens/tournaments/SprintUser.h"

#include <cmath>
#include <limits>

using namespace VSMSafeAccess;

SprintRound::SprintRound() = default;
SprintRound::~SprintRound() = default;

std::shared_ptr<SprintRound> SprintRound::initWithDictionary(const Json& dict)
{
    auto round = std::make_shared<SprintRound>();
    round->fillWithDictionary(dict);
    return round;
}

void SprintRound::fillWithDictionary(const Json& dict)
{
    name_ = LocaleUppercase::upper(vsm_stringForKey(dict, "nombre").value_or(""));
    state_ = vsm_intForKey(dict, "status");
    roundId_ = vsm_intForKey(dict, "id");

    // Stored together with the seconds left, since comingSoonTime measures the elapsed time from
    // this instant.
    dateReadedFromDatabase_ = base::now();
    comingSoonTime_ = vsm_intForKey(dict, "tiempo_comienzo");

    category_ = vsm_stringForKey(dict, "categoria").value_or("");
    rankingPosition_ = vsm_intForKey(dict, "posicion_ranking");
    points_ = vsm_intForKey(dict, "puntos");
    jointSprintCost_ = vsm_intForKey(dict, "coste_energia");

    rivals_.clear();
    playedMatches_ = 0;
    for (const Json& rival : vsm_arrayValueForKey(dict, "rivales")) {
        if (!rival.is_object())
            continue;
        auto user = SprintUser::initWithDictionary(rival);
        // The played count is not read from the record but derived from the rivals: of five rivals
        // with two still at kNotPlayed, it is 3.
        if (user->state() != SprintUser::kNotPlayed)
            ++playedMatches_;
        rivals_.push_back(std::move(user));
    }

    totalMatches_ = vsm_intForKey(dict, "partidos_totales");
    sprintSummary_.reset();

    rewards_.clear();
    for (const Json& tier : vsm_arrayValueForKey(dict, "premios")) {
        if (!tier.is_object())
            continue;
        auto ranking = SprintRanking::initWithDictionary(tier);
        // Relies on category_ and points_ having been read above. A user with no points gets no
        // tier marked, even when the category code matches.
        if (ranking->rankingCategory() == category_ && points_ > 0)
            ranking->setYourPosition(true);
        rewards_.push_back(std::move(ranking));
    }
}

// Subtracts the time passed since the fill: 90 seconds read and 30.5 elapsed leave 59.5, which
// truncates to 59. The stored value itself never ticks down.
int SprintRound::comingSoonTime() const
{
    const double left = std::trunc(double(comingSoonTime_) + (dateReadedFromDatabase_ - base::now()));
    if (left <= 0)
        return 0;
    // Converting a double beyond the range of int is undefined behaviour, so large values are
    // capped first.
    return left >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(left);
}

std::string SprintRound::imageCategoryNameWithCategory(const std::string& code)
{
    return SprintRanking::fillCode("button_ranking_%@.png", code);
}

std::string SprintRound::imageCategoryName() const
{
    // Positions start at 1; with anything lower the category code is ignored, even if the record
    // carried one.
    return rankingPosition_ >= 1 ? imageCategoryNameWithCategory(category_) : "button_ranking_X.png";
}

gfx::ImageRef SprintRound::imageCategory() const { return gfx::Image::named(imageCategoryName()); }

// Sends one event per prize of type 1 or 2, with the amount as its value, and skips other types. A
// type 2 prize with "cantidad" 50 goes out as "Cash:Road" with 50.
void SprintRound::sendAnalyticsEvent() const
{
    for (const auto& tier : rewards_) {
        if (!tier->yourPosition())
            continue;
        for (const Json& prize : tier->rewards()) {
            const int type = vsm_intForKey(prize, "tipo");
            const char* event = type == 2 ? "Cash:Road" : type == 1 ? "Coins:Road" : nullptr;
            if (event)
                services::GameAnalytics::shared().addDesignEvent(event, double(vsm_intForKey(prize, "cantidad")));
        }
        // Stops at the first tier marked as the user's, so a second marked tier would not be
        // reported.
        return;
    }
}
