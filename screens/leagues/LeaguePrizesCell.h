#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// What one position of the league group earns: the position on its zone
// picture, whether it goes up, stays or goes down, and its prize in shields,
// cash or a special prize. The user's position is highlighted. Reused: every
// fill sets every field. Main thread only.
class LeaguePrizesCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LeaguePrizesCell";
    // "clasificacion" of a prize entry.
    static constexpr int kPromoted = 1;
    static constexpr int kStays = 0;
    static constexpr int kRelegated = -1;
    // "premio"."tipo".
    static constexpr int kShieldsPrize = 1;
    static constexpr int kCashPrize = 2;
    static constexpr int kSpecialPrize = 6;

    LeaguePrizesCell()
        : ui::TableViewCell(ui::TableViewCellStyle::Default)
    {
    }
    // A new cell from its interface file.
    static std::shared_ptr<LeaguePrizesCell> make();

    // The prize entry of the position at index `position` (0-based); an
    // entry that is not a record draws as one without keys.
    void fillWithPrize(const Json& prize, int position);

    void bindOutlets(ui::NibBinder& nib) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
        const std::any& userInfo) override;

    const std::shared_ptr<ui::Label>& lblClasificado() const { return lblClasificado_; }
    const std::shared_ptr<ui::ImageView>& icoPos() const { return icoPos_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& icoAsc() const { return icoAsc_; }
    const std::shared_ptr<ui::Label>& lblAsc() const { return lblAsc_; }
    const std::shared_ptr<ui::ImageView>& icoBudgetDesc() const { return icoBudgetDesc_; }
    const std::shared_ptr<ui::Label>& lblBudgetDesc() const { return lblBudgetDesc_; }
    const std::shared_ptr<ui::ImageView>& icoShield() const { return icoShield_; }
    const std::shared_ptr<ui::Label>& lblShield() const { return lblShield_; }

private:
    void drawStanding(int standing);
    void drawPrize(const Json& prize);
    gfx::ImageRef loadPicture(const std::string& name, const char* userInfo);

    std::shared_ptr<ui::Label> lblClasificado_, lblAsc_, lblBudgetDesc_, lblShield_;
    std::shared_ptr<ui::ImageView> icoPos_, imgBackground_, icoAsc_, icoBudgetDesc_, icoShield_;
    // The picture asked for each user info by the last fill: one that arrives
    // for a position this cell no longer shows is not applied.
    std::map<std::string, std::string> awaited_;
};
