#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>

class SprintRound;
class SprintUser;

namespace ui {
class Label;
}

// The opponents of one sprint round, one row each with its result once
// played; a row's play button plays that opponent. The match shows on the
// shared result screen; on the way back the round's summary shows and then
// the screen closes, so the sprint screen asks for the rounds again. Without
// a summary the screen stays. It shares its round with the sprint screen.
// Main thread only.
class SprintOpponentsViewController : public KLViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "SprintOpponentsViewController";
    static constexpr double kReloadDelay = 1.0;
    static constexpr double kBannerHeight = 50;

    explicit SprintOpponentsViewController(const std::string& nibName = kNibName);
    // A new one from its interface file, its view loaded.
    static std::shared_ptr<SprintOpponentsViewController> make();

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    void fillWithSprintRound(const std::shared_ptr<SprintRound>& round);
    // Plays the opponent (the server refuses what is not allowed).
    void launchMatch(const std::shared_ptr<SprintUser>& opponent);

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;

    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }
    const std::shared_ptr<ui::TableView>& tblRivals() const { return tblRivals_; }
    const std::shared_ptr<ui::Label>& txtOpponents() const { return txtOpponents_; }
    const std::shared_ptr<ui::Label>& lblPlayed() const { return lblPlayed_; }

private:
    // One match at a time: each is paid in energy.
    RequestInFlightGuard playing_;
    void matchPlayed(const Json& answer, const std::shared_ptr<SprintUser>& opponent);

    std::shared_ptr<SprintRound> sprintRound_;
    std::shared_ptr<ui::TableView> tblRivals_;
    std::shared_ptr<ui::Label> txtOpponents_;
    std::shared_ptr<ui::Label> lblPlayed_;
    base::DelayedCalls calls_;
};
