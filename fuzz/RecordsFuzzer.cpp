// Server records of any shape through every reader of the squad and league
// records, the league state and the reputation: nothing throws, nothing overflows
// (the sanitizers watch), and what the readers promise holds.
#include "fuzz/FuzzSetup.h"
#include "fuzz/QuietManagers.h"
#include "fuzz/RecordMakersFromRecords.h"

#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/RecordMakers.h"
#include "Managers/ReputationManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/squad/records/UserAlignment.h"

#include <string>

namespace {

// With a start position of 0, rfind can match only at index 0, so this is a prefix test that never
// searches the rest of the text: "push_ligas_7" passes for "push_ligas_", "xpush_ligas_7" does
// not.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void checkReminderType(const std::string& type)
{
    // Only the family prefix is held to; whatever follows it, even nothing, is accepted.
    FUZZ_CHECK(startsWith(type, "improvement_notification_") || startsWith(type, "training_notification_") ||
               startsWith(type, "push_ligas_"));
}

// The reminders the records ask for are of their own families only.
class CheckedReminders final : public LocalNotificationScheduler {
public:
    void scheduleNotificationOn(const LocalNotificationRequest& request) override
    {
        // The contains test has to come first: the request is const, and indexing a const Json
        // with a missing key is undefined rather than an exception. The string test in turn keeps
        // get from throwing on the next line.
        FUZZ_CHECK(request.userInfo.contains("type") && request.userInfo["type"].is_string());
        checkReminderType(request.userInfo["type"].get<std::string>());
    }
    // Cancelling by exact type is held to the same families as scheduling.
    void cancelLocalNotificationWithType(const std::string& type) override { checkReminderType(type); }
    void cancelLocalNotificationsWithPrefix(const std::string&) override {}
    void cancelAllLocalNotification() override {}
};

std::shared_ptr<LocalNotificationScheduler> makeCheckedReminders() { return std::make_shared<CheckedReminders>(); }

// The configuration and the watched-rounds list are kept in the scratch
// folder; the league's last match is read as the program reads it.
struct Setup : fuzz::ManagersLoopWithData {
    Setup()
    {
        // The base constructors have already run, so QuietManagers has put in its silent scheduler
        // and its record makers that return null. These two installs must come after them to take
        // their place.
        base::Installed<LocalNotificationScheduler>::installMaker(&makeCheckedReminders);
        fuzz::RecordMakersFromRecords::install();
    }
};

// Reads the value as each footballer type in turn, then as lists in each ordering. Every call
// moves the main loop on by 4 × 61.5 = 246 seconds, so timers left by earlier readers may fire
// here too.
void readFootballers(const Json& value)
{
    for (int type = 0; type <= 3; ++type) {
        auto footballer = Footballer::makeFootballerWithDictionary(value, type);
        // Must hold straight after construction, even for a value that is no footballer at all,
        // such as a bare number.
        FUZZ_CHECK(footballer->level() >= 1 && footballer->range() >= 1);
        base::RunLoop::main().runFor(61.5); // some training minutes
        footballer->calculateEfAttackAndDefense();
        FUZZ_CHECK(footballer->muscle() <= 100);
        footballer->calculateImprovement();
        (void)footballer->getFaceImageURL();
        // The shirt address is asked for only once the footballer says it can be loaded.
        if (footballer->canLoadShirtImage())
            (void)footballer->getShirtImageURL();
    }
    for (int order = 0; order <= 4; ++order) {
        auto list = FootballersList::initWithFootballersDictionary(value, 0, order);
        UserAlignment alignment;
        alignment.fillWithFootballersArray(list->allFootballers());
        (void)alignment.isValidAlignment();
        (void)alignment.getTotalAttack();
        for (const auto& footballer : list->allFootballers())
            list->updateFootballersListWithFootballer(footballer);
    }
    (void)FootballersList::initWithFootballersArray(value, 2);
}

void readItemsAndMessages(const Json& value)
{
    for (int type = 0; type <= 3; ++type) {
        auto item = ShopItem::initWithDictionary(value, type);
        (void)item->imageURL();
        (void)item->limitedTime();
    }
    (void)KLMessage::initWithDictionary(value);
    (void)TournamentAward::initWithDictionary(value);
    (void)TournamentAward::initWithArray(value);
    (void)TournamentScoreBoardPlayer::playersWithStandings(value);
}

void readMatches(const Json& value)
{
    auto result = MatchResults::initWithDictionary(value);
    // Both sides must exist whatever the value lacks.
    FUZZ_CHECK(result->rivalLocal() && result->rivalVisitante());
    // A footballer built from no record, so the lookups also meet one that the match data did not
    // supply.
    Footballer probe;
    (void)result->isThisUserFootballerTitular(probe);
    (void)result->isThisRivalFootballerTitular(probe);
    (void)Rival::initWithDictionary(value, Rival::kTypeUser);

    for (int layout : {TournamentMatches::kLayoutRounds, TournamentMatches::kLayoutGroups}) {
        TournamentMatches list(value, layout);
        // Two rivals per match: 3 matches need 6, and an empty list passes as 0 == 0.
        FUZZ_CHECK(list.arrayRivals().size() == 2 * list.arrayMatches().size());
        for (const auto& match : list.arrayMatches()) {
            (void)list.getMatchesOfRound(match->round(), match->group());
            (void)list.getMatchesOfRoundWithoutUser(match->round(), match->group());
            (void)list.getUserMatchInRound(match->round());
            (void)list.isNowOnReturnRound(match->round());
            (void)match->hasPlayedGoneRound();
        }
        (void)list.getMatchesOfRound(-2, std::nullopt);
    }
}

void readLeague(const Json& value)
{
    // One shared manager serves the document and then each child, so a fill also meets the state
    // left by the previous one until the reset at the end of the input.
    LeagueManager& league = LeagueManager::sharedManager();
    league.fillLeagueDataWithDictionary(value);
    FUZZ_CHECK(league.leagueData().is_object() && league.dataDictionary().is_object());
    // Lets work that the fill scheduled within about two minutes run before the data is checked
    // again.
    base::RunLoop::main().runFor(125.5);
    FUZZ_CHECK(league.getLeagueData().is_object());
    league.compruebaDirecto();
    (void)league.countDownNextRound();
    (void)league.countDownDirect();
    league.marcaDirecto();
    // Swaps selection 0 and 1, so the last read is made under the other league.
    league.setLeagueSelected(1 - league.leagueSelected());
    (void)league.getLeagueData();
}

void readReputation(const Json& value)
{
    ReputationManager& reputation = ReputationManager::sharedManager();
    reputation.fillReputationDataWithDictionary(value);
    FUZZ_CHECK(reputation.reputationArray().size() <= Reputation::kTypeCount);
    for (const auto& part : reputation.reputationArray())
        FUZZ_CHECK(part->type() >= 0 && part->type() < Reputation::kTypeCount);
    const auto& categories = reputation.categoriesArray();
    // Starts at 1 to compare neighbours, so lists of zero or one entry check nothing. Equal
    // neighbours are allowed: 1, 1, 2 passes and 2, 1 fails.
    for (std::size_t i = 1; i < categories.size(); ++i)
        FUZZ_CHECK(categories[i - 1]->category() <= categories[i]->category());
    if (const auto awards = reputation.myAwards())
        FUZZ_CHECK(awards->category() == reputation.myCategory());
    // Runs one past the valid types at each end, -1 and kTypeCount, so out-of-range requests must
    // be answered as well.
    for (int type = -1; type <= Reputation::kTypeCount; ++type)
        (void)reputation.getPercentageFromType(type);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first input and kept for the whole process, so the installed makers outlive
    // each input and only the shared objects are reset.
    static Setup setup;
    // Text that is not JSON returns before any manager is touched, which is why that path needs no
    // reset.
    Json document = base::tryParseJson(fuzz::asText(data, size));
    if (document.is_discarded())
        return 0;

    readFootballers(document);
    readItemsAndMessages(document);
    readMatches(document);
    readLeague(document);
    readReputation(document);
    // The records one level down (a squad's footballers, a list's entries,
    // the "ligas" of a user record).
    if (document.is_object() || document.is_array()) {
        // Iterating an object yields its values, not its keys. The descent stops there: in
        // {"ligas": [{}]} the array is read as a child, but the object inside it is not handed
        // over separately.
        for (const Json& child : document) {
            readFootballers(child);
            readItemsAndMessages(child);
            readMatches(child);
            readLeague(child);
        }
    }

    // Each input starts from no league and empty defaults.
    base::SharedRegistry::reset<LeagueManager>();
    base::SharedRegistry::reset<base::UserDefaults>();
    setup.scratch.freshFile("empty", "");

    return 0;
}
