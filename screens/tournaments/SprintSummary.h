#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <string>

// What one sprint match changed in the user's standing: category, position
// and points before and after, and the points of the win, the streak and the
// wins in total. Main thread only.
class SprintSummary {
public:
    SprintSummary() = default;
    explicit SprintSummary(const Json& dict);
    static std::shared_ptr<SprintSummary> initWithDictionary(const Json& dict)
    {
        return std::make_shared<SprintSummary>(dict);
    }

    const std::string& actualRankingCategory() const { return actualRankingCategory_; }
    const std::string& pastRankingCategory() const { return pastRankingCategory_; }
    int actualRankingPosition() const { return actualRankingPosition_; }
    int pastRankingPosition() const { return pastRankingPosition_; }
    int actualRankingPoints() const { return actualRankingPoints_; }
    int pastRankingPoints() const { return pastRankingPoints_; }
    int victoryPoints() const { return victoryPoints_; }
    int streakVictoryPoints() const { return streakVictoryPoints_; }
    int totalVictoryPoints() const { return totalVictoryPoints_; }
    int victoryNumber() const { return victoryNumber_; }
    int streakVictoryNumber() const { return streakVictoryNumber_; }
    int totalVictoryNumber() const { return totalVictoryNumber_; }

private:
    std::string actualRankingCategory_;
    std::string pastRankingCategory_;
    int actualRankingPosition_ = 0;
    int pastRankingPosition_ = 0;
    int actualRankingPoints_ = 0;
    int pastRankingPoints_ = 0;
    int victoryPoints_ = 0;
    int streakVictoryPoints_ = 0;
    int totalVictoryPoints_ = 0;
    int victoryNumber_ = 0;
    int streakVictoryNumber_ = 0;
    int totalVictoryNumber_ = 0;
};
