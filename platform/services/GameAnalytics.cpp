#include "platform/services/GameAnalytics.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalGameAnalytics.h"

namespace services {

namespace {

constinit InstalledService<GameAnalytics, LocalGameAnalytics> installedGameAnalytics{"GameAnalytics"};

} // namespace

GameAnalytics& GameAnalytics::shared() { return installedGameAnalytics.get(); }

void GameAnalytics::setShared(std::shared_ptr<GameAnalytics> analytics) { installedGameAnalytics.set(std::move(analytics)); }

} // namespace services
