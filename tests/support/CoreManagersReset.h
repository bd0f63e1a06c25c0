#pragma once

#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/MissionManager.h"
#include "Managers/PXNFacebookManager.h"
#include "Managers/UserManager.h"

// Drops the process-wide managers of the application core, so the next test
// starts from fresh ones. Header-only: only programs that link the managers
// include it.
inline void resetCoreManagersForTesting()
{
    UserManager::resetSharedManagerForTesting();
    // Waits for a profile picture still being written.
    KLConnectManager::resetSharedManagerForTesting();
    PXNFacebookManager::resetSharedManagerForTesting();
    KLFacebookManager::resetSharedManagerForTesting();
    LeagueManager::resetSharedManagerForTesting();
    MissionManager::resetSharedManagerForTesting();
    EmployeeManager::resetSharedManagerForTesting();
    KLFranchiseManager::resetSharedManagerForTesting();
    AppConfigManager::resetSharedManagerForTesting();
    I18nManager::resetSharedManagerForTesting();
}
