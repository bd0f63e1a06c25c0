// Auctions and signings of any shape, as the transfer market's answers bring
// them (plain auctions, featured players, limited editions, a licence's
// direct buys): nothing throws, nothing overflows (the sanitizers watch).
#include "fuzz/FuzzSetup.h"
#include "fuzz/RecordFuzzing.h"

#include "platform/base/RunLoop.h"
#include "screens/market/Auction.h"
#include "screens/market/Signing.h"

namespace {

void readRecords(const Json& value)
{
    const auto auction = Auction::initWithDictionary(value);
    (void)auction->auctionTime();
    (void)auction->limitedTime();
    const auto signing = Signing::initWithDictionary(value);
    (void)signing->limitedTime();
    base::RunLoop::main().runFor(61.5); // the countdowns move on
    (void)auction->auctionTime();
    (void)signing->limitedTime();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ManualLoop setup;
    fuzz::readDocumentAndChildren(data, size, readRecords);
    return 0;
}
