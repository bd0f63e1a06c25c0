/*
 * Flattens a nested notification payload into one plain struct in a single pass, from the outer
 * dictionaries to the inner "data". Every field is filled whatever the action is, so a caller
 * should look at `action` first to know which fields mean something.
 */
#include "app/PushMessage.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

namespace {

// The match is exact and case-sensitive. Any other name, including the empty one of a missing
// "accion", gives Unknown, while actionName keeps the received text.
PushMessage::Action actionNamed(const std::string& name)
{
    if (name == "SUBASTA")
        return PushMessage::Action::Auction;
    if (name == "SOCIOS")
        return PushMessage::Action::Partners;
    if (name == "GENERICO")
        return PushMessage::Action::Generic;
    if (name == "IR_A")
        return PushMessage::Action::GoTo;
    return PushMessage::Action::Unknown;
}

} // namespace

PushMessage PushMessage::read(const Json& payload)
{
    PushMessage push;
    const Json& aps = vsm_dictRefForKey(payload, "aps");
    push.alert = vsm_stringForKey(aps, "alert").value_or("");
    push.badge = vsm_intForKey(aps, "badge");

    const Json& message = vsm_dictRefForKey(payload, "vsm_msg");
    push.hasMessage = !message.is_null();
    push.actionName = vsm_stringForKey(message, "accion").value_or("");
    push.action = actionNamed(push.actionName);
    push.newspaperAction = vsm_intForKey(message, "tipo");

    const Json& data = vsm_dictRefForKey(message, "data");
    const std::string state = vsm_stringForKey(data, "estado").value_or("");
    // A missing "estado" also gives 1, so a message without "data" carries outcome 1 too.
    push.auctionOutcome = state == "OK" ? 0 : state == "OK2" ? 2 : 1;
    push.player = vsm_stringForKey(data, "jugador").value_or("");
    push.manager = vsm_stringForKey(data, "manager").value_or("");
    push.amount = vsm_intForKey(data, "cantidad");
    push.footballerId = vsm_stringForKey(data, "j").value_or("");
    return push;
}
