#pragma once

#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/FootballerTappedReceiver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Footballer;
class FootballerCardView;
class FootballersList;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The substitute picker of the line-up screen's edit mode: the player to be
// changed and, three cards to a row, every other footballer of his position
// (starters, free ones, and those in training or improving, dimmed). The
// footballer touched goes to the on-picked block, once, and the picker
// closes; what the choice does is the line-up screen's. Closed without a
// choice, the block never runs. Main thread only.
class ChangePlayerOverlay : public ScreenOverlay,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public FootballerTappedReceiver {
public:
    static constexpr const char* kNibName = "ChangePlayerOverlay";

    using AlignmentBlock = std::function<void(const std::shared_ptr<Footballer>& footballer)>;

    // A new picker from the interface file `nibName` offering the footballers
    // of `list` (in its order) for `player`. The caller then shows it.
    static std::shared_ptr<ChangePlayerOverlay> makeViewWithNibName(const std::string& nibName,
                                                                    std::shared_ptr<FootballersList> list,
                                                                    std::shared_ptr<Footballer> player,
                                                                    AlignmentBlock onPicked);

    // Texts, the position picture and the no-candidate text.
    void configView();
    // Same position as the player to change, another real player.
    bool footballerAccomplishSearch(const Footballer& footballer) const;
    // The choice: the block (while the picker shows), then the picker hides.
    void footballerTapped(const std::shared_ptr<Footballer>& footballer) override;

    const AlignmentBlock& alignmentBlock() const { return alignmentBlock_; }
    void setAlignmentBlock(AlignmentBlock block) { alignmentBlock_ = std::move(block); }

    // The candidates as the table last counted them.
    const std::vector<std::shared_ptr<Footballer>>& arrayPlayers() const { return arrayPlayers_; }
    const std::shared_ptr<FootballersList>& footballersList() const { return footballersList_; }
    void setFootballersList(std::shared_ptr<FootballersList> list) { footballersList_ = std::move(list); }
    const std::shared_ptr<Footballer>& footballerToChange() const { return footballerToChange_; }
    void setFootballerToChange(std::shared_ptr<Footballer> player) { footballerToChange_ = std::move(player); }
    // The card of the player being changed (null until made).
    const std::shared_ptr<FootballerCardView>& playerCard() const { return playerCard_; }

    const std::shared_ptr<ui::Label>& txtChangePos() const { return txtChangePos_; }
    const std::shared_ptr<ui::Label>& txtSelect() const { return txtSelect_; }
    const std::shared_ptr<ui::Label>& txtNoPlayers() const { return txtNoPlayers_; }
    const std::shared_ptr<ui::Label>& lblPlayerName() const { return lblPlayerName_; }
    const std::shared_ptr<ui::View>& playerContainer() const { return playerContainer_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return imgPosition_; }

    // Every count rebuilds the candidates; rows of three.
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void rebuildCandidates();
    void showPlayerCard();

    std::shared_ptr<ui::Label> txtChangePos_, txtSelect_, txtNoPlayers_, lblPlayerName_;
    std::shared_ptr<ui::View> playerContainer_;
    std::shared_ptr<ui::TableView> tableView_;
    std::vector<std::shared_ptr<Footballer>> arrayPlayers_;
    std::shared_ptr<ui::ImageView> imgPosition_;
    std::shared_ptr<FootballersList> footballersList_;
    std::shared_ptr<Footballer> footballerToChange_;
    AlignmentBlock alignmentBlock_;
    std::shared_ptr<FootballerCardView> playerCard_;
};
