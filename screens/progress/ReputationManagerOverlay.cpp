/*
 * Plays a timed sequence over the data in the shared ReputationManager: rows slide in one at a
 * time, the total counts up while the stars pop, and a tap scrolls on to the awards. show() fills
 * the texts and collects the part types in rowTypes_; tableAnimation() and animationFinished()
 * then take turns through delayed calls, copying one type at a time into arrayAnimation_, which is
 * what the table reports as its rows. showTotals() ends that loop and hands over to
 * animateNextStep(), which branches on step_. The delayed calls and the animation completions that
 * carry the sequence on check closed_, which hide() sets, so the chain halts wherever it stands.
 */
#include "screens/progress/ReputationManagerOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/Reputation.h"
#include "Managers/ReputationManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ScrollView.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/progress/AllReputationsOverlay.h"
#include "screens/progress/PointsStarsViewCell.h"
#include "screens/progress/RepMedalInfoOverlay.h"
#include "screens/progress/ReputationStep3Overlay.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// A text that cannot be found becomes an empty string, so a label goes blank instead of the fill
// failing.
std::string withArg(const char* reference, const std::string& value)
{
    return I18nManager::getTextWithSection("reputacion", reference, value).value_or("");
}

// The format must hold exactly one int conversion: "shield_%d.png" with 7 gives "shield_7.png".
// snprintf cuts the result at 63 characters, so longer name patterns need a larger buffer.
std::string numbered(const char* format, int value)
{
    char name[64];
    std::snprintf(name, sizeof name, format, value);
    return name;
}

// Takes the base view type so that labels, images and buttons can share it, and skips an outlet
// that is null.
void fade(const std::shared_ptr<ui::View>& view, double alpha)
{
    if (view)
        view->setAlpha(alpha);
}

} // namespace

std::shared_ptr<ReputationManagerOverlay> ReputationManagerOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<ReputationManagerOverlay>(kNibName);
}

// Runs a step later without keeping the overlay alive: the call holds a weak pointer and hands the
// step a reference only if the overlay still exists and has not closed. Steps should use that
// reference rather than capture this.
template <class F>
void ReputationManagerOverlay::after(const char* name, double seconds, F step)
{
    auto weak = base::weakSelf(this);
    calls_.performAfter(name, base::Duration(seconds), [weak, step = std::move(step)] {
        if (auto overlay = weak.lock(); overlay && !overlay->closed_)
            step(*overlay);
    });
}

std::string ReputationManagerOverlay::categoryName(int category)
{
    // The position in the array is the category number, so 2 picks "gold_reputation"; the order
    // must not change.
    static constexpr std::array<const char*, 5> kReferences = {
        "bronze_reputation", "silver_reputation", "gold_reputation", "champion_reputation", "master_reputation"};
    if (category < 0 || category >= int(kReferences.size()))
        return text("reputacion", "");
    return text("reputacion", kReferences[std::size_t(category)]);
}

void ReputationManagerOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtHeaderSeason", txtHeaderSeason_);
    nib.outlet("tableView", tableView_);
    nib.outlet("bigStar1", bigStar1_);
    nib.outlet("bigStar2", bigStar2_);
    nib.outlet("bigStar3", bigStar3_);
    nib.outlet("lblTotalReputation", lblTotalReputation_);
    nib.outlet("lblTotalReputationPts", lblTotalReputationPts_);
    nib.outlet("bonusNextSeasonView", bonusNextSeasonView_);
    nib.outlet("txtHeaderBonusSeason", txtHeaderBonusSeason_);
    nib.outlet("shieldBonus1", shieldBonus1_);
    // The interface file numbers these outlets from 1 while the arrays start at 0: "imgBonus1"
    // lands in imgBonus_[0]. The imgBonus(i) and lblBonus(i) accessors take the 1-based number.
    for (int i = 0; i < 4; ++i) {
        nib.outlet("imgBonus" + std::to_string(i + 1), imgBonus_[i]);
        nib.outlet("lblBonus" + std::to_string(i + 1), lblBonus_[i]);
    }
    nib.outlet("btnInfoBonus1", btnInfoBonus1_);
    nib.outlet("btnSeeAllReputations", btnSeeAllReputations_);
    nib.outlet("btnContinue", btnContinue_);
    nib.outlet("btnContinueOutside", btnContinueOutside_);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("backgroundImg", backgroundImg_);
    nib.action("showMedalInfo", [this] { showMedalInfo(); });
    nib.action("showAllReputations", [this] { showAllReputations(); });
    nib.action("continueNextStep", [this] { continueNextStep(); });
    nib.action("animateScrollFromContinue", [this] { animateScrollFromContinue(); });
}

void ReputationManagerOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    row_ = 0;
    arrayAnimation_.clear();
    // The user cannot scroll ahead to the awards while the rows and totals play; animateNextStep()
    // unlocks the view at the awards step.
    scrollView_->setScrollEnabled(false);
    scrollView_->setUserInteractionEnabled(false);
    lblTotalReputationPts_->setFormat(kPointsFormat);
}

// ---- showing

void ReputationManagerOverlay::show()
{
    // A second call while the overlay is up would start another run of rows beside the first.
    if (isShowing())
        return;
    // Must be cleared before anything is scheduled, since after() drops its step while this is
    // set.
    closed_ = false;
    // The background decides how far the summary scrolls; a wide phone has
    // stretched it since the file was read.
    scrollView_->setContentSize({frame().width(), backgroundImg_->frame().height()});
    fillTexts();
    fillAwards();
    if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice()) {
        gfx::Rect lower = bonusNextSeasonView_->frame();
        lower.origin.y += kWideAwardsShift;
        bonusNextSeasonView_->setFrame(lower);
    }

    // The rows show the parts the manager holds, in type order: a part that
    // was not sent gets no row rather than a bronze row of zero points.
    rowTypes_.clear();
    const ReputationManager& reputation = ReputationManager::sharedManager();
    for (int type = 0; type < Reputation::kTypeCount; ++type)
        if (reputation.getReputationWithType(type))
            rowTypes_.push_back(type);
    // arrayAnimation_, not rowTypes_, feeds the table, so this first load shows no rows yet
    // although the types are already known.
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));
    tableView_->reloadData();

    ScreenOverlay::show();
    // With three parts the rows come in at 0.5, 1.0 and 1.5 seconds and the totals begin at 2.0.
    after("tableAnimation", kFirstRowDelay, [](ReputationManagerOverlay& overlay) { overlay.tableAnimation(); });
}

void ReputationManagerOverlay::fillTexts()
{
    txtTitle_->setText(LocaleUppercase::upper(text("reputacion", "reputacion_manager")));
    txtHeaderSeason_->setText(LocaleUppercase::upper(text("reputacion", "logros_tempoarada")));
    txtHeaderBonusSeason_->setText(text("reputacion", "bonus_next_season"));
    btnSeeAllReputations_->setTitle(text("reputacion", "ver_todas_reputaciones"));
    for (const auto& button : {btnContinue_, btnContinueOutside_})
        if (button)
            button->setTitle(text("comun", "continuar"));

    // These start transparent and are faded in by later steps: the total labels in showTotals(),
    // the stars in popBigStar(), the outside Continue after the count and the awards on the
    // scroll. They are made transparent before the overlay is shown, so none of them flashes up
    // first.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             lblTotalReputation_, lblTotalReputationPts_, bigStar1_, bigStar2_, bigStar3_, bonusNextSeasonView_,
             btnContinueOutside_})
        fade(view, 0);
    lblTotalReputation_->setText(
        LocaleUppercase::upper(categoryName(ReputationManager::sharedManager().myCategory())));
}

// Fills the four award slots in the order medal, cash, shields, players; images and texts are
// parallel arrays, so a change of order has to be made in both.
void ReputationManagerOverlay::fillAwards()
{
    const ReputationManager& reputation = ReputationManager::sharedManager();
    const auto awards = reputation.myAwards();
    // Without awards for the user's category every figure reads 0.
    const int category = awards ? awards->category() : 0;
    const int cash = awards ? awards->cash() : 0;
    const int shields = awards ? awards->shields() : 0;
    const int players = awards ? awards->num_players() : 0;

    loadShield();
    // The first three pictures are chosen by category, the last by the number of players: 2
    // players give "bonus_2_player.jpg".
    const std::array<std::string, 4> images = {numbered("bonus_medal_%d.jpg", category),
                                               numbered("bonus_cash_%d.jpg", category),
                                               numbered("bonus_shields_%d.jpg", category),
                                               numbered("bonus_%d_player.jpg", players)};
    const std::array<std::string, 4> texts = {categoryName(reputation.myCategory()),
                                              withArg("bonus_cash", VSMFormat::vsm_stringWithDecimalFormatFromInt(cash)),
                                              withArg("bonus_shields", std::to_string(shields)),
                                              withArg("bonus_player", std::to_string(players))};
    for (std::size_t i = 0; i < 4; ++i) {
        if (imgBonus_[i])
            imgBonus_[i]->setImageNamed(images[i]);
        if (lblBonus_[i])
            lblBonus_[i]->setText(texts[i]);
    }
}

