#pragma once

#include <memory>

class MatchResults;

// Told of a challenge launched from a team sheet, with the played match.
// Not retained by the sheet.
class TechnicalTokenViewDelegate {
public:
    virtual ~TechnicalTokenViewDelegate() = default;
    virtual void challengeTouchDown(const std::shared_ptr<MatchResults>& result) = 0;
};
