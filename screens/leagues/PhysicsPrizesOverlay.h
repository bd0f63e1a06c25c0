#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

class Rival;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The prize league's ranking, opened by the home's promotion button with the
// promotion's list: the user's own entry at the top (position, points, the
// round and the prize that position earns: shields, cash, an equipment item
// or a special prize with its picture and name), then the other entries as
// rows. Each entry's button opens that manager's team sheet. Sends nothing
// of its own. Main thread only.
class PhysicsPrizesOverlay : public ScreenOverlay,
                             public VSMImageManagerDelgate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "PhysicsPrizesOverlay";
    static constexpr const char* kHeaderPrizeUserInfo = "header_prize";
    static constexpr const char* kPictureUserInfo = "imagen";
    static constexpr double kRewardScale = 0.75;

    static std::shared_ptr<PhysicsPrizesOverlay> make();

    void showOverlayWithData(const Json& entries);
    void fillStaticTexts();
    // The header's button: the user's own team sheet.
    void showRivalInfo();
    // A challenge played from a sheet opened here: the ranking closes.
    void challengeTouchDown();

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const Json& arrayRanking() const { return arrayRanking_; }
    const std::shared_ptr<Rival>& rival() const { return rival_; }
    const std::shared_ptr<ui::ImageView>& imgPrizeTop() const { return imgPrizeTop_; }
    const std::shared_ptr<ui::Label>& txtPrizeTitle() const { return txtPrizeTitle_; }
    const std::shared_ptr<ui::Label>& lblRounds() const { return lblRounds_; }
    const std::shared_ptr<ui::Label>& lblHeaderPos() const { return lblHeaderPos_; }
    const std::shared_ptr<ui::Label>& lblHeaderPoints() const { return lblHeaderPoints_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblHeaderPrizeName() const { return lblHeaderPrizeName_; }
    const std::shared_ptr<ui::ImageView>& imgPrize() const { return imgPrize_; }
    const std::shared_ptr<ui::ImageView>& imgBackSpecialPrize() const { return imgBackSpecialPrize_; }
    const std::shared_ptr<ui::View>& containerBonusView() const { return containerBonusView_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void fillHeader(const Json& entry);
    void showSpecialPrize(const Json& datos);
    void emptyContainer();
    gfx::ImageRef askForImage(const std::string& name, const char* userInfo);

    Json arrayRanking_ = Json::array();
    std::shared_ptr<Rival> rival_;
    std::shared_ptr<ui::ImageView> imgPrizeTop_, imgPrize_, imgBackSpecialPrize_;
    std::shared_ptr<ui::Label> txtPrizeTitle_, txtPos_, txtPrize_, txtPoints_, lblRounds_, lblHeaderPos_,
        lblHeaderPoints_, lblName_, lblHeaderPrizeName_;
    std::shared_ptr<ui::View> containerBonusView_;
    std::shared_ptr<ui::TableView> tableView_;
};
