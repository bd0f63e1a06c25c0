/*
 * Drives a table row that counts up a reputation part's points while its stars appear step by
 * step. fillWithReputationType is the entry: it cancels what the previous fill left pending, sets
 * the texts, starts the count and hands the part's range to startStars. Later steps wait in calls_
 * and hold the cell weakly, so a step that comes due after the cell is gone does nothing. The
 * outlets and star1Frame_ have to be set before the first fill.
 */
#include "screens/progress/PointsStarsViewCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Managers/I18nManager.h"
#include "Managers/Reputation.h"
#include "Managers/ReputationManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

namespace {

constexpr const char* kBronze = "star_bronze.png";
constexpr const char* kSilver = "star_silver.png";
constexpr const char* kGold = "star_gold.png";
constexpr double kGhostRisePhone = 25;
constexpr double kGhostRiseTablet = 50;

std::string withArg(const char* section, const char* reference, int value)
{
    return I18nManager::getTextWithSection(section, reference, std::to_string(value)).value_or("");
}

} // namespace

std::shared_ptr<PointsStarsViewCell> PointsStarsViewCell::make()
{
    // The cast gives null when the loaded cell is of another class.
    return std::dynamic_pointer_cast<PointsStarsViewCell>(ui::TableViewCell::cellWithNibName(kNibName, kIdentifier));
}

void PointsStarsViewCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("lblText", lblText_);
    nib.outlet("starsView", starsView_);
    nib.outlet("imgStar1", imgStar1_);
    nib.outlet("imgStar2", imgStar2_);
    nib.outlet("imgStar3", imgStar3_);
}

void PointsStarsViewCell::awakeFromNib()
{
    ui::TableViewCell::awakeFromNib();
    lblPoints_->setFormat(kPointsFormat);
    lblPoints_->setMethod(0);
    // Taken before any star moves, since all three stars are later placed relative to this frame.
    star1Frame_ = imgStar1_->frame();
}

void PointsStarsViewCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    // Steps still waiting for the previous row would otherwise change the cell after it has been
    // given to another one.
    stopAnimations();
}

// A null part reads as level 0, pack 0 or no league, and an unlisted type gives an empty text.
std::string PointsStarsViewCell::figureText(int type, const Reputation* part)
{
    switch (type) {
    case Reputation::kLevel:
        return withArg("reputacion", "nivel_value", part ? part->level() : 0);
    case Reputation::kLeagues: {
        const int division = part ? part->division() : 0;
        if (division <= 0)
            return I18nManager::getTextWithSection("reputacion", "sin_liga");
        // "División" takes the feminine ordinal.
        return base::format::ordinal(division, base::format::Gender::Feminine,
                                     device::DeviceFacts::currentLocale()) + " " +
               I18nManager::getTextWithSection("liga", "division");
    }
    case Reputation::kTournaments:
        return withArg("reputacion", "torneos_value", part ? part->pack() : 0);
    case Reputation::kPlayers:
        return I18nManager::getTextWithSection("reputacion", "players_value");
    case Reputation::kCashShields:
        return I18nManager::getTextWithSection("reputacion", "cash_shields");
    default:
        return {};
    }
}

std::string PointsStarsViewCell::pointsText(int points)
{
    return VSMFormat::vsm_stringWithDecimalFormatFromInt(points) + " " +
           I18nManager::getTextWithSection("clasificacion", "ptos");
}

void PointsStarsViewCell::fillWithReputationType(int type)
{
    stopAnimations();
    type_ = type;
    const auto part = ReputationManager::sharedManager().getReputationWithType(type);
    lblText_->setText(figureText(type, part.get()));

    const int points = part ? part->value() : 0;
    lblPoints_->setText("0 " + I18nManager::getTextWithSection("clasificacion", "ptos"));
    lblPoints_->countFrom(0, points, kCountDuration);
    std::weak_ptr<PointsStarsViewCell> weak = base::sharedSelf(this);
    calls_.performAfter("pointsText", base::Duration(kFinalTextDelay), [weak, points] {
        if (auto cell = weak.lock(); cell && cell->lblPoints_)
            cell->lblPoints_->setText(pointsText(points));
    });
    startStars(part ? part->range() : -1);
}

