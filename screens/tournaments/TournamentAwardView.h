#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TournamentAward;

namespace ui {
class ImageView;
class Label;
class View;
} // namespace ui

// One tournament prize: the tier's ribbon, small and big cup, the position
// text, up to three amounts (experience, shields, cash) and an equipment
// item. Shows a tier before playing (position 0), a place won (1 to 3) or a
// finish without a cup (any other position). Main thread only.
class TournamentAwardView : public VSMItemScrollView, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "TournamentAwardView";
    static constexpr const char* kShieldUserInfo = "bigshield";
    static constexpr const char* kTrophyUserInfo = "trophy";
    static constexpr const char* kTitleUserInfo = "title";

    static std::shared_ptr<TournamentAwardView> make();

    // Fills every part; a place won or lost also sets the award's tier.
    void fillWithTournamentAward(const std::shared_ptr<TournamentAward>& award);
    // The block of a finish without a cup: only the big cup and the
    // no-trophy text stay.
    void showNoTrophy();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

    const std::shared_ptr<ui::View>& containerAwardsView() const { return containerAwardsView_; }
    const std::shared_ptr<ui::View>& containerBonusView() const { return containerBonusView_; }
    const std::shared_ptr<ui::ImageView>& icoTrophy() const { return icoTrophy_; }
    const std::shared_ptr<ui::ImageView>& imgBack() const { return imgBack_; }
    const std::shared_ptr<ui::ImageView>& imgTrophy() const { return imgTrophy_; }
    const std::shared_ptr<ui::ImageView>& imgBackTitle() const { return imgBackTitle_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblAsterisc() const { return lblAsterisc_; }
    const std::shared_ptr<ui::Label>& lblNoTrophy() const { return lblNoTrophy_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& arrayIcos() const { return arrayIcos_; }
    const std::vector<std::shared_ptr<ui::Label>>& arrayAmounts() const { return arrayAmounts_; }
    // The application picture each icon slot shows (the shields slot keeps
    // the built-in name while the club's picture loads); "" when hidden.
    const std::vector<std::string>& iconNames() const { return iconNames_; }
    // The application picture of the big cup shown until the club's loads.
    const std::string& trophyName() const { return trophyName_; }
    const std::string& backName() const { return backName_; }

private:
    void setSlot(std::size_t slot, int amount, const std::string& icon);
    void hideSlot(std::size_t slot);
    void fillEquipment(const TournamentAward& award);
    void fillPosition(TournamentAward& award);
    void fillTrophy(int tier);

    std::shared_ptr<ui::View> containerAwardsView_, containerBonusView_;
    std::shared_ptr<ui::ImageView> icoTrophy_, imgBack_, imgTrophy_, imgBackTitle_;
    std::shared_ptr<ui::Label> lblTitle_, lblAsterisc_, lblNoTrophy_;
    std::vector<std::shared_ptr<ui::ImageView>> arrayIcos_;
    std::vector<std::shared_ptr<ui::Label>> arrayAmounts_;
    std::vector<std::string> iconNames_ = std::vector<std::string>(3);
    std::string trophyName_, backName_;
    // The amounts block sits where the interface file puts it (read before a
    // fill moves it); over an equipment item it moves to the file's
    // "amountsOverItemY".
    std::optional<double> amountsAloneY_;
    double amountsOverItemY_ = 0;
    // The addresses of the club's pictures asked for by this fill: a late
    // picture of an earlier fill is not applied.
    std::string shieldURL_, trophyURL_, titleURL_;
};
