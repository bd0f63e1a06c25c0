#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/squad/TrainingCellProtocol.h"
#include "screens/squad/TrainingViewControllerCore.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class Label;
} // namespace ui

// The training screen of the club tab (club child 2, interface file
// "TrainingViewController"): one row per training slot of the assistant
// coach, the first a free slot while any is left, then the footballers in
// training; the slots button leads to the employees, the items button to the
// shop. Main thread only.
class TrainingViewController : public TrainingViewControllerCore,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public TrainingCellProtocol,
                               public AskUserDelegate {
public:
    static constexpr const char* kNibName = "TrainingViewController";
    static constexpr const char* kPickerNibName = "FootballerFilterOverlay";
    static constexpr int kPickerType = 1;
    static constexpr int kStarterAskType = 20;
    static constexpr int kImprovingAskType = 23;
    static constexpr double kRefreshDelay = 0.2;
    static constexpr double kBannerHeight = 50;

    explicit TrainingViewController(const std::string& nibName = kNibName);

    // The slots of the assistant coach.
    static int trainingGaps();
    // Which footballer a row shows (null: a free slot), for `inTraining`
    // footballers in training and `gaps` slots.
    static int numberOfSections(int inTraining, int gaps);
    static int numberOfRows(int inTraining, int gaps, int section);
    static std::optional<int> trainingIndexOfRow(int inTraining, int gaps, ui::IndexPath indexPath);

    void requestFinishedLoading() override;
    void defaultIsSelecting();
    // The slots button's title, or hidden when the coach cannot be improved.
    void updateGapsButton();

    void trainingCellSelectedFootboller(TrainingCell& cell) override;
    void terminatePlayer(TrainingCell& cell) override;
    void removePlayer(TrainingCell& cell) override;
    void refreshControllerWithCell(TrainingCell& cell) override;
    void userSaidYes() override;

    void goToEmployeeImprovement();
    void isotonicDrinkBtnTapped();
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& txtImproveFootballer() const { return txtImproveFootballer_; }
    const std::shared_ptr<ui::Button>& btnGaps() const { return btnGaps_; }
    const std::shared_ptr<ui::Button>& btnDrinks() const { return btnDrinks_; }
    bool isSelecting() const { return isSelecting_; }
    int type() const { return type_; }
    const std::optional<ui::IndexPath>& indice() const { return indice_; }

private:
    void picked(const std::shared_ptr<Footballer>& footballer);
    void refuse(int askType, const char* reference, const std::shared_ptr<Footballer>& footballer);
    void showDrinks();

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> txtImproveFootballer_;
    std::shared_ptr<ui::Button> btnGaps_, btnDrinks_;
    bool isSelecting_ = false;
    int type_ = 0;
    std::optional<ui::IndexPath> indice_;
    base::Subscription overlayClosedObservation_;
    base::Subscription shopObservation_;
    base::OneShotTimer reloadTimer_;
};
