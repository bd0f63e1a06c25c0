#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

#include <memory>

// What an answer changes in the game's state (the user record it carries),
// as the request manager hands it over on the main thread: for every answer
// with default handling before the error handler shows anything and before
// the caller gets it, and for an answer a caller took without default
// handling and hands back (VSMRequestManager::applyAnswer). The library may
// not reach the managers, so the one above that keeps the user implements it
// once and the composition root installs its maker at start-up; reaching it
// before then is a std::logic_error.
class RequestAnswerApplier {
public:
    static constexpr const char* kInstalledName = "RequestAnswerApplier";
    // Dropped after the request manager, whose answers it applies.
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Library, 91};

    using Make = base::Installed<RequestAnswerApplier>::Make;

    static RequestAnswerApplier& shared() { return base::Installed<RequestAnswerApplier>::shared(); }
    // The maker the program uses; returns the one it replaces.
    static Make installMaker(Make make) { return base::Installed<RequestAnswerApplier>::installMaker(make); }

    virtual ~RequestAnswerApplier() = default;

    // Main thread.
    virtual void applyAnswer(const Json& answer) = 0;
};
