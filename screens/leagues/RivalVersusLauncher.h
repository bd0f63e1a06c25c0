#pragma once

#include <memory>

class MatchResults;
class Rival;

// What a rival row asks of the challenge screen: a challenge against its
// rival, or the hand-over of a match played from the rival's team sheet.
class RivalVersusLauncher {
public:
    virtual ~RivalVersusLauncher() = default;
    virtual void launchVersusWithRival(const std::shared_ptr<Rival>& rival) = 0;
    virtual void launchVersusWithMatchResults(const std::shared_ptr<MatchResults>& /*result*/) {}
};
