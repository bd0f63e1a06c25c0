#pragma once

#include "Managers/FantasyTeam.h"
#include "platform/base/Json.h"
#include "platform/base/Observable.h"
#include "platform/base/Shared.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Posted (no object) when the stored club id differs from idFranchise.
inline const std::string kFranchiseChangedValue = "kFranchiseChangedValue";

// Club id text ("%d") -> offered club.
using FantasyTeamDictionary = std::map<std::string, std::shared_ptr<FantasyTeam>>;

// The clubs offered when a team is created (multi-club edition), and the
// chosen club: stored as "id_franquicia" in the Documents copy of the edition
// plist, pushed into the configuration and the user record, announced with
// kFranchiseChangedValue. "idFranchise" is observable. Main thread.
class KLFranchiseManager final : public base::ObservableObject {
public:
    // Stored when no club is given and at logout; ids from here up are
    // invented clubs.
    static constexpr int kNoFranchise = 10000;
    static constexpr const char* kFranchiseKey = "id_franquicia";

    // Made once, on first use (thread-safe). In the multi-club edition this
    // also makes the Documents copy of the edition plist.
    static KLFranchiseManager& sharedManager();

    // Documents/kl_config_box.plist.
    static std::filesystem::path documentsPlistPath();

    // Replaces both club dictionaries from "equipos_reales" and
    // "equipos_fantasy" (absent lists leave them empty).
    void loadWithDictionary(const Json& dictionary);
    // From realClubs, else fantasyClubs, else null.
    std::shared_ptr<FantasyTeam> fantasyTeamById(int idTeam) const;
    // The clubs offered at creation, by name (plain byte order).
    std::vector<std::shared_ptr<FantasyTeam>> initialRealClubs() const;
    std::vector<std::shared_ptr<FantasyTeam>> initialFantasyClubs() const;

    // Copies the edition plist into Documents when no copy is there.
    void createEditableCopyOfIfNeeded();
    // Stores the chosen club (0 stores 10000) in the Documents copy, the
    // configuration and the user record, then updateFranchise().
    void storeFranchise(int idTeam);
    // Reads the stored id; when it differs from idFranchise, sets it and
    // posts kFranchiseChangedValue.
    void updateFranchise();
    // The id the Documents copy holds; 0 when the file or the key is missing.
    static int storedFranchise();

    const FantasyTeamDictionary& realClubs() const { return realClubs_; }
    void setRealClubs(FantasyTeamDictionary clubs) { realClubs_ = std::move(clubs); }
    const FantasyTeamDictionary& fantasyClubs() const { return fantasyClubs_; }
    void setFantasyClubs(FantasyTeamDictionary clubs) { fantasyClubs_ = std::move(clubs); }
    int idFranchise() const { return idFranchise_.get(); }
    void setIdFranchise(int idFranchise) { idFranchise_.set(idFranchise); }

    KLFranchiseManager(const KLFranchiseManager&) = delete;
    KLFranchiseManager& operator=(const KLFranchiseManager&) = delete;

private:
    friend class base::Shared<KLFranchiseManager>;
    KLFranchiseManager() = default;
    static base::Shared<KLFranchiseManager> shared_;
    bool writeFranchise(int idTeam);

    FantasyTeamDictionary realClubs_;
    FantasyTeamDictionary fantasyClubs_;
    base::Observable<int> idFranchise_{*this, "idFranchise", 0};
};
