#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class PartnersViewControllerCore;

namespace ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace ui

// One milestone prize of the partners: the partners it needs, the reward
// (shields, cash or an item with its picture), the progress bar with its
// percentage, and Collect once the milestone is reached. The bar grows
// animated on the cell's first fill only. Each fill sets every field, and
// a picture asked by an earlier fill is not applied. Holds a copy of its
// prize, not the screen. Main thread only.
class PartnerPrizeCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "PartnerPrizeCell";
    static constexpr const char* kBarAnimationName = "FadeIn";
    static constexpr double kBarAnimationDuration = 0.8;
    // Up to this percentage the label follows the bar's end; above it, it
    // sits inside the bar.
    static constexpr double kLabelOutsideUpTo = 85;
    static constexpr const char* kShieldUserInfo = "big_shield";
    static constexpr const char* kEquipmentUserInfo = "equipment";

    PartnerPrizeCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}
    // A new cell from its interface file.
    static std::shared_ptr<PartnerPrizeCell> make();

    // The bar's full width: the track's under it.
    double fullBarWidth() const;
    // The progress of a prize, 0 to 100: what the server sent, a text's
    // leading number, 0 for anything else; beyond the range it is held at
    // its ends.
    static double progressOf(const Json& prize);

    void fillWithPrize(const Json& prize, const std::shared_ptr<PartnersViewControllerCore>& caller);
    // Collect: hands the prize id to the screen.
    void collectPrize();

    void bindOutlets(ui::NibBinder& nib) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    bool animated() const { return animated_; }
    const std::string& idPrize() const { return idPrize_; }
    const Json& prize() const { return prize_; }
    const std::shared_ptr<ui::Label>& lblFansNumber() const { return lblFansNumber_; }
    const std::shared_ptr<ui::Label>& txtFans() const { return txtFans_; }
    const std::shared_ptr<ui::Label>& lblPrizeText() const { return lblPrizeText_; }
    const std::shared_ptr<ui::Label>& lblPct() const { return lblPct_; }
    const std::shared_ptr<ui::ImageView>& imgBigShield() const { return imgBigShield_; }
    const std::shared_ptr<ui::ImageView>& icoFans() const { return icoFans_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::View>& progressView() const { return progressView_; }
    const std::shared_ptr<ui::Button>& btnPickPrize() const { return btnPickPrize_; }

private:
    void drawReward(const Json& reward);
    void drawProgress(double progress, bool collected);
    // The picture from the content network, null while it downloads.
    gfx::ImageRef loadPicture(const std::string& url, const char* userInfo);

    std::weak_ptr<PartnersViewControllerCore> caller_;
    bool animated_ = false;
    std::shared_ptr<ui::Label> lblFansNumber_, txtFans_, lblPrizeText_, lblPct_;
    std::shared_ptr<ui::ImageView> imgBigShield_, icoFans_, imgBackground_;
    std::shared_ptr<ui::View> progressView_;
    std::shared_ptr<ui::View> progressTrack_;
    std::shared_ptr<ui::Button> btnPickPrize_;
    std::string idPrize_;
    Json prize_ = Json::object();
    // The picture the last fill waits for; another one arriving is late.
    std::string awaitedURL_;
};
