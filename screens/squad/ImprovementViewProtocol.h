#pragma once

#include <memory>

class Footballer;
class ImprovementView;

// The improvement screen behind its slots.
class ImprovementViewProtocol {
public:
    virtual ~ImprovementViewProtocol() = default;
    // An empty slot was tapped: pick a footballer for it.
    virtual void improvementViewSelectedFootboller(ImprovementView& view) = 0;
    // Finish the slot's improvement at once (confirmed).
    virtual void terminatePlayer(ImprovementView& view) = 0;
    // The slot's improvement time is up.
    virtual void refreshControllerTimerEndWithFootballer(const std::shared_ptr<Footballer>& /*footballer*/) {}
};
