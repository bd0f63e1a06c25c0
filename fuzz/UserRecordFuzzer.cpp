// Answers of any shape applied to the user as every answer holding
// "usuario" is (the record with its squad, leagues, missions, balances and
// section buttons, and the top-level "empleados"): nothing throws, nothing
// overflows (the sanitizers watch), and the balances read stay numbers.
#include "fuzz/FuzzSetup.h"
#include "fuzz/QuietManagers.h"
#include "fuzz/RecordMakersFromRecords.h"

#include "Managers/UserManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"

namespace {

// What the user record keeps (defaults, reminders) lands in the scratch
// folder; its squad and its league's last match are made by the record
// classes, as in the program.
struct Setup : fuzz::ManagersLoopWithData {
    Setup() { fuzz::RecordMakersFromRecords::install(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    const Json answer = base::tryParseJson(fuzz::asText(data, size));
    if (answer.is_discarded())
        return 0;
    UserManager& user = UserManager::sharedManager();
    user.pharseUser(answer);
    // The same record a second time, over what the first one left.
    user.pharseUser(answer);
    base::RunLoop::main().runFor(61.5); // countdowns and timers move on
    (void)user.shields();
    (void)user.budget();

    // Each input starts from no user and empty defaults.
    base::SharedRegistry::reset<UserManager>();
    base::SharedRegistry::reset<base::UserDefaults>();
    return 0;
}
