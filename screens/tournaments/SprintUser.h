#pragma once

#include "screens/leagues/records/Rival.h"

#include <memory>

// One opponent of a sprint round: the manager's side as any rival, with the
// user's result against it and its place in the round's ranking. Main thread
// only.
class SprintUser : public Rival {
public:
    // Results against this opponent ("estado").
    static constexpr int kNotPlayed = 0;
    static constexpr int kWon = 1;
    static constexpr int kLost = 2;
    static constexpr int kDrawn = 3;

    explicit SprintUser(const Json& dict);
    static std::shared_ptr<SprintUser> initWithDictionary(const Json& dict)
    {
        return std::make_shared<SprintUser>(dict);
    }

    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    int rankingPosition() const { return rankingPosition_; }
    void setRankingPosition(int position) { rankingPosition_ = position; }

private:
    int state_ = 0;
    int rankingPosition_ = 0;
};
