// Tournaments and sprints of any shape, as the "torneos" and "sprints"
// answers bring them (a tournament with its rounds and standings, a sprint
// round with its users, rankings and match summary): nothing throws,
// nothing overflows (the sanitizers watch).
#include "fuzz/FuzzSetup.h"
#include "fuzz/RecordFuzzing.h"

#include "platform/base/RunLoop.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintSummary.h"
#include "screens/tournaments/SprintUser.h"
#include "screens/tournaments/Tournament.h"

namespace {

void readRecords(const Json& value)
{
    const auto tournament = Tournament::initWithDictionary(value);
    (void)tournament->cooldownTime();
    const auto round = SprintRound::initWithDictionary(value);
    (void)round->comingSoonTime();
    (void)round->imageCategoryName();
    const auto ranking = SprintRanking::initWithDictionary(value);
    (void)ranking->order();
    (void)ranking->imageRankingCategoryName();
    (void)SprintRanking::fillCode(base::jsonValueOr<std::string>(value, "formato", "%@"), ranking->rankingCategory());
    (void)SprintUser::initWithDictionary(value);
    (void)SprintSummary::initWithDictionary(value);
    base::RunLoop::main().runFor(61.5); // the countdowns move on
    (void)tournament->cooldownTime();
    (void)round->comingSoonTime();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ManualLoop setup;
    fuzz::readDocumentAndChildren(data, size, readRecords);
    return 0;
}