// The team's shield can arrive in two ways: returned directly by the image manager and set here,
// or handed later to imageManager(). Without a URL the picture from the interface file stays.
void ReputationManagerOverlay::loadShield()
{
    const auto url =
        AppConfigManager::CDNBaseURLWithImageName(Json(numbered("shield_%d.png", UserManager::sharedManager().idTeam())));
    if (!url)
        return;
    // The tag is passed as a std::string because imageManager() casts it back to exactly that
    // type.
    auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                               std::string(kShieldUserInfo), true);
    if (image)
        shieldBonus1_->setImage(image);
}

void ReputationManagerOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                            const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so an answer
    // with a foreign tag is ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && *tag == kShieldUserInfo && image)
        shieldBonus1_->setImage(image);
}

// ---- the rows

void ReputationManagerOverlay::tableAnimation()
{
    if (row_ >= int(rowTypes_.size())) {
        // No part at all: the totals follow at once.
        showTotals();
        return;
    }
    // The type is added before the insert so that the row count the data source reports already
    // includes the new row.
    arrayAnimation_.push_back(rowTypes_[std::size_t(row_)]);
    const auto indexPath = ui::IndexPath::forRow(row_, 0);
    tableView_->insertRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Right);
    // Keeps the newest row in view when there are more rows than the table can show at once.
    tableView_->scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Bottom, true);
    after("animationFinished", kRowInterval, [](ReputationManagerOverlay& overlay) { overlay.animationFinished(); });
}

void ReputationManagerOverlay::animationFinished()
{
    // row_ is the index of the row just inserted. With three types it moves on at 0 and 1, and at
    // 2 the totals follow, so it never passes the last row.
    if (row_ < int(rowTypes_.size()) - 1) {
        ++row_;
        tableAnimation();
        return;
    }
    showTotals();
}

// Fades in the category's name and the points label together, and starts the count only once the
// fade has ended, 0.8 seconds after this call (0.3 delay plus 0.5 fade).
void ReputationManagerOverlay::showTotals()
{
    // Emptied so that no leftover figure shows during the fade; the summary step then writes the
    // starting 0.
    lblTotalReputationPts_->setText("");
    std::weak_ptr<ReputationManagerOverlay> weak = base::sharedSelf(this);
    ui::View::animate(
        kTotalsDuration, kTotalsDelay, ui::AnimationOptions::None,
        [weak] {
            if (auto overlay = weak.lock()) {
                fade(overlay->lblTotalReputation_, 1);
                fade(overlay->lblTotalReputationPts_, 1);
            }
        },
        [weak](bool) {
            auto overlay = weak.lock();
            // Animations are not among the calls that hide() cancels, so the completion has to
            // check for closing itself.
            if (!overlay || overlay->closed_)
                return;
            overlay->step_ = kSummary;
            overlay->animateNextStep();
        });
}

// ---- the steps

void ReputationManagerOverlay::animateNextStep()
{
    if (step_ == kSummary) {
        const int points = ReputationManager::sharedManager().myPoints();
        lblTotalReputationPts_->setText("0 " + text("clasificacion", "ptos"));
        lblTotalReputationPts_->countFrom(0, points, kCountDuration);
        // Comes 0.1 seconds after the 2-second count ends, replacing the bare counting format with
        // the finished points text. The points are captured by value, so this text matches the
        // number counted to. The outside Continue appears only now, which keeps the user here
        // until the total is readable.
        after("pointsText", kFinalTextDelay, [points](ReputationManagerOverlay& overlay) {
            if (overlay.lblTotalReputationPts_)
                overlay.lblTotalReputationPts_->setText(PointsStarsViewCell::pointsText(points));
            fade(overlay.btnContinueOutside_, 1);
        });
        const int category = ReputationManager::sharedManager().myCategory();
        // Categories 0 to 2 show bigStar3_ alone in bronze, silver or gold. Category 3 shows
        // bigStar1_ and bigStar2_, and category 4 all three. Only bigStar3_ gets its image here;
        // the other two keep the one they already have.
        const char* image = category == 0 ? "star_bronze_big.png" : category == 1 ? "star_silver_big.png"
                                                                                  : "star_gold_big.png";
        // An unknown category shows no star, but the count started above still runs.
        if (category < 0 || category > 4)
            return;
        bigStar3_->setImageNamed(image);
        if (category <= 2) {
            popBigStar(bigStar3_);
            return;
        }
        popBigStar(bigStar1_);
        popBigStar(bigStar2_);
        if (category == 4)
            popBigStar(bigStar3_);
        return;
    }
    if (step_ == kAwards) {
        fade(bonusNextSeasonView_, 1);
        // The offset that brings the end of the content to the bottom edge: content 700 high in a
        // 480-high view scrolls to 220. Content shorter than the view would give a negative
        // offset, so it is held at 0.
        const double bottom = scrollView_->contentSize().height - scrollView_->frame().height();
        scrollView_->setContentOffset({0, std::max(0.0, bottom)}, true);
        scrollView_->setScrollEnabled(true);
        scrollView_->setUserInteractionEnabled(true);
        // The outside button has done its work once the awards are in view; from here the inside
        // Continue leads on.
        btnContinueOutside_->setHidden(true);
    }
}

