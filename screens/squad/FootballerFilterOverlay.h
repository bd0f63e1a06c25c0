#pragma once

#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/FootballerTappedReceiver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Footballer;
class FootballersList;

namespace ui {
class Button;
class Label;
} // namespace ui

// The footballer picker of the training (type 1) and improvement (type 2)
// screens: the footballers given, three cards to a row, filtered by four
// position toggles (keeper, defender, midfielder, forward) and, for other
// uses, by whether they play. Footballers on the bench are never listed.
// The footballer touched goes to the picked block, once, and the picker
// closes; whether a busy footballer can take the task is the caller's
// question. Main thread only.
class FootballerFilterOverlay : public ScreenOverlay,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public FootballerTappedReceiver {
public:
    static constexpr const char* kNibName = "FootballerFilterOverlay";
    static constexpr int kTypePlain = 0;
    static constexpr int kTypeTraining = 1;
    static constexpr int kTypeImprovement = 2;

    using PickedBlock = std::function<void(const std::shared_ptr<Footballer>& footballer)>;

    // A new picker from the interface file `nibName` for `type`, offering
    // the footballers of `list` in its order. The caller then shows it.
    static std::shared_ptr<FootballerFilterOverlay> makeViewWithNibName(const std::string& nibName,
                                                                        std::shared_ptr<FootballersList> list, int type,
                                                                        PickedBlock onPicked);

    // The type, its title and the playing-only toggle (hidden and off for
    // training and improvement).
    void configureViewWithFootballerType(int type);
    // A toggle's action: flips it and lists again.
    void changeSearch(ui::Button& toggle);
    // The filter: his position's toggle is on (a position outside 1-4 never
    // passes), and he is a starter, improving, training, or free while the
    // playing-only toggle is off.
    bool footballerAccomplishSearch(const Footballer& footballer) const;
    // The pick: the block (while the picker shows), then the picker hides.
    void footballerTapped(const std::shared_ptr<Footballer>& footballer) override;

    const PickedBlock& pickedBlock() const { return pickedBlock_; }
    void setPickedBlock(PickedBlock block) { pickedBlock_ = std::move(block); }
    int footballerFilterType() const { return footballerFilterType_; }
    // The footballers listed as the table last counted them.
    const std::vector<std::shared_ptr<Footballer>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<FootballersList>& footballersList() const { return footballersList_; }
    void setFootballersList(std::shared_ptr<FootballersList> list) { footballersList_ = std::move(list); }

    const std::vector<std::shared_ptr<ui::Button>>& arrayPositionIcons() const { return arrayPositionIcons_; }
    const std::shared_ptr<ui::Button>& btnAligned() const { return btnAligned_; }
    const std::shared_ptr<ui::Label>& txtSelectPlayer() const { return txtSelectPlayer_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    // Every count lists the footballers that pass the filter again; rows of
    // three.
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    // The row height of a type on this device: its cards' height.
    static double rowHeightForType(int type);

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void rebuildDataSource();
    void reload();

    std::vector<std::shared_ptr<ui::Button>> arrayPositionIcons_;
    std::shared_ptr<ui::Button> btnAligned_;
    std::shared_ptr<ui::Label> txtSelectPlayer_;
    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::shared_ptr<Footballer>> dataSource_;
    std::shared_ptr<FootballersList> footballersList_;
    int footballerFilterType_ = kTypePlain;
    PickedBlock pickedBlock_;
};
