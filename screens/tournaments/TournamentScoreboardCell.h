#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class TournamentScoreBoardPlayer;
class TournamentScoreboardOverlay;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One row of a tournament's standings: position, team, played, won, drawn,
// lost, goals for and against, points. The user's own row (user id and club
// both the user's) is highlighted on the club's row picture. Its team button
// opens that manager's team sheet. Reused: every fill sets every field. Main
// thread only.
class TournamentScoreboardCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TournamentScoreboardCell";
    static constexpr const char* kBackgroundUserInfo = "background";

    TournamentScoreboardCell()
        : ui::TableViewCell(ui::TableViewCellStyle::Default)
    {
    }
    static std::shared_ptr<TournamentScoreboardCell> make();

    // The row at 0-based `position` of its table.
    void fillWithScoreboardPlayer(const std::shared_ptr<TournamentScoreBoardPlayer>& player,
                                  const std::shared_ptr<TournamentScoreboardOverlay>& caller, int position);
    // The team sheet of the row's manager.
    void showUser();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

    std::shared_ptr<TournamentScoreBoardPlayer> myPlayer() const { return myPlayer_.lock(); }
    bool isUsersRow() const { return usersRow_; }
    const std::shared_ptr<ui::Label>& lblPosition() const { return lblPosition_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblWon() const { return lblWon_; }
    const std::shared_ptr<ui::Label>& lblDrawn() const { return lblDrawn_; }
    const std::shared_ptr<ui::Label>& lblLost() const { return lblLost_; }
    const std::shared_ptr<ui::Label>& lblPlayed() const { return lblPlayed_; }
    const std::shared_ptr<ui::Label>& lblScoredGoals() const { return lblScoredGoals_; }
    const std::shared_ptr<ui::Label>& lblReceivedGoals() const { return lblReceivedGoals_; }
    const std::shared_ptr<ui::Label>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::ImageView>& imgPos() const { return imgPos_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }

private:
    void setHighlight(bool on);

    std::shared_ptr<ui::Label> lblPosition_, lblName_, lblWon_, lblDrawn_, lblLost_, lblPlayed_, lblScoredGoals_,
        lblReceivedGoals_, lblPoints_;
    std::shared_ptr<ui::ImageView> imgPos_, imgBackground_;
    std::weak_ptr<TournamentScoreBoardPlayer> myPlayer_;
    std::weak_ptr<TournamentScoreboardOverlay> caller_;
    bool usersRow_ = false;
    // The address of the user's row picture asked for last: a picture that
    // arrives for a row this cell no longer shows is not applied.
    std::string backgroundURL_;
};
