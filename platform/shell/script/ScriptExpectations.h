#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace net {
struct Exchange;
}

namespace shell {

class HeadlessDriver;
class ScriptCommands;

// The checks that make a script of player actions a test. Each waits for what
// it expects for up to kExpectationSeconds of the program's clock (an answer
// takes its time to come) and fails the line when it does not come:
//   expect-request SCRIPT [OP]   the game server was sent SCRIPT (with "op"
//                   OP) and answered, since the last request that passed
//                   this check (or the script's start)
//   expect-no-request SCRIPT [OP]   after letting the program run for two
//                   seconds, none of the requests answered since the last
//                   check of requests (either kind) was SCRIPT (with OP)
//   expect-request-once SCRIPT [OP]   the same, and no second one is sent
//                   in the kSettleSeconds of the program's clock after it
//                   (a control that acts once until its answer comes)
//   expect-view CLASS            a view of that class is shown on screen
//                   ("ZendeskView", or "ui::AlertView" for the platform's)
//   expect-label "TEXT"          a view showing TEXT is shown with its centre
//                   on screen
//   expect-no-view CLASS, expect-no-label "TEXT"   until there is none
//   expect-views CLASS N         after kSettleSeconds, exactly N views of
//                   that class are shown on screen (one sheet, not two)
//   expect-post PATH ["TEXT"]    the social network's stand-in was asked to
//                   post to graph path PATH (with a parameter whose value is
//                   TEXT), since the last post that passed this check
// Adding them starts recording what the HTTP client sends.
void addExpectations(ScriptCommands& commands);

// How long expect-request-once watches for a second request.
inline constexpr double kSettleSeconds = 3.0;

// The script a request went to: "escritorio" of
// "http://host:port/escritorio.php?x=1".
std::string scriptOf(std::string_view url);

// The "op" a request named, in its form or its query; empty when none.
std::string opOf(const net::Exchange& exchange);

} // namespace shell
