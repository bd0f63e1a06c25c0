#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class Rival;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// A row of the prize league's ranking: position, team, points and the prize
// that position earns (shields or cash with its icon); its button opens the
// manager's team sheet. Rows alternate their highlight. Main thread only.
class PhysicsPrizesCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "PhysicsPrizesCell";
    static constexpr const char* kShieldUserInfo = "icoShield";

    PhysicsPrizesCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    static std::shared_ptr<PhysicsPrizesCell> make();

    // The side of a ranking entry: its manager, with the user's own club
    // (the entries carry none).
    static std::shared_ptr<Rival> sideOfEntry(const Json& entry);

    // Fills row `row` (odd rows highlighted) with a ranking entry.
    void fillCellWithDictinary(const Json& entry, int row);
    // The row's button: the manager's team sheet.
    void showRivalInfo();
    // A challenge played from that sheet: the ranking closes.
    void challengeTouchDown();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // Told when a challenge from a sheet opened on this row was played.
    void setChallenged(std::function<void()> challenged) { challenged_ = std::move(challenged); }
    const std::shared_ptr<Rival>& rival() const { return rival_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::Label>& lblPos() const { return lblPos_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::Label>& lblAmount() const { return lblAmount_; }
    const std::shared_ptr<ui::ImageView>& icoPrize() const { return icoPrize_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<Rival> rival_;
    std::shared_ptr<ui::ImageView> imgBackground_, icoPrize_;
    std::shared_ptr<ui::Label> lblPos_, lblName_, lblPoints_, lblAmount_;
    std::function<void()> challenged_;
};
