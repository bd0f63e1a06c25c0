#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>
#include <string_view>

// The bootstrap's answer ("url_iphone.php"): where the game server is, or
// the record that says why not (the maintenance screen shows it).
struct BootstrapAnswer {
    // The game server's base URL: "url" of a record whose "status" is 0.
    // A status-0 answer without a URL leaves nowhere to send requests: it is
    // refused like any other bad answer.
    std::optional<std::string> url;
    // The answer when it is a record, else JSON null.
    Json record;

    static BootstrapAnswer read(std::string_view body);
};
