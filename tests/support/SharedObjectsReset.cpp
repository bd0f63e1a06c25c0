/*
 * Reports each name that resetAll() returns as a non-fatal failure, so one run lists them all.
 */
#include "tests/support/SharedObjectsReset.h"

#include "platform/base/Shared.h"

#include <gtest/gtest.h>

void resetSharedObjects()
{
    for (const std::string& name : base::SharedRegistry::resetAll())
        ADD_FAILURE() << name << " was made again while the shared objects were being dropped";
}
