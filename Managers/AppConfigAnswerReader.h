#pragma once

#include "Managers/AppConfigValues.h"
#include "platform/base/Json.h"

#include <cstdint>
#include <optional>
#include <string>

// Turns the game server's configuration answer ("app_configuration") into
// typed values. Reads only: what to do with them (and when) is
// AppConfigManager's. A value of the wrong type or a missing key reads as
// missing (nullopt, 0, false, JSON null); a scrambled value that does not
// unscramble reads as missing too, with one log line naming its key.
class AppConfigAnswerReader {
public:
    using OptionalString = std::optional<std::string>;

    explicit AppConfigAnswerReader(const Json& answer);

    // Only a dictionary is an answer: anything else would read as status 0
    // with every value missing.
    bool isDictionary() const { return isDictionary_; }
    std::int32_t status() const { return status_; }
    // Status 0 or 99: the configuration is to be applied.
    bool isApplicable() const { return status_ == 0 || status_ == 99; }

    // The values of KL_APP_CONFIG_EVERY_ANSWER_VALUES.
    void readEveryAnswerValues(AppConfigValues& values) const;
    // The content-network bases, also in every answer.
    OptionalString CDNBaseURL() const;
    OptionalString CDNBaseURLCustom() const;

    // The values of KL_APP_CONFIG_APPLIED_ANSWER_VALUES but the login results
    // and the priority limit, which the manager sets at their own moments.
    void readAppliedAnswerValues(AppConfigValues& values) const;
    // The "login" dictionary of the answer.
    Json loginResults() const;
    // Background downloads: the highest priority asked for at all, and the
    // highest one downloaded without asking the user.
    int maxPriority() const;
    int minPriorityWithoutAsking() const;
    // The clubs the franchise manager loads ("equipos_loading").
    Json franchises() const;
    // Logging is on for the value 1 only.
    bool showLog() const;

private:
    OptionalString unscrambled(const Json& dict, const char* key) const;

    bool isDictionary_ = false;
    std::int32_t status_ = 0;
    Json config_;
    Json login_;
};
