#pragma once

#include "Managers/Employee.h"

// The assistant coach: how many footballers can train and be improved at
// once, and the highest level an improvement can reach.
class AssistantCoach : public Employee {
public:
    // The abilities are read from "habilidades" whenever there is a record,
    // even one whose texts are missing.
    explicit AssistantCoach(const Json& dictionary = Json());

    int trainingGaps() const { return trainingGaps_; }
    void setTrainingGaps(int gaps) { trainingGaps_ = gaps; }
    int improvementGaps() const { return improvementGaps_; }
    void setImprovementGaps(int gaps) { improvementGaps_ = gaps; }
    int maxImprovementLevel() const { return maxImprovementLevel_; }
    void setMaxImprovementLevel(int level) { maxImprovementLevel_ = level; }

private:
    int trainingGaps_ = 0;
    int improvementGaps_ = 0;
    int maxImprovementLevel_ = 0;
};
