#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/gfx/Color.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <memory>
#include <string>

class Match;
class MatchResults;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One fixture of a tournament round: both sides with their shields and
// names, the user's side highlighted with the club's own background, and the
// goals of the leg on show - always in a past round, never for the user's
// own fixture before its result screen. Made from "TournamentRoundCell"
// (without goals) or "TournamentRoundGoalsCell" (with). A side opens its
// team sheet; a challenge played from there opens its result. Reused: every
// fill sets every field. Main thread only.
class TournamentRoundCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TournamentRoundCell";
    static constexpr const char* kGoalsNibName = "TournamentRoundGoalsCell";
    static constexpr const char* kLocalUserInfo = "local";
    static constexpr const char* kAwayUserInfo = "away";
    static constexpr const char* kYourTeamLocalUserInfo = "yourTeamLocal";
    static constexpr const char* kYourTeamAwayUserInfo = "yourTeamAway";

    TournamentRoundCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}
    // A new cell from one of the two interface files, with a clear background.
    static std::shared_ptr<TournamentRoundCell> make(const std::string& nibName = kNibName);

    void fillWithMatch(const std::shared_ptr<Match>& match, bool isPastRound, bool isReturnRound);
    // The team sheets of the two sides.
    void showLeftUser();
    void showRightUser();
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    void bindOutlets(ui::NibBinder& nib) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    std::shared_ptr<Match> myMatch() const { return myMatch_.lock(); }
    const std::shared_ptr<ui::ImageView>& imgLocalBackground() const { return imgLocalBackground_; }
    const std::shared_ptr<ui::ImageView>& imgVisitorBackground() const { return imgVisitorBackground_; }
    const std::shared_ptr<ui::ImageView>& imgLocalTeam() const { return imgLocalTeam_; }
    const std::shared_ptr<ui::ImageView>& imgVisitorTeam() const { return imgVisitorTeam_; }
    const std::shared_ptr<ui::Label>& lblLocalName() const { return lblLocalName_; }
    const std::shared_ptr<ui::Label>& lblVisitorName() const { return lblVisitorName_; }
    const std::shared_ptr<ui::Label>& lblLocalGoals() const { return lblLocalGoals_; }
    const std::shared_ptr<ui::Label>& lblVisitorGoals() const { return lblVisitorGoals_; }

private:
    void requestImage(const std::string& name, const char* userInfo, const std::function<void(gfx::ImageRef)>& put);
    void showTeamSheet(bool home);

    std::shared_ptr<ui::ImageView> imgLocalBackground_;
    std::shared_ptr<ui::ImageView> imgVisitorBackground_;
    std::shared_ptr<ui::ImageView> imgLocalTeam_;
    std::shared_ptr<ui::ImageView> imgVisitorTeam_;
    std::shared_ptr<ui::Label> lblLocalName_;
    std::shared_ptr<ui::Label> lblVisitorName_;
    std::shared_ptr<ui::Label> lblLocalGoals_;
    std::shared_ptr<ui::Label> lblVisitorGoals_;
    std::weak_ptr<Match> myMatch_;
    // The goals' colour of the interface file: the user's side turns white
    // on its dark highlight, and a reused cell turns back.
    gfx::Color goalsColour_;
    // The picture each user info waits for, so that a late picture of an
    // earlier fill of a reused cell lands nowhere.
    std::map<std::string, std::string> awaited_;
};
