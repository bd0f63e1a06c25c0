/*
 * Turns the program's arguments into a LaunchOptions and keeps the options of the current run in
 * one shared object. parseCommandLine walks the arguments once, stops at the first mistake and
 * returns the options without storing them; setCurrent is the separate step that makes them
 * visible through current().
 */
#include "app/LaunchOptions.h"

#include "platform/base/Shared.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/device/StoreStandIn.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// What main() was given; tests set their own, dropped with the other shared objects.
constinit base::Shared<LaunchOptions> currentLaunchOptions{"LaunchOptions", {base::SharedBand::Application, 10}};

LaunchOptions& currentOptions() { return currentLaunchOptions.ref(); }

// Accepts the text only when all of it is one finite number: "0.5" passes, "2x" leaves a character
// unread, and an empty text has nothing to read. from_chars also understands "inf" and "nan",
// hence the isfinite test.
std::optional<double> parseNumber(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "host:port" with a port from 1 to 65535.
bool validServer(const std::string& server)
{
    // The last colon splits host and port, so a host may hold colons itself: "::1:8080" gives port
    // 8080. ":8080" and "host:" are refused for a missing half.
    const auto colon = server.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == server.size())
        return false;
    const std::string port = server.substr(colon + 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // "80a" fails because the reading stops early, "70000" fails the range, and a number too big
    // for int fails through ec.
    return ec == std::errc() && ptr == port.data() + port.size() && value >= 1 && value <= 65535;
}

} // namespace

const LaunchOptions& LaunchOptions::current() { return currentOptions(); }

void LaunchOptions::setCurrent(LaunchOptions options) { currentOptions() = std::move(options); }

Json LaunchOptions::applicationLaunchOptions() const
{
    Json launch = Json::object();
    // Without a link the result is an empty object, not null.
    if (openUrl)
        launch[ui::kLaunchOptionsURLKey] = *openUrl;
    return launch;
}

std::string commandLineUsage()
{
    return "usage: kolvane [options]\n"
           "  --device phone|phone-wide|tablet  the screen to show (default phone)\n"
           "  --scale 1|2                       pixels per point\n"
           "  --data-dir DIR                    where the user's files live\n"
           "  --resources DIR                   interface files and images\n"
           "  --server HOST:PORT                the game server\n"
           "  --headless                        no window: run, then write a screenshot\n"
           "  --screenshot PATH                 where the screenshot goes\n"
           "  --run-seconds N                   how long the run lasts (headless default 0.5), then exit\n"
           "  --edition N                       the edition number (instead of the plist's licencia)\n"
           "  --log                             log every request to the game server\n"
           "  --script FILE                     replay a script of player actions\n"
           "  --open-url LINK                   launch as opened by that link\n"
           "  --store approve|cancel|fail|defer|ask  how the store stand-in settles payments (default approve;\n"
           "                                    ask: a Buy/Cancel question)\n";
}

// The first mistake or --help ends the walk, so "--scale 3 --help" reports the scale. Clearing the
// error at the start is what lets a caller tell help from a mistake.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& arguments, std::string& error)
{
    LaunchOptions options;
    error.clear();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h")
            return std::nullopt;
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name == "--log") {
            options.log = true;
            continue;
        }
        static const char* const valued[] = {"--device",     "--scale",      "--data-dir",   "--resources",
                                             "--server",     "--screenshot", "--run-seconds", "--edition",
                                             "--script",     "--open-url",   "--store"};
        // Checked before the value, so a mistyped name is reported as unknown and not as lacking a
        // value. An option with a branch below must also be in this list, or its branch is never
        // reached.
        if (std::find(std::begin(valued), std::end(valued), name) == std::end(valued)) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        // An empty value counts as missing. The next argument is taken whatever it looks like:
        // "--script --log" makes "--log" the script.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // Moving the index here keeps the loop from reading the value as an option.
        const std::string& value = arguments[++i];
        if (name == "--device") {
            auto kind = device::deviceKindFromName(value);
            if (!kind) {
                error = "--device must be phone, phone-wide or tablet, not " + value;
                return std::nullopt;
            }
            options.deviceKind = *kind;
        } else if (name == "--scale") {
            auto scale = parseNumber(value);
            // Both numbers are exact in a double, so direct comparison works: "2.0" passes like
            // "2", "1.5" does not.
            if (!scale || (*scale != 1 && *scale != 2)) {
                error = "--scale must be 1 or 2, not " + value;
                return std::nullopt;
            }
            options.scale = scale;
        } else if (name == "--run-seconds") {
            auto seconds = parseNumber(value);
            // Zero is accepted and stays distinct from an absent value.
            if (!seconds || *seconds < 0) {
                error = "--run-seconds must be a number of seconds, not " + value;
                return std::nullopt;
            }
            options.runSeconds = seconds;
        } else if (name == "--server") {
            if (!validServer(value)) {
                error = "--server must be HOST:PORT, not " + value;
                return std::nullopt;
            }
            options.server = value;
        } else if (name == "--edition") {
            int edition = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), edition);
            // "12" passes; "1.5" stops at the point and "-1" is read but refused as negative.
            if (ec != std::errc() || ptr != value.data() + value.size() || edition < 0) {
                error = "--edition must be a whole number, not " + value;
                return std::nullopt;
            }
            options.edition = edition;
        } else if (name == "--store") {
            // The outcome is looked up only to check the name; the text itself is stored.
            if (!device::StoreStandIn::outcomeNamed(value)) {
                error = "--store must be approve, cancel, fail, defer or ask, not " + value;
                return std::nullopt;
            }
            options.storeOutcome = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--open-url") {
            options.openUrl = value;
        } else if (name == "--data-dir") {
            options.dataDirectory = value;
        } else if (name == "--resources") {
            options.resourcesDirectory = value;
        } else {
            // Only --screenshot gets this far. A new name in the list above without its own branch
            // would land here and overwrite the path.
            options.screenshotPath = value;
        }
    }
    // A repeated option keeps its last value, and one not given keeps the struct's default.
    return options;
}
