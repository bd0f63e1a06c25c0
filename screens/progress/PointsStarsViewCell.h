#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class Reputation;

namespace ui {
class CountingLabel;
class ImageView;
class Label;
} // namespace ui

// One reputation part in the end-of-season summary: what the part measured
// (level, division, pack ...), its points counting up and its range as stars
// that pop in, star 1 turning from bronze to silver to gold with a rising
// ghost of the old one, stars 2 and 3 for champion and master. Interface file
// "PointsStarsViewCell". Main thread only.
class PointsStarsViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "PointsStarsViewCell";
    static constexpr const char* kIdentifier = "PointsStarsViewCell";
    static constexpr const char* kPointsFormat = "%d%";
    static constexpr double kCountDuration = 2.5;
    // The grouped points and the unit replace the count a little after it.
    static constexpr double kFinalTextDelay = 2.6;
    static constexpr double kSilverTime = 0.5;
    static constexpr double kGoldTime = 1.0;
    static constexpr double kStar2Time = 1.1;
    static constexpr double kStar3Time = 1.9;
    static constexpr double kPopDelay = 0.2;
    static constexpr double kPopDuration = 0.5;
    static constexpr double kGhostDelay = 0.2;
    static constexpr double kGhostDuration = 0.8;

    PointsStarsViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    static std::shared_ptr<PointsStarsViewCell> make();

    // Fills the row with the part of that type (0 level, 1 leagues,
    // 2 tournaments, 3 players, 4 cash and shields) and starts its count and
    // its stars. A part the manager does not hold shows no points and no star.
    void fillWithReputationType(int type);
    // Ends every pending step of the row where it is (the overlay closes).
    void stopAnimations();

    int type() const { return type_; }
    const std::shared_ptr<ui::CountingLabel>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::Label>& lblText() const { return lblText_; }
    const std::shared_ptr<ui::View>& starsView() const { return starsView_; }
    const std::shared_ptr<ui::ImageView>& imgStar1() const { return imgStar1_; }
    const std::shared_ptr<ui::ImageView>& imgStar2() const { return imgStar2_; }
    const std::shared_ptr<ui::ImageView>& imgStar3() const { return imgStar3_; }
    // The ghost of star 1 rising after a range change (null once gone).
    std::shared_ptr<ui::ImageView> rangeGhost() const { return ghost_.lock(); }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;
    void prepareForReuse() override;

    // The row's figure: the level, the division, the pack or the part's name.
    static std::string figureText(int type, const Reputation* part);
    // "<points with the locale's grouping> <unit>".
    static std::string pointsText(int points);

private:
    void startStars(int range);
    void popStar(const std::shared_ptr<ui::ImageView>& star, double shift);
    void changeRange(const char* imageName);
    double spacing() const;

    int type_ = -1;
    std::shared_ptr<ui::CountingLabel> lblPoints_;
    std::shared_ptr<ui::Label> lblText_;
    std::shared_ptr<ui::View> starsView_;
    std::shared_ptr<ui::ImageView> imgStar1_, imgStar2_, imgStar3_;
    std::weak_ptr<ui::ImageView> ghost_;
    // Where star 1 stands in the interface file; the others pop out of it.
    gfx::Rect star1Frame_;
    base::DelayedCalls calls_;
};
