#include "platform/services/GameAnalytics.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalGameAnalytics.h"

namespace services {

namespace {

constinit InstalledService<GameAnalytics, LocalGameAnalytics> installed{"GameAnalytics"};

} // namespace

GameAnalytics& GameAnalytics::shared() { return installed.get(); }

void GameAnalytics::setShared(std::shared_ptr<GameAnalytics> analytics) { installed.set(std::move(analytics)); }

} // namespace services
