#pragma once

#include "server/PlayerActions.h"

namespace standin {

// The message tray ("mensajes") and the partners ("socios") of a run: both
// start as their fixtures list them; reading marks a message read, deleting
// removes it, accepting an invitation (named "<server>:<user id>", as the
// client sends it) makes a partner (the record's "socios" counts them),
// rejecting drops it, a sent code joins the sent
// invitations and a collected milestone prize goes to the balances.
class SocialActions {
public:
    void addTo(ActionTable& table);

    // For the home answer; -1 while the lists were never asked for.
    int unreadMessages() const;
    int receivedInvitations() const;

private:
    void keepMessages(ActionContext& action);
    void keepPartners(ActionContext& action);
    void answerMessages(ActionContext& action);
    void answerPartners(ActionContext& action);

    Json messages_; // "mensajes"
    Json partners_; // "socios", "enviadas", "recibidas", "premios"
};

} // namespace standin
