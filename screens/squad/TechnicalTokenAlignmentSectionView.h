#pragma once

#include "platform/ui/TableView.h"
#include "screens/squad/FootballerTappedReceiver.h"
#include "screens/squad/PlayerSoldDelegate.h"
#include "screens/squad/TechnicalTokenSectionView.h"

#include <memory>
#include <string>
#include <vector>

class Footballer;
class FootballerCardBigView;
class FootballersList;
class TechnicalTokenViewControllerCore;

namespace ui {
class Button;
class Control;
class Label;
} // namespace ui

// The team sheet's players (interface file
// "TechnicalTokenAlignmentSectionView"): the squad as rows of three cards,
// filtered by position and, with the line-up button on, to those in the
// line-up, training or improving. A touched card of the user's own squad
// opens the big card that sells; another's the plain big card. Main thread
// only.
class TechnicalTokenAlignmentSectionView : public TechnicalTokenSectionView,
                                           public ui::TableViewDataSource,
                                           public ui::TableViewDelegate,
                                           public FootballerTappedReceiver,
                                           public PlayerSoldDelegate {
public:
    static constexpr const char* kNibName = "TechnicalTokenAlignmentSectionView";
    static constexpr int kFilterType = 0;
    static constexpr double kWidePhoneGrowth = 85;

    // The section from its interface file with (a copy of) the list.
    static std::shared_ptr<TechnicalTokenAlignmentSectionView> makeViewWithNibName(
        const std::string& nibName, const std::shared_ptr<FootballersList>& list, int type);

    void setParent(std::weak_ptr<TechnicalTokenViewControllerCore> parent) { parent_ = std::move(parent); }
    // Toggles the tapped filter button and lists again.
    void changeSearch(ui::Control& sender);
    bool footballerAccomplishSearch(const Footballer& footballer) const;
    void footballerTapped(const std::shared_ptr<Footballer>& footballer) override;
    void sellPlayerWithID(int idUserFootballer) override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::vector<std::shared_ptr<Footballer>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<FootballersList>& footballersList() const { return footballersList_; }
    int footballerFilterType() const { return footballerFilterType_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayPositionIcons() const { return arrayPositionIcons_; }
    const std::shared_ptr<ui::Button>& btnAligned() const { return btnAligned_; }
    const std::shared_ptr<ui::Label>& lblNumPlayers() const { return lblNumPlayers_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    void rebuildDataSource();

    std::vector<std::shared_ptr<ui::Button>> arrayPositionIcons_;
    std::shared_ptr<ui::Button> btnAligned_;
    std::shared_ptr<ui::Label> lblNumPlayers_;
    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::shared_ptr<Footballer>> dataSource_;
    std::shared_ptr<FootballersList> footballersList_;
    int footballerFilterType_ = kFilterType;
    std::weak_ptr<TechnicalTokenViewControllerCore> parent_;
    // The big card a tap opened: a card's touch arrives a moment after it,
    // so a quick second tap lands on the row before that card covers it.
    std::weak_ptr<FootballerCardBigView> openedCard_;
};
