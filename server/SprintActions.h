#pragma once

#include "server/PlayerActions.h"

namespace standin {

// The sprint rounds of a run ("sprints"): they start as the fixtures list
// them and then follow the player. Enrolling charges the round's own energy
// cost ("coste_energia", the price its page shows) and lets him play it; a
// match charges a challenge's energy, marks the opponent with its result and
// gives the round the points and ranking position the match's summary
// reports; collecting a finished round's prize pays its category's prizes
// once. Every answer that lists the rounds lists them as the run has them.
class SprintActions {
public:
    void addTo(ActionTable& table);

private:
    void rounds(ActionContext& action);
    void enrol(ActionContext& action);
    void play(ActionContext& action);
    void collect(ActionContext& action);

    // The rounds as first listed, kept for the run; false when the fixtures
    // list none.
    bool keepRounds(ActionContext& action);
    Json* roundOf(const std::string& roundId);
    void showRounds(ActionContext& action) const;

    Json rounds_; // "datos"."rondas"
};

} // namespace standin
