/*
 * Keeps the last submitted score in a single instance created on first use, and writes a log line
 * for it.
 */
#include "Managers/GameKitHelper.h"

#include <iostream>
#include <memory>

namespace {

std::unique_ptr<GameKitHelper>& sharedInstance()
{
    static std::unique_ptr<GameKitHelper> instance;
    return instance;
}

} // namespace

GameKitHelper& GameKitHelper::sharedGameKitHelper()
{
    auto& instance = sharedInstance();
    // After a reset the next call builds a fresh helper without a last score, so references taken
    // before the reset must not be used again. The private constructor rules out make_unique.
    if (!instance)
        instance.reset(new GameKitHelper());
    return *instance;
}

void GameKitHelper::resetSharedGameKitHelperForTesting() { sharedInstance().reset(); }

void GameKitHelper::submitScore(std::int64_t score, const std::string& category)
{
    lastScore_ = Score{score, category};
    std::clog << "[GameKitHelper] submitScore " << score << " for \"" << category
              << "\": Game Center is not built yet\n";
}

void GameKitHelper::reportScore(std::int64_t score, const std::string& category) { submitScore(score, category); }
