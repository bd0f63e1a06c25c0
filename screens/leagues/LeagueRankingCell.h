#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class TournamentScoreBoardPlayer;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One row of the league standings: the position on its zone picture, the
// team and its points, played, won, drawn, lost, goals for and against. The
// user's own row (user id and club both the user's) is highlighted on the
// club's own row picture. Reused: every fill sets every field. Main thread.
class LeagueRankingCell : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LeagueRankingCell";

    LeagueRankingCell()
        : ui::TableViewCell(ui::TableViewCellStyle::Default)
    {
    }
    // A new cell from its interface file.
    static std::shared_ptr<LeagueRankingCell> make();

    // The row at index `position` (0-based) of the table.
    void fillWithScoreboardPlayer(const std::shared_ptr<TournamentScoreBoardPlayer>& player, int position);

    void bindOutlets(ui::NibBinder& nib) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
        const std::any& userInfo) override;

    std::shared_ptr<TournamentScoreBoardPlayer> myPlayer() const { return myPlayer_.lock(); }
    const std::shared_ptr<ui::ImageView>& imgPos() const { return imgPos_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::Label>& lblPos() const { return lblPos_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblPtos() const { return lblPtos_; }
    const std::shared_ptr<ui::Label>& lblPJ() const { return lblPJ_; }
    const std::shared_ptr<ui::Label>& lblPG() const { return lblPG_; }
    const std::shared_ptr<ui::Label>& lblPE() const { return lblPE_; }
    const std::shared_ptr<ui::Label>& lblPP() const { return lblPP_; }
    const std::shared_ptr<ui::Label>& lblGF() const { return lblGF_; }
    const std::shared_ptr<ui::Label>& lblGC() const { return lblGC_; }

private:
    void setHighlight(bool on);

    std::weak_ptr<TournamentScoreBoardPlayer> myPlayer_;
    std::shared_ptr<ui::ImageView> imgPos_, imgBackground_;
    std::shared_ptr<ui::Label> lblPos_, lblName_, lblPtos_, lblPJ_, lblPG_, lblPE_, lblPP_, lblGF_, lblGC_;
    // The address of the user's row picture asked for last: a picture that
    // arrives for a row this cell no longer shows is not applied.
    std::string backgroundURL_;
};
