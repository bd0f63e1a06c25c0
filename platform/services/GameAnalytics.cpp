/*
 * Connects the game-analytics interface to its installed instance and names the local class that
 * stands in for it.
 */
#include "platform/services/GameAnalytics.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalGameAnalytics.h"

namespace services {

GameAnalytics& GameAnalytics::shared() { return base::Installed<GameAnalytics>::shared(); }

std::shared_ptr<GameAnalytics> GameAnalytics::makeStandIn() { return std::make_shared<LocalGameAnalytics>(); }

} // namespace services
