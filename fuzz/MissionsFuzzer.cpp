// Missions and their awards of any shape, as the user record and the
// "misiones" answers bring them: nothing throws, nothing overflows (the
// sanitizers watch), and what the records promise holds.
#include "fuzz/FuzzSetup.h"
#include "fuzz/RecordFuzzing.h"

#include "Managers/Mission.h"
#include "Managers/MissionAward.h"

namespace {

void readMission(const Json& value)
{
    const auto mission = Mission::missionWithDictionary(value);
    if (!mission)
        return;
    if (!mission->dateReadedFromDatabase())
        FUZZ_CHECK(mission->missionTime() == 0);
    (void)mission->reachedTotal();
    for (const auto& award : mission->arrayAwards()) {
        FUZZ_CHECK(award != nullptr);
        (void)award->imageAwardStr();
    }
    const auto award = MissionAward::missionAwardWithDictionary(value);
    if (award)
        (void)award->imageAwardStr();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ManualLoop setup;
    fuzz::readDocumentAndChildren(data, size, readMission);
    return 0;
}
