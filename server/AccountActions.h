#pragma once

#include "server/PlayerActions.h"

#include <functional>

namespace standin {

class SocialActions;

// The account's scripts: logins, the user refresh and the foreground session
// check (each answered with the whole record), logout, erasure (the run's
// player is forgotten: the next login starts from the fixtures again) and the
// choice of a club in the multi-club edition ("usuario_select_team", answered
// like the home).
void addAccountActions(ActionTable& table, std::function<void()> eraseAccount);

// The home answer ("escritorio") as the run stands: the footballer being
// improved, the unread messages and partner requests, the news; the
// creation of a club is offered only to a player without one.
void addHomeActions(ActionTable& table, const SocialActions& social);

} // namespace standin
