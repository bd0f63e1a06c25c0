#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>

class EliminatoriesScrollview;
class Tournament;
class TournamentMatches;

namespace ui {
class Button;
class Label;
} // namespace ui

// The knockout bracket of a tournament with groups: the ties of each round
// from the round of 32 to the final and third place, centred on the round
// being looked at (the user's tie, else the round's first), with the round's
// name, steps to the round before and after, reinforce (the shop's
// equipment) and continue. Asks the server nothing; tells nobody when it
// closes. Main thread only.
class ChampionsEliminatoryScoreboard : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "ChampionsEliminatoryScoreboard";

    static std::shared_ptr<ChampionsEliminatoryScoreboard> make();
    // Made from its interface file and shown: with a tournament's own
    // fixtures, or with a fixture list the caller keeps and a round code.
    static std::shared_ptr<ChampionsEliminatoryScoreboard> showBracket(const std::shared_ptr<Tournament>& tournament);
    static std::shared_ptr<ChampionsEliminatoryScoreboard> showBracket(const std::shared_ptr<TournamentMatches>& matches,
                                                                       int currentRound);

    void showWithTournament(const std::shared_ptr<Tournament>& tournament);
    void showWithMatches(const std::shared_ptr<TournamentMatches>& matches, int currentRound);
    void checkNavigationDeepWithMatches(const TournamentMatches& matches);
    void goToSixteenths();
    void goToEighters();
    void goToQuarts();
    void goToSemifinals();
    void goToFinal();
    void backPage();
    void nextPage();
    void fillStaticTexts();
    void reinforceTeam();

    int currentRoundSeeing() const { return currentRoundSeeing_; }
    bool thereAreSixteenths() const { return thereAreSixteenths_; }
    bool thereAreEighters() const { return thereAreEighters_; }
    bool thereAreQuarts() const { return thereAreQuarts_; }
    bool thereAreSemifinal() const { return thereAreSemifinal_; }
    bool thereAreFinal() const { return thereAreFinal_; }
    const std::shared_ptr<EliminatoriesScrollview>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::Label>& lblState() const { return lblState_; }
    const std::shared_ptr<ui::Button>& btnPrevious() const { return btnPrevious_; }
    const std::shared_ptr<ui::Button>& btnNext() const { return btnNext_; }
    const std::shared_ptr<ui::Button>& btnReinforce() const { return btnReinforce_; }
    const std::shared_ptr<ui::Button>& btnContinuar() const { return btnContinuar_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void lay(const TournamentMatches& matches, int currentRound);
    void goToRound(int round);

    std::shared_ptr<ui::Button> btnReinforce_, btnContinuar_, btnPrevious_, btnNext_;
    std::shared_ptr<EliminatoriesScrollview> scrollView_;
    std::shared_ptr<ui::Label> lblState_;
    int currentRoundSeeing_ = 0;
    bool thereAreSixteenths_ = false;
    bool thereAreEighters_ = false;
    bool thereAreQuarts_ = false;
    bool thereAreSemifinal_ = false;
    bool thereAreFinal_ = false;
};
