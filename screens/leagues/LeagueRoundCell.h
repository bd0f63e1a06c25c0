#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <memory>
#include <string>

class LeagueRoundCellProtocol;
class Match;
class MatchResults;
class Rival;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One fixture of a league round: both sides with their shields, names and
// standings positions, and the score. The user's fixture has the club's own
// row picture; the others alternate by match number. The score shows only
// for rounds already played (and, while the last round's live match waits to
// be watched, not for that round); on the user's last played fixture it
// opens the match. A side's button opens its team sheet. Reused: every fill
// sets every field. Main thread only.
class LeagueRoundCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LeagueRoundCell";

    LeagueRoundCell()
        : ui::TableViewCell(ui::TableViewCellStyle::Default)
    {
    }
    // A new cell from its interface file.
    static std::shared_ptr<LeagueRoundCell> make();

    // The fixture with the league's current round; the round shown and the
    // number of rounds are not needed by the row.
    void fillWithMatch(const std::shared_ptr<Match>& match, int currentRound, int currentSeeingRound, int maxRounds);

    // The team sheet of the home or away side (from-tournament flag set).
    void showLeftUser();
    void showRightUser();
    // The score: the user's last played match, to the table's delegate.
    void lastMatchDirectView();
    // A challenge played from a side's team sheet, to the table's delegate.
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    void bindOutlets(ui::NibBinder& nib) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
        const std::any& userInfo) override;

    std::shared_ptr<Match> myMatch() const { return myMatch_.lock(); }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgLocalTeam() const { return imgLocalTeam_; }
    const std::shared_ptr<ui::ImageView>& imgVisitorTeam() const { return imgVisitorTeam_; }
    const std::shared_ptr<ui::Label>& lblLocalName() const { return lblLocalName_; }
    const std::shared_ptr<ui::Label>& lblVisitorName() const { return lblVisitorName_; }
    const std::shared_ptr<ui::Label>& lblLocalPos() const { return lblLocalPos_; }
    const std::shared_ptr<ui::Label>& lblVisitorPos() const { return lblVisitorPos_; }
    const std::shared_ptr<ui::Button>& btnGoals() const { return btnGoals_; }
    const std::shared_ptr<ui::Button>& btnLocalTeam() const { return btnLocalTeam_; }
    const std::shared_ptr<ui::Button>& btnVisitorTeam() const { return btnVisitorTeam_; }

private:
    void drawBackground(bool userHome, bool userAway, int matchNumber);
    void loadShield(
        const std::shared_ptr<Rival>& side, const std::shared_ptr<ui::ImageView>& view, const char* userInfo);
    void showTeamSheet(const std::shared_ptr<Rival>& side);
    std::shared_ptr<LeagueRoundCellProtocol> tableDelegate() const;

    std::weak_ptr<Match> myMatch_;
    std::shared_ptr<ui::ImageView> imgBackground_, imgLocalTeam_, imgVisitorTeam_;
    std::shared_ptr<ui::Label> lblLocalName_, lblVisitorName_, lblLocalPos_, lblVisitorPos_;
    std::shared_ptr<ui::Button> btnGoals_, btnLocalTeam_, btnVisitorTeam_;
    // The picture asked for each user info by the last fill: one that arrives
    // for a fixture this cell no longer shows is not applied.
    std::map<std::string, std::string> awaited_;
};
