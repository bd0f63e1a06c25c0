#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"

#include <memory>
#include <string>

class MatchResults;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The standings of the user's league group, one row per team in the order
// the server sent them: the position on a zone picture fixed by the row, the
// team and its record, the user's own row highlighted. A touched row opens
// that manager's team sheet; a challenge played from it brings its result
// screen forward. Opened from the league screen on the home tab, which fills
// it right after. Main thread only.
class LeagueRankingViewController : public KLViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public VSMImageManagerDelgate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "LeagueRankingViewController";
    static constexpr double kBannerHeight = 50;
    // How long a touched row stays selected.
    static constexpr double kDeselectDelay = 0.1;

    explicit LeagueRankingViewController(std::string nibName = kNibName)
        : KLViewController(std::move(nibName))
    {
    }

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The league's "clasificacion" (entries that are not records are left
    // out) and the league shown: 0 career, 1 premium.
    void fillRankingWithArray(const Json& ranking, int leagueType);
    // A challenge was played from a row's team sheet.
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
        const std::any& userInfo) override;

    const TournamentScoreBoardPlayer::Rows& arrayScoreboard() const { return arrayScoreboard_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& lblTitDivision() const { return lblTitDivision_; }
    const std::shared_ptr<ui::Label>& lblPosition() const { return lblPosition_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::Label>& txtPos() const { return txtPos_; }
    const std::shared_ptr<ui::Label>& txtName() const { return txtName_; }
    const std::shared_ptr<ui::Label>& txtPts() const { return txtPts_; }
    const std::shared_ptr<ui::Label>& txtPJ() const { return txtPJ_; }
    const std::shared_ptr<ui::Label>& txtPG() const { return txtPG_; }
    const std::shared_ptr<ui::Label>& txtPE() const { return txtPE_; }
    const std::shared_ptr<ui::Label>& txtPP() const { return txtPP_; }
    const std::shared_ptr<ui::Label>& txtGF() const { return txtGF_; }
    const std::shared_ptr<ui::Label>& txtGC() const { return txtGC_; }

private:
    void drawBackground(int leagueType);
    void setColumnHeaders();

    TournamentScoreBoardPlayer::Rows arrayScoreboard_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> lblTitDivision_, lblPosition_;
    std::shared_ptr<ui::Label> txtPos_, txtName_, txtPts_, txtPJ_, txtPG_, txtPE_, txtPP_, txtGF_, txtGC_;
    std::shared_ptr<ui::ImageView> imgBackground_, imgBackTitle_;
    base::OneShotTimer deselectTimer_;
};
