#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class MatchResults;
class Rival;
class RivalVersusLauncher;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// A rival on offer in the challenges: club shield, name, level, budget, one
// of attack and defence (the other masked), and the fight button titled with
// the energy a challenge costs. The row's info control opens the rival's
// team sheet (through the squad's opener). Holds neither the screen nor the rival. Main thread only.
class RivalCellInfoView : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "RivalCellInfoView";
    static constexpr const char* kMask = "???";

    RivalCellInfoView() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    // A new row from its interface file.
    static std::shared_ptr<RivalCellInfoView> make();

    void setRival(const std::shared_ptr<Rival>& rival, int matchEnergyCost);
    // The fight button.
    void duelSelected();
    // The rival's team sheet, this row as its delegate.
    void showRivalInfo();
    // A challenge played from the rival's sheet (the sheet opened the
    // result screen itself).
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void setVersusLauncher(std::weak_ptr<RivalVersusLauncher> launcher) { versusLauncher_ = std::move(launcher); }
    std::shared_ptr<Rival> rival() const { return rival_.lock(); }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& txtLevel() const { return txtLevel_; }
    const std::shared_ptr<ui::Label>& lblLevel() const { return lblLevel_; }
    const std::shared_ptr<ui::Label>& lblBudget() const { return lblBudget_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Button>& btnFight() const { return btnFight_; }
    const std::shared_ptr<ui::ImageView>& imgShield() const { return imgShield_; }
    const std::shared_ptr<ui::ImageView>& backgroundImage() const { return backgroundImage_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::Label> lblName_, txtLevel_, lblLevel_, lblBudget_, lblAttack_, lblDefense_;
    std::shared_ptr<ui::Button> btnFight_;
    std::shared_ptr<ui::ImageView> imgShield_, backgroundImage_;
    std::weak_ptr<RivalVersusLauncher> versusLauncher_;
    std::weak_ptr<Rival> rival_;
};
