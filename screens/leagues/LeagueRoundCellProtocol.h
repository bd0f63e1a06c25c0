#pragma once

#include <memory>

class MatchResults;

// Adopted by the table delegate of the league rounds: a row hands it the
// played match to show (the user's last match from its score, or a
// challenge played from a side's team sheet).
class LeagueRoundCellProtocol {
public:
    virtual ~LeagueRoundCellProtocol() = default;
    virtual void leagueRoundCellSelectedMatchResults(const std::shared_ptr<MatchResults>& result) = 0;
};
