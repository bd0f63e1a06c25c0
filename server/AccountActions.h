#pragma once

#include "server/PlayerActions.h"

#include <functional>

namespace standin {

class BeginnerOffer;
class DailyGiftActions;
class SocialActions;

// The account's scripts: logins (a manager made on the device starts afresh
// from the fixtures with the name, country and language he sent; one with
// the social network or the maker account links that account in the
// record), the user refresh and the foreground session check (each answered
// with the whole record), linking an account in my account (the record's
// "connect" keeps it linked), the language and the country, logout, erasure
// (the run's player is forgotten: the next login starts from the fixtures
// again).
void addAccountActions(ActionTable& table, std::function<void()> eraseAccount);

// The home answer ("escritorio") as the run stands: the footballer being
// improved, the unread messages and partner requests, the day's news and a
// match day's points summary (each once a run), the daily gift as collected,
// the beginner offer as the run has it;
// the creation of a club is offered only to a player without one, and choosing
// one ("usuario_select_team", answered like the home with the new club's
// squad) gives him that club.
void addHomeActions(ActionTable& table, const SocialActions& social, const DailyGiftActions& daily,
                    BeginnerOffer& offer);

} // namespace standin
