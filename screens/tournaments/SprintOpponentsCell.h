#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>

class SprintUser;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One opponent of a sprint round: club picture, name, attack and defence,
// ranking position as an ordinal, and either the play button or, once
// played, a cover with the result stamp. Reused: every fill draws the row.
// Main thread only.
class SprintOpponentsCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "SprintOpponentsCell";
    static constexpr const char* kShieldUserInfo = "shield";

    using PlayAction = std::function<void(const std::shared_ptr<SprintUser>&)>;

    SprintOpponentsCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {}

    void bindOutlets(ui::NibBinder& nib) override;

    // Stores the opponent and the play action (which must not keep its
    // receiver alive) and draws the row.
    void fillWithSprintUser(const std::shared_ptr<SprintUser>& user, PlayAction action);
    void playTapped();
    void setSelected(bool selected, bool animated = false) override;

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<SprintUser>& sprintUser() const { return sprintUser_; }
    // The stamp's picture name ("" while none was set).
    const std::string& resultImageName() const { return resultImageName_; }
    const std::shared_ptr<ui::View>& barView() const { return barView_; }
    const std::shared_ptr<ui::ImageView>& imgShield() const { return imgShield_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& txtRank() const { return txtRank_; }
    const std::shared_ptr<ui::Label>& lblRank() const { return lblRank_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Button>& btnPlay() const { return btnPlay_; }
    const std::shared_ptr<ui::View>& deselectedView() const { return deselectedView_; }
    const std::shared_ptr<ui::ImageView>& imgResult() const { return imgResult_; }

private:
    PlayAction action_;
    std::shared_ptr<ui::View> barView_;
    std::shared_ptr<ui::ImageView> imgShield_;
    std::shared_ptr<ui::Label> lblName_, txtRank_, lblRank_, lblAttack_, lblDefense_;
    std::shared_ptr<ui::Button> btnPlay_;
    std::shared_ptr<ui::View> deselectedView_;
    std::shared_ptr<ui::ImageView> imgResult_;
    std::shared_ptr<SprintUser> sprintUser_;
    std::string resultImageName_;
};
