#pragma once

#include <memory>

class Footballer;

// Told by a training bar when the fitness range of its footballer changes.
class VSMProgressBarDelegate {
public:
    virtual ~VSMProgressBarDelegate() = default;
    virtual void viewNeedsToUpdate(const std::shared_ptr<Footballer>& /*footballer*/) {}
};
