#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// What each of the ten positions of the user's league group earns, asked of
// the server for the league shown: the champion, places 2 to 8 and places
// 9 and 10, each section under a strip that says where it leads. Until an
// answer fills it, and for positions a short list leaves out, a position
// shows only its place, zone and the stay word. Opened from the league
// screen on the home tab, which then asks for the prizes. Main thread only.
class LeaguePrizesViewController : public KLViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public VSMImageManagerDelgate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "LeaguePrizesViewController";
    // The strip over each section of the table; its label tagged kSectionTitleTag takes the title.
    static constexpr const char* kSectionHeaderNibName = "LeaguePrizesSectionHeader";
    static constexpr int kSectionTitleTag = 1;
    static constexpr const char* kScriptName = "liga";
    static constexpr double kBannerHeight = 50;
    // The positions listed, and where each section starts.
    static constexpr int kPositions = 10;
    static constexpr int kSectionStarts[] = {0, 1, 8};

    explicit LeaguePrizesViewController(std::string nibName = kNibName)
        : KLViewController(std::move(nibName))
    {
    }

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The league shown (0 career, 1 premium): the award backing lights up
    // for the premium league.
    void drawImagesWithLeagueType(int leagueType);
    // Asks "liga" "dame_premios" for the league selected.
    void getLeaguePrizes();
    // The answer: the titles, the award picture and the prize list.
    void fillPrizesWithDictionary(const Json& answer);
    // More about the premium prizes.
    void btnPrizesTapped();
    // The text over a section's strip.
    std::string headerTextForSection(int section) const;
    // The entry listed at a position (0-based): an empty record past the
    // end of the list or where the list holds no record.
    const Json& prizeAtPosition(int position) const;

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    int numberOfSectionsInTableView(ui::TableView& table) override;
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, ui::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
        const std::any& userInfo) override;

    const Json& arrayData() const { return arrayData_; }
    int leagueType() const { return leagueType_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& lblTitDivision() const { return lblTitDivision_; }
    const std::shared_ptr<ui::Label>& lblPosicion() const { return lblPosicion_; }
    const std::shared_ptr<ui::ImageView>& imgAwards() const { return imgAwards_; }
    const std::shared_ptr<ui::ImageView>& imgBackAwards() const { return imgBackAwards_; }
    const std::shared_ptr<ui::Button>& btnPrizes() const { return btnPrizes_; }

private:
    Json arrayData_ = Json::array();
    int leagueType_ = 0;

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> lblTitDivision_, lblPosicion_;
    std::shared_ptr<ui::ImageView> imgAwards_, imgBackAwards_, imgBackTitle_;
    std::shared_ptr<ui::Button> btnPrizes_;
};
