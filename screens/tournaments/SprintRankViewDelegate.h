#pragma once

#include <memory>

class SprintRanking;

// Hears which category badge was tapped.
class SprintRankViewDelegate {
public:
    virtual ~SprintRankViewDelegate() = default;
    virtual void sprintRankTapped(const std::shared_ptr<SprintRanking>& /*ranking*/) {}
};
