#pragma once

#include "platform/base/Json.h"

#include <string>

// What a remote notification's payload asks of the game: the platform's
// "aps" (the alert text and the icon's badge) and the game's "vsm_msg" (an
// "accion" with its data). Read with the null-safe readers, so any payload
// gives one: a missing or odd part reads as empty.
struct PushMessage {
    enum class Action { Unknown, Auction, Partners, Generic, GoTo };

    Action action = Action::Unknown;
    std::string actionName; // "accion" as received
    bool hasMessage = false; // the payload holds a "vsm_msg" dictionary
    std::string alert;       // a dictionary "alert" reads as none
    int badge = 0;

    // GoTo ("IR_A"): the newspaper action, "tipo".
    int newspaperAction = 0;

    // Auction ("SUBASTA"), from "data": "estado" OK is 0, OK2 is 2, anything
    // else 1; the footballer, the manager, the amount and the footballer's id.
    int auctionOutcome = 1;
    std::string player;
    std::string manager;
    int amount = 0;
    std::string footballerId;

    static PushMessage read(const Json& payload);
};
