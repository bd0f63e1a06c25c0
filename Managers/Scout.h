#pragma once

#include "Managers/Employee.h"

// The scout: kept, read by no screen.
class Scout : public Employee {
public:
    explicit Scout(const Json& dictionary = Json()) : Employee(dictionary) { setType(kTypeScout); }
};