// Range 0 leaves star 1 bronze; 1 turns it silver at 1.0 s; 2 turns it silver at 0.5 s and gold at
// 1.0 s; 3 adds star 2 at 1.1 s, and 4 adds star 3 at 1.9 s. Outside 0 to 4, as with the -1 of a
// missing part, the stars stay transparent.
void PointsStarsViewCell::startStars(int range)
{
    // A refilled cell may still hold stars that are visible and moved, so they return to the
    // starting frame first.
    for (const auto& star : {imgStar1_, imgStar2_, imgStar3_}) {
        if (!star)
            continue;
        star->setAlpha(0);
        star->setFrame(star1Frame_);
    }
    imgStar1_->setImageNamed(kBronze);
    if (range < 0 || range > 4)
        return;

    popStar(imgStar1_, 0);
    auto weak = base::weakSelf(this);
    // The waiting step captures only the weak pointer and gets the cell as an argument; a strong
    // capture would keep the cell alive until the delay ends.
    auto later = [this, weak](const char* name, double when, std::function<void(PointsStarsViewCell&)> step) {
        calls_.performAfter(name, base::Duration(when), [weak, step = std::move(step)] {
            if (auto cell = weak.lock())
                step(*cell);
        });
    };
    if (range == 1)
        later("range", kGoldTime, [](PointsStarsViewCell& cell) { cell.changeRange(kSilver); });
    if (range >= 2) {
        later("range", kSilverTime, [](PointsStarsViewCell& cell) { cell.changeRange(kSilver); });
        later("range", kGoldTime, [](PointsStarsViewCell& cell) { cell.changeRange(kGold); });
    }
    if (range >= 3)
        later("star2", kStar2Time, [](PointsStarsViewCell& cell) {
            cell.popStar(cell.imgStar2_, cell.star1Frame_.width() + cell.spacing());
        });
    if (range >= 4)
        later("star3", kStar3Time, [](PointsStarsViewCell& cell) {
            // Star 2 has finished its move by now, at 1.1 + 0.2 + 0.5 = 1.8 s.
            const double width = cell.imgStar2_ ? cell.imgStar2_->frame().width() : cell.star1Frame_.width();
            cell.popStar(cell.imgStar3_, 2 * width + 2 * cell.spacing());
        });
}

double PointsStarsViewCell::spacing() const { return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 8 : 4; }

// Stars travel left from star 1's place: with a width of 30 and the phone's spacing of 4, star 2
// ends 34 to the left and star 3 ends 68. A shift of 0 only fades the star in.
void PointsStarsViewCell::popStar(const std::shared_ptr<ui::ImageView>& star, double shift)
{
    if (!star)
        return;
    star->setFrame(star1Frame_);
    star->setAlpha(0.5);
    gfx::Rect place = star1Frame_;
    place.origin.x -= shift;
    ui::View::animate(kPopDuration, kPopDelay, ui::AnimationOptions::None, [star, place] {
        star->setFrame(place);
        star->setAlpha(1);
    });
}

void PointsStarsViewCell::changeRange(const char* imageName)
{
    auto ghost = std::make_shared<ui::ImageView>(imgStar1_->frame());
    // The snapshot has to come before the new image is set below, so that the ghost shows the old
    // star.
    ghost->setImage(imgStar1_->snapshot());
    ghost->setAlpha(1);
    starsView_->addSubview(ghost);
    ghost_ = ghost;
    gfx::Rect risen = ghost->frame();
    risen.origin.y -= VSMUserInterfaceIdiom::vsm_isIPadDevice() ? kGhostRiseTablet : kGhostRisePhone;
    ui::View::animate(
        kGhostDuration, kGhostDelay, ui::AnimationOptions::None,
        [ghost, risen] {
            ghost->setFrame(risen);
            ghost->setAlpha(0);
        },
        [weakGhost = std::weak_ptr<ui::ImageView>(ghost)](bool) {
            // Uses its own weak pointer, not ghost_, which may already name the next ghost:
            // silver's ends at 0.5 + 0.2 + 0.8 = 1.5 s, gold's starts at 1.0 s.
            if (auto gone = weakGhost.lock())
                gone->removeFromSuperview();
        });
    imgStar1_->setImageNamed(imageName);
}

void PointsStarsViewCell::stopAnimations()
{
    calls_.cancelAll();
    lblPoints_->stop();
}
