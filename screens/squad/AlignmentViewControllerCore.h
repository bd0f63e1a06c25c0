#pragma once

#include "platform/base/Json.h"
#include "screens/framework/KLViewController.h"
#include "screens/squad/RecomendedSelectionDelegate.h"
#include "screens/squad/TacticSelectionDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Footballer;
class FootballersList;
class UserAlignment;

// The line-up screen's engine: the three lists of the squad (starters in
// line-up order, bench, the others), the saved line-up to compare against,
// the formations the server offers, and the requests to "alineacion" (read,
// change the formation, ask for and save the recommended line-up, save).
// Every answer that reaches a callback refills the lists; the edition draws
// them (requestFinishedLoading). The user's attack and defence follow the
// line-up on screen. Main thread only.
class AlignmentViewControllerCore : public KLViewController,
                                    public TacticSelectionDelegate,
                                    public RecomendedSelectionDelegate {
public:
    static constexpr int kSelection = 1;
    static constexpr const char* kScript = "alineacion";
    // The tips section of this screen.
    static constexpr int kTipsSection = 5;

    explicit AlignmentViewControllerCore(std::string nibName = {});

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // Each appearance reads the line-up again.
    void viewWillAppear(bool animated) override;

    // Sends "dame_datos".
    void refreshController();
    // Rebuilds the lists from an answer (its status is not looked at), then
    // the edition draws and the tips hook runs.
    virtual void fillControllerWithDictionary(const Json& answer);
    // Sorts the three lists by playing state; refreshes the saved copy
    // unless a formation change is pending, then the user's totals.
    void updateAlignment();
    // The user's attack and defence become the line-up's totals.
    void updateUserValuesWithFactors();
    // Refuses an invalid line-up with a message, sends nothing for the saved
    // one, else sends "guarda_alineacion".
    void saveCurrentAlignment();
    // Sends "mejor_alineacion" and shows the answer in the recommended
    // line-up overlay.
    void getDataRecomendedAlignment();
    // Sends "cambia_tactica" with the formation code.
    void tacticSelected(int tactic) override;
    // Saves the recommended line-up the overlay showed, as it came.
    void recomendedSelectedWithNewData(const Json& newData) override;

    // The formation of the line-up: defenders, midfielders and forwards as
    // three digits.
    int currentFormation() const;
    // The JSON text of a line-up save: the card ids in line-up order.
    std::string alignmentJSONText() const;

    // Gives every footballer of the lists back the playing state and place
    // he had when the line-up was last read or saved: the lists share their
    // records with the user's squad, so edits left unsaved must not stay in
    // it as if they were the saved line-up.
    void restoreSavedStates();
    // Playing state and place by card id, of every footballer of the lists.
    using States = std::map<int, std::pair<int, int>>;
    States currentStates() const;
    // Gives the footballers of the lists these states again (by card id) and
    // sorts the lists, leaving the saved copy alone; whether any changed.
    bool reapplyStates(const States& states);

    const std::shared_ptr<UserAlignment>& alignment() const { return alignment_; }
    const std::shared_ptr<UserAlignment>& alignmentCopy() const { return alignmentCopy_; }
    const std::shared_ptr<FootballersList>& unusedFootballers() const { return unusedFootballers_; }
    const std::shared_ptr<FootballersList>& benchFootballers() const { return benchFootballers_; }
    const Json& arrayTactics() const { return arrayTactics_; }
    bool tacticChanged() const { return tacticChanged_; }
    void setTacticChanged(bool changed) { tacticChanged_ = changed; }

protected:
    // The type-1 message of a line-up that may not be saved.
    void showInvalidAlignmentMessage();

    std::shared_ptr<UserAlignment> alignment_;
    std::shared_ptr<UserAlignment> alignmentCopy_;
    std::shared_ptr<FootballersList> unusedFootballers_;
    std::shared_ptr<FootballersList> benchFootballers_;

private:
    // The three passes of updateAlignment.
    void sortByPlayingState();
    // The lists' source: the formation change's players, else the squad.
    void takeFootballers(const Json& datos);
    // The recommended card ids when they make a line-up of this squad
    // (eleven different cards the screen knows), else nothing.
    bool isRecommendedLineUpOfSquad(const Json& ids) const;

    struct SavedState {
        std::shared_ptr<Footballer> footballer;
        int playing;
        int positionInField;
    };
    std::vector<SavedState> savedStates_;
    Json arrayTactics_ = Json::array();
    bool tacticChanged_ = false;
};
