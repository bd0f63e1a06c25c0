/*
 * Builds the club dictionaries from the server's lists, answers lookups on them, and keeps the
 * chosen club id in a property list under Documents. storeFranchise writes that file first, then
 * the configuration and the user record, and ends in updateFranchise. That last step takes the id
 * from the file, not from an argument, and sets the observable id and posts the notification only
 * on a difference.
 */
#include "Managers/KLFranchiseManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/FranchiseList.h"
#include "Managers/UserState.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

using namespace VSMSafeAccess;

namespace {

void franchiseLog(const std::string& line) { std::fprintf(stderr, "[KLFranchiseManager] %s\n", line.c_str()); }

FantasyTeamDictionary clubsFromList(const Json& list)
{
    FantasyTeamDictionary clubs;
    // Anything but an array gives an empty dictionary, which clears the clubs of an earlier load.
    if (!list.is_array())
        return clubs;
    for (const Json& entry : list) {
        auto club = std::make_shared<FantasyTeam>(entry);
        clubs[std::to_string(club->idTeam())] = club; // a later entry of the same id wins
    }
    return clubs;
}

std::vector<std::shared_ptr<FantasyTeam>> initialClubs(const FantasyTeamDictionary& clubs)
{
    std::vector<std::shared_ptr<FantasyTeam>> offered;
    for (const auto& [key, club] : clubs) {
        if (club->initialConfiguration())
            offered.push_back(club);
    }
    // The map hands out its keys in text order, so "10" comes before "9", and the stable sort
    // keeps that order between clubs of the same name. A club without a name compares as empty
    // text and comes ahead of the named ones.
    std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
        return a->name().value_or(std::string()) < b->name().value_or(std::string());
    });
    return offered;
}

} // namespace

// The multi-club edition keeps the chosen club in a Documents copy of the
// edition plist, made with the instance.
constinit base::Shared<KLFranchiseManager> KLFranchiseManager::shared_{
    "KLFranchiseManager", {base::SharedBand::Managers, 5}, nullptr, [](KLFranchiseManager& franchise) {
        if (AppConfigManager::isBoxLicence())
            franchise.createEditableCopyOfIfNeeded();
    }};

KLFranchiseManager& KLFranchiseManager::sharedManager() { return shared_.ref(); }

namespace {

// The club manager as the configuration manager sees it.
class SharedFranchiseList final : public FranchiseList {
public:
    void loadWithDictionary(const Json& dictionary) override
    {
        KLFranchiseManager::sharedManager().loadWithDictionary(dictionary);
    }
};

} // namespace

FranchiseList& FranchiseList::current()
{
    // The adapter has no state and reaches the manager only inside loadWithDictionary, so asking
    // for the list does not by itself create the manager.
    static SharedFranchiseList list;
    return list;
}

std::filesystem::path KLFranchiseManager::documentsPlistPath()
{
    return base::documentsDirectory() / AppConfigManager::kResourcePlistName;
}

void KLFranchiseManager::loadWithDictionary(const Json& dictionary)
{
    // Both dictionaries are replaced whole: a club that is not in the new lists can no longer be
    // looked up, though a caller still holding its shared_ptr keeps the old object alive.
    realClubs_ = clubsFromList(vsm_arrayValueForKey(dictionary, "equipos_reales"));
    fantasyClubs_ = clubsFromList(vsm_arrayValueForKey(dictionary, "equipos_fantasy"));
}

std::shared_ptr<FantasyTeam> KLFranchiseManager::fantasyTeamById(int idTeam) const
{
    const std::string key = std::to_string(idTeam);
    if (auto found = realClubs_.find(key); found != realClubs_.end())
        return found->second;
    if (auto found = fantasyClubs_.find(key); found != fantasyClubs_.end())
        return found->second;
    return nullptr;
}

std::vector<std::shared_ptr<FantasyTeam>> KLFranchiseManager::initialRealClubs() const
{
    return initialClubs(realClubs_);
}

std::vector<std::shared_ptr<FantasyTeam>> KLFranchiseManager::initialFantasyClubs() const
{
    return initialClubs(fantasyClubs_);
}

void KLFranchiseManager::createEditableCopyOfIfNeeded()
{
    const std::filesystem::path copy = documentsPlistPath();
    std::error_code error;
    // An existing copy may already hold the chosen club, so it is left alone. If the check itself
    // fails it gives false and the copy is tried, but copy_file without options does not replace
    // an existing file.
    if (std::filesystem::exists(copy, error))
        return;
    std::filesystem::copy_file(base::resourcesDirectory() / AppConfigManager::kResourcePlistName, copy, error);
    if (error)
        franchiseLog("could not copy the edition plist into Documents: " + error.message());
}

// The Documents copy with the club id set. When the copy is missing or
// unreadable it is made again from the edition plist (or from nothing), so
// the chosen club is never lost with it and survives the next start.
bool KLFranchiseManager::writeFranchise(int idTeam)
{
    // The whole record is read, changed in one key and written back, so the other keys of the copy
    // are kept.
    std::optional<Json> plist = base::PropertyList::read(documentsPlistPath());
    if (!plist || !plist->is_object()) {
        franchiseLog("the Documents copy of the edition plist is missing or unreadable; making it again");
        plist = base::PropertyList::read(base::resourcesDirectory() / AppConfigManager::kResourcePlistName);
        if (!plist || !plist->is_object())
            plist = Json::object();
    }
    (*plist)[kFranchiseKey] = idTeam;
    std::error_code error;
    if (!base::PropertyList::write(documentsPlistPath(), *plist, error)) {
        franchiseLog("could not store the chosen club: " + error.message());
        return false;
    }
    return true;
}

void KLFranchiseManager::storeFranchise(int idTeam)
{
    // storedFranchise gives 0 for a missing file or key, so a stored 0 could not be told from no
    // stored choice.
    if (idTeam == 0)
        idTeam = kNoFranchise;
    writeFranchise(idTeam);
    AppConfigManager::sharedManager().setIdMasterTeam(idTeam);
    UserState::current().setIdTeam(idTeam);
    // Has to follow the write, since it reads the file again. With idFranchise at 0, storing 0
    // puts 10000 in the file, which differs, so the id is set and announced; storing 0 once more
    // finds 10000 on both sides and announces nothing.
    updateFranchise();
}

int KLFranchiseManager::storedFranchise()
{
    std::optional<Json> plist = base::PropertyList::read(documentsPlistPath());
    if (!plist)
        return 0;
    return vsm_intForKey(*plist, kFranchiseKey);
}

void KLFranchiseManager::updateFranchise()
{
    const int stored = storedFranchise();
    if (stored == idFranchise())
        return;
    // The id is set before the post, so whoever receives the notification and asks for
    // idFranchise() gets the new club.
    setIdFranchise(stored);
    base::NotificationCenter::defaultCenter().post(kFranchiseChangedValue);
}
