// Remote-notification payloads of any shape ("aps" with its alert and
// badge, the game's "vsm_msg" with its action and data): the reader gives a
// message for every one, nothing throws, nothing overflows (the sanitizers
// watch), and what it promises holds.
#include "fuzz/FuzzSupport.h"

#include "app/PushMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Json payload = base::tryParseJson(fuzz::asText(data, size));
    if (payload.is_discarded())
        return 0;
    const PushMessage push = PushMessage::read(payload);
    FUZZ_CHECK(push.auctionOutcome == 0 || push.auctionOutcome == 1 || push.auctionOutcome == 2);
    FUZZ_CHECK(push.hasMessage || push.action == PushMessage::Action::Unknown);
    // One level down too: a payload wrapped in another.
    if (payload.is_object())
        for (const Json& child : payload)
            (void)PushMessage::read(child);
    return 0;
}
