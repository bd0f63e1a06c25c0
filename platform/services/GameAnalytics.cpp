#include "platform/services/GameAnalytics.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalGameAnalytics.h"

namespace services {

using Installed = InstalledService<GameAnalytics, LocalGameAnalytics>;

GameAnalytics& GameAnalytics::shared() { return Installed::get(); }

void GameAnalytics::setShared(std::shared_ptr<GameAnalytics> analytics) { Installed::set(std::move(analytics)); }

} // namespace services