// Shrinks a star from three times its size to normal while it fades in, then bounces it to 1.3 and
// back to 1, each bounce taking 0.1 seconds. The three animations are chained through their
// completions, and each link first checks that the star and the overlay are still there and the
// overlay is open.
void ReputationManagerOverlay::popBigStar(const std::shared_ptr<ui::ImageView>& star)
{
    if (!star)
        return;
    // Set outside the animation, so the star is already enlarged when the shrinking begins; it is
    // still transparent and the jump is not seen.
    star->setTransform(gfx::AffineTransform::scale(kBigStarScale, kBigStarScale));
    std::weak_ptr<ui::ImageView> weakStar = star;
    auto weak = base::weakSelf(this);
    auto alive = [weak] {
        auto overlay = weak.lock();
        return overlay && !overlay->closed_;
    };
    ui::View::animate(
        kBigStarDuration, kBigStarDelay, ui::AnimationOptions::None,
        [star] {
            star->setTransform(gfx::AffineTransform::identity());
            star->setAlpha(1);
        },
        [weakStar, alive](bool) {
            auto grown = weakStar.lock();
            if (!grown || !alive())
                return;
            ui::View::animate(
                kBounceDuration,
                [grown] { grown->setTransform(gfx::AffineTransform::scale(kBounceScale, kBounceScale)); },
                [weakStar, alive](bool) {
                    auto bounced = weakStar.lock();
                    if (!bounced || !alive())
                        return;
                    ui::View::animate(kBounceDuration,
                                      [bounced] { bounced->setTransform(gfx::AffineTransform::identity()); });
                });
        });
}

void ReputationManagerOverlay::animateScrollFromContinue()
{
    // The step must advance first, because animateNextStep() decides by its new value.
    ++step_;
    animateNextStep();
}

// ---- the overlays it opens

void ReputationManagerOverlay::continueNextStep()
{
    // The next overlay is shown before this one hides, and this one closes even if the next could
    // not be made.
    if (auto steps = ReputationStep3Overlay::make())
        steps->show();
    hide();
}

void ReputationManagerOverlay::showMedalInfo()
{
    auto info = RepMedalInfoOverlay::make();
    // The category has to be loaded before the information is shown.
    info->loadOverlayWithCategory(ReputationManager::sharedManager().myCategory());
    info->show();
}

void ReputationManagerOverlay::showAllReputations() { AllReputationsOverlay::make()->show(); }

// ---- closing

void ReputationManagerOverlay::hide()
{
    // Set before the rest of the teardown, so a completion that fires during it already finds the
    // overlay closed. Cancelling covers the delayed calls; the flag covers the running animations.
    closed_ = true;
    calls_.cancelAll();
    stopRows();
    // The count runs inside the label itself, so it has to be stopped separately from the delayed
    // calls.
    lblTotalReputationPts_->stop();
    ScreenOverlay::hide();
}

// Each row runs animations of its own; only the cells on screen are reached, and cells of another
// type are passed over.
void ReputationManagerOverlay::stopRows()
{
    for (const auto& cell : tableView_->visibleCells())
        if (auto row = std::dynamic_pointer_cast<PointsStarsViewCell>(cell))
            row->stopAnimations();
}

// ---- table

int ReputationManagerOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    return int(arrayAnimation_.size());
}

std::shared_ptr<ui::TableViewCell> ReputationManagerOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                          ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<PointsStarsViewCell>(
        table.dequeueReusableCell(PointsStarsViewCell::kIdentifier));
    if (!cell) {
        cell = PointsStarsViewCell::make();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    // An index beyond the rows added so far leaves the cell unfilled rather than reading past the
    // vector.
    if (indexPath.row >= 0 && indexPath.row < int(arrayAnimation_.size()))
        cell->fillWithReputationType(arrayAnimation_[std::size_t(indexPath.row)]);
    return cell;
}
