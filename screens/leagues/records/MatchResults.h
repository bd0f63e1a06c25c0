#pragma once

#include "platform/base/Json.h"
#include "screens/leagues/records/Goal.h"
#include "screens/leagues/records/Rival.h"

#include <memory>
#include <vector>

class Footballer;

// One played match: the home and away sides, the user's reward as received
// and the goals in the order received, each named after its scorer. Every
// screen that shows a match result builds one from its answer's payload
// {"local", "visitante", "recompensa", "goles"}. Main thread only.
class MatchResults {
public:
    MatchResults() = default;
    explicit MatchResults(const Json& dict);
    static std::shared_ptr<MatchResults> initWithDictionary(const Json& dict)
    {
        return std::make_shared<MatchResults>(dict);
    }

    // Replaces the goals with those read from the list (one goal record
    // counts as a list of one), named from the scoring side's squad.
    void createGoalsWithArray(const Json& goals);

    // Starter tests by side: home, and away.
    bool isThisUserFootballerTitular(const Footballer& footballer) const;
    bool isThisRivalFootballerTitular(const Footballer& footballer) const;

    const std::vector<std::shared_ptr<Goal>>& goals() const { return goals_; }
    void setGoals(std::vector<std::shared_ptr<Goal>> v) { goals_ = std::move(v); }
    const std::shared_ptr<Rival>& rivalLocal() const { return rivalLocal_; }
    void setRivalLocal(std::shared_ptr<Rival> v) { rivalLocal_ = std::move(v); }
    const std::shared_ptr<Rival>& rivalVisitante() const { return rivalVisitante_; }
    void setRivalVisitante(std::shared_ptr<Rival> v) { rivalVisitante_ = std::move(v); }
    // "presupuesto" cash won (negative: lost), "experiencia"; null when none.
    const Json& recompensa() const { return recompensa_; }
    void setRecompensa(Json v) { recompensa_ = std::move(v); }

private:
    std::vector<std::shared_ptr<Goal>> goals_;
    std::shared_ptr<Rival> rivalLocal_, rivalVisitante_;
    Json recompensa_;
};
