#pragma once

#include "platform/base/Json.h"

// Where the configuration manager hands the configuration's club list. The
// club manager reads the configuration and implements this, so neither
// includes the other.
class FranchiseList {
public:
    // The club manager's shared instance.
    static FranchiseList& current();

    virtual void loadWithDictionary(const Json& dictionary) = 0;

protected:
    ~FranchiseList() = default;
};
