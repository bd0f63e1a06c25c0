#pragma once

#include "platform/base/Json.h"
#include "platform/gfx/Image.h"

#include <memory>
#include <string>
#include <vector>

class SprintRanking;
class SprintSummary;
class SprintUser;

// One round of a sprint as the "sprints" script describes it: state, name,
// the user's category, position and points, the opponents, the category
// tiers with their prizes and the start countdown, counted from the moment
// the record was filled. The server decides every change; the screens only
// set the state after a collection and the played count, an opponent's
// result and the summary after a match. Main thread only.
class SprintRound {
public:
    // Round states ("status").
    static constexpr int kStateAnnounced = 1;
    static constexpr int kStateOpen = 2;
    static constexpr int kStateEnrolled = 3;
    static constexpr int kStatePrizeWaiting = 4;
    static constexpr int kStateFinished = 5;
    static constexpr int kStateProcessing = 6;

    SprintRound();
    ~SprintRound();
    static std::shared_ptr<SprintRound> initWithDictionary(const Json& dict);
    // Reads everything anew; "now" becomes the countdown's reference and the
    // local changes are dropped.
    void fillWithDictionary(const Json& dict);

    // Seconds left before the round starts, never negative.
    int comingSoonTime() const;
    // The category badge: the round's code once the user has a position,
    // else the "not played" badge.
    std::string imageCategoryName() const;
    gfx::ImageRef imageCategory() const;
    static std::string imageCategoryNameWithCategory(const std::string& code);
    // Reports the prizes of the user's tier ("Cash:Road", "Coins:Road").
    void sendAnalyticsEvent() const;

    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    const std::string& name() const { return name_; }
    int roundId() const { return roundId_; }
    const std::string& category() const { return category_; }
    int rankingPosition() const { return rankingPosition_; }
    int points() const { return points_; }
    int totalMatches() const { return totalMatches_; }
    int playedMatches() const { return playedMatches_; }
    void setPlayedMatches(int played) { playedMatches_ = played; }
    int jointSprintCost() const { return jointSprintCost_; }
    const std::vector<std::shared_ptr<SprintUser>>& rivals() const { return rivals_; }
    const std::vector<std::shared_ptr<SprintRanking>>& rewards() const { return rewards_; }
    const std::shared_ptr<SprintSummary>& sprintSummary() const { return sprintSummary_; }
    void setSprintSummary(std::shared_ptr<SprintSummary> summary) { sprintSummary_ = std::move(summary); }

private:
    double dateReadedFromDatabase_ = 0;
    int comingSoonTime_ = 0;
    int state_ = 0;
    std::string name_;
    int roundId_ = 0;
    std::string category_;
    int rankingPosition_ = 0;
    int points_ = 0;
    int totalMatches_ = 0;
    int playedMatches_ = 0;
    int jointSprintCost_ = 0;
    std::vector<std::shared_ptr<SprintUser>> rivals_;
    std::shared_ptr<SprintSummary> sprintSummary_;
    std::vector<std::shared_ptr<SprintRanking>> rewards_;
};
