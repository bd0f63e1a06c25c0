/*
 * Shows what a finished match did to the user's sprint standing, as a timed chain of steps.
 * Preparing puts the old standing on the labels and the rows out of sight; showFinished then
 * brings in the rows and adds up their points. After the last row the chain runs through
 * updateYourPoints, updateYourRank, countPosition and updateRankImage, which flips the badge. A
 * match without victory points enters the chain at updateYourPoints, already while preparing. The
 * steps share the round's summary, accumulatedPoints_ and closed_, which hide sets to end the
 * chain.
 */
#include "screens/tournaments/SprintResumeOverlay.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintResumeAwardView.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintSummary.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kCountFormat = "%d";
constexpr const char* kCaptionColour = "#aeb7c4";
constexpr const char* kRewardsColour = "#647790";

std::string resumeOrdinal(int value)
{
    return base::format::ordinal(value, base::format::Gender::Masculine, device::DeviceFacts::currentLocale());
}

std::string upperText(const char* section, const char* reference)
{
    return LocaleUppercase::upper(I18nManager::getTextWithSection(section, reference));
}

std::string plus(int value) { return "+" + std::to_string(value); }

// The badge picture of the category at that place on the scale.
std::string badgeOf(int order)
{
    // The index is not checked here: order must be 0 to 11, which prepareBadge makes sure of
    // before it asks for pictures.
    return SprintRanking::fillCode("button_ranking_%@.png", SprintRanking::kCategories[order]);
}

// Ends a count on its end value now: the count's own last tick may fall a
// moment after the step that reads its text.
void finishCount(const std::shared_ptr<ui::CountingLabel>& counter, int end)
{
    if (counter)
        counter->countFrom(end, end, 0);
}

// The integer a text starts with (0 for none), as the summary reads its own
// labels back.
int leadingInteger(const std::string& text) { return std::atoi(text.c_str()); }

} // namespace

std::shared_ptr<SprintResumeOverlay> SprintResumeOverlay::showWithSprintRound(const std::shared_ptr<SprintRound>& round,
                                                                              std::function<void()> completion)
{
    auto overlay = Kolvane::makeViewWithNibName<SprintResumeOverlay>(kNibName);
    if (!overlay) {
        // When the view cannot be built, the completion still runs, so a caller that waits for it
        // goes on; it runs before the null is returned.
        if (completion)
            completion();
        return nullptr;
    }
    // Comes before show, so the rows are already out of sight and the old standing is in place
    // when the overlay appears.
    overlay->prepareViewWithSprintRound(round, std::move(completion));
    overlay->show();
    return overlay;
}

void SprintResumeOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outletCollection("sprintResumeAwardViews", sprintResumeAwardViews_);
    nib.outlet("lblRound", lblRound_);
    nib.outlet("txtYourPoints", txtYourPoints_);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("txtCurrenteLevel", txtCurrenteLevel_);
    nib.outlet("lblPosition", lblPosition_);
    nib.outlet("txtRewards", txtRewards_);
    nib.outlet("imgShortLine", imgShortLine_);
    nib.outlet("lblTotalPoints", lblTotalPoints_);
    nib.outlet("txtTotalPoints", txtTotalPoints_);
    nib.outlet("lblPointsAdded", lblPointsAdded_);
    nib.outlet("rankView", rankView_);
    nib.outlet("btnAceptar", btnAceptar_);
    nib.action("hide", [this] { hide(); });
}

// ---- preparing

void SprintResumeOverlay::prepareViewWithSprintRound(const std::shared_ptr<SprintRound>& round,
                                                     std::function<void()> completion)
{
    txtYourPoints_->setText(upperText("sprints", "tus_puntos"));
    txtYourPoints_->setTextColor(VSMConvert::vsm_colorWithHexString(kCaptionColour));
    txtCurrenteLevel_->setText(upperText("sprints", "tu_posicion"));
    txtCurrenteLevel_->setTextColor(VSMConvert::vsm_colorWithHexString(kCaptionColour));
    txtRewards_->setText(upperText("sprints", "recompensas"));
    txtRewards_->setTextColor(VSMConvert::vsm_colorWithHexString(kRewardsColour));
    btnAceptar_->setTitle(I18nManager::getTextWithSection("comun", "btn_aceptar"));

    // While counting, both labels show a bare integer; the position gets its ordinal form back in
    // updateRankImage.
    for (const auto& counter : {lblPoints_, lblPosition_})
        if (counter) {
            counter->setMethod(ui::CountingLabel::Method::Linear);
            counter->setFormat(kCountFormat);
        }
    sprintResumeBlock_ = std::move(completion);
    sprintRound_ = round;
    lblTotalPoints_->setText(plus(0));
    accumulatedPoints_ = 0;
    arrayMoveViews_.clear();
    // Covers the rows that get no content too, so a match with one line of points leaves the
    // others outside their left edge.
    for (const auto& row : sprintResumeAwardViews_)
        if (row)
            row->hideViews();

    // Has to precede the pointLines_ assignment below, which counts the rows placed here and so
    // tells which one is the last.
    fillRows();
    loseCategory_ = false;
    pointLines_ = int(arrayMoveViews_.size());
    prepareBadge();
}

void SprintResumeOverlay::fillRows()
{
    const auto summary = sprintRound_ ? sprintRound_->sprintSummary() : nullptr;
    // The victory points decide for the whole list: without them the streak and total lines are
    // not shown either.
    if (!summary || summary->victoryPoints() < 1) {
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{imgShortLine_, lblTotalPoints_,
                                                                                  txtTotalPoints_})
            if (view)
                view->setHidden(true);
        // A lost match adds nothing up: the round points count at once.
        updateYourPoints();
        return;
    }
    struct Row {
        int count;
        const char* reference;
        int points;
    };
    // Lines without points are left out and the next one moves up: with 30 for victories, 0 for
    // the streak and 10 for the total, the total line takes the second row view.
    std::vector<Row> rows{{summary->victoryNumber(), "victorias", summary->victoryPoints()}};
    if (summary->streakVictoryPoints() >= 1)
        rows.push_back({summary->streakVictoryNumber(), "racha_ganados", summary->streakVictoryPoints()});
    if (summary->totalVictoryPoints() > 0)
        rows.push_back({summary->totalVictoryNumber(), "total_ganados", summary->totalVictoryPoints()});

    // Line k goes to row view k. Lines beyond the available views are dropped, and a missing view
    // drops its line instead of shifting the later ones.
    for (std::size_t k = 0; k < rows.size() && k < sprintResumeAwardViews_.size(); ++k) {
        const auto& row = sprintResumeAwardViews_[k];
        if (!row)
            continue;
        row->fillWithVictory(rows[k].count, I18nManager::getTextWithSection("sprints", rows[k].reference),
                             rows[k].points);
        // Holds the filled rows in the order in which they enter; an index in the animation steps
        // means a place in this list.
        arrayMoveViews_.push_back(row);
    }
    if (arrayMoveViews_.empty())
        return;
    // The rule goes under the last row, the total beside it.
    const gfx::Rect last = arrayMoveViews_.back()->frame();
    gfx::Rect rule = imgShortLine_->frame();
    // Leaves a gap of one row height below the last row: with y = 100 and height 30 the row ends
    // at 130 and the rule goes to 160. The row's own frame can be used because hideViews moves
    // just the labels inside it.
    rule.origin.y = last.y() + 2 * last.height();
    imgShortLine_->setFrame(rule);
    for (const auto& label : {lblTotalPoints_, txtTotalPoints_})
        if (label) {
            gfx::Rect frame = label->frame();
            frame.origin.y = rule.y();
            label->setFrame(frame);
        }
}

void SprintResumeOverlay::prepareBadge()
{
    const auto summary = sprintRound_ ? sprintRound_->sprintSummary() : nullptr;
    // Set before the summary test, so a round without a summary still shows its name.
    lblRound_->setText(sprintRound_ ? sprintRound_->name() : std::string());
    if (!summary)
        return;
    // The labels start from the old standing, the same values the later counts start from.
    lblPoints_->setText(std::to_string(summary->pastRankingPoints()));
    lblPosition_->setText(resumeOrdinal(summary->pastRankingPosition()));
    // With 120 points before and 150 now, the label reads "+30".
    lblPointsAdded_->setText(plus(summary->actualRankingPoints() - summary->pastRankingPoints()));

    const int past = SprintRanking::orderOfCategory(summary->pastRankingCategory());
    const int actual = SprintRanking::orderOfCategory(summary->actualRankingCategory());
    // A code off the scale has no badge picture. No flip is built then, animationTransform_ stays
    // as it was, and updateRankImage ends after the position if it is null.
    if (past >= SprintRanking::kCategoryCount || actual >= SprintRanking::kCategoryCount)
        return;

    animationTransform_ = ui::FlipTransform::make(0, ui::FlipDirection::Backwards);
    animationTransform_->setPerspectiveDepth(kFlipDepth);
    animationTransform_->setStepDuration(kFlipStep);
    animationTransform_->setRepeatDelay(0);
    animationTransform_->setRepeats(false);
    const gfx::Size size = rankView_->frame().size;
    flipView_ = ui::FlipView::make(0, {0, 0, size.width, size.height});
    flipView_->setCornerRadius(0);
    animationTransform_->setView(flipView_);

    // The frames run from the new category to the old one, which shows at
    // rest; each backward step shows the next category toward the new one.
    if (actual < past) {
        // A rise from "B" (3) to "A" (1) gives 2 steps over three frames: "A", "B+", "B".
        categoryCount_ = past - actual;
        for (int k = actual; k <= past; ++k)
            flipView_->addFrameWithImageNamed(badgeOf(k));
    } else {
        // A fall from "A" (1) to "B+" (2) gives the frames "B+", "A" and one step. An unchanged
        // category also comes here, with a single frame and 0 steps, so the badge stands still.
        loseCategory_ = true;
        categoryCount_ = actual - past;
        for (int k = actual; k >= past; --k)
            flipView_->addFrameWithImageNamed(badgeOf(k));
    }
    rankView_->addSubview(flipView_);
}

// ---- the animation

void SprintResumeOverlay::showFinished()
{
    ScreenOverlay::showFinished();
    // Waits for the overlay to be fully shown, so that the first row's entrance is not lost during
    // its appearance.
    startAnimation();
}

void SprintResumeOverlay::startAnimation()
{
    if (closed_)
        return;
    for (int k = 0; k < int(arrayMoveViews_.size()); ++k) {
        // Entrances are staggered: row 0 starts at once, row 1 after one kRowInterval, row 2 after
        // two.
        arrayMoveViews_[std::size_t(k)]->animateViewsWithDelay(k * kRowInterval);
        pointsAccumulateWithIndex(k);
    }
}

void SprintResumeOverlay::pointsAccumulateWithIndex(int index)
{
    auto weak = base::weakSelf(this);
    // Row k is added (k + 1) intervals after the start, the moment at which row k + 1 would begin.
    // The weak reference lets the overlay go away while the call is pending.
    calls_.performAfter("pointsAccumulate", base::Duration((index + 1) * kRowInterval), [weak, index] {
        auto overlay = weak.lock();
        if (!overlay || overlay->closed_ || index >= int(overlay->arrayMoveViews_.size()))
            return;
        const auto& row = overlay->arrayMoveViews_[std::size_t(index)];
        // Adds the number shown in the row: rows of 30 and 10 take the total from "+0" to "+30"
        // and then "+40".
        if (row->lblPoints())
            overlay->accumulatedPoints_ += leadingInteger(row->lblPoints()->text());
        if (overlay->lblTotalPoints_)
            overlay->lblTotalPoints_->setText(plus(overlay->accumulatedPoints_));
        // Only the last row goes on: with pointLines_ at 2, index 0 returns here and index 1
        // starts the pulse that leads to the round points.
        if (index + 1 != overlay->pointLines_ || !overlay->lblTotalPoints_)
            return;
        // A shared pointer, so the label outlives both halves of the pulse even if the overlay
        // does not.
        auto total = overlay->lblTotalPoints_;
        ui::View::animate(
            kPulseStep, [total] { total->setTransform(gfx::AffineTransform::scale(kTotalPulse, kTotalPulse)); },
            [weak, total](bool) {
                // Nested in the completion, so the label shrinks back after it has grown, and the
                // round points wait for both.
                ui::View::animate(
                    kPulseStep, [total] { total->setTransform(gfx::AffineTransform::identity()); },
                    [weak](bool) {
                        if (auto shown = weak.lock(); shown && !shown->closed_)
                            shown->updateYourPoints();
                    });
            });
    });
}

void SprintResumeOverlay::updateYourPoints()
{
    const auto summary = sprintRound_ ? sprintRound_->sprintSummary() : nullptr;
    if (closed_ || !summary)
        return;
    lblPoints_->countFrom(summary->pastRankingPoints(), summary->actualRankingPoints(), kCountDuration);
    // Timed to the length of the count and scheduled through calls_, so stopEverything can cancel
    // it.
    calls_.performAfter("updateYourRank", base::Duration(kCountDuration),
                        base::bindWeak(this, &SprintResumeOverlay::updateYourRank));
}

void SprintResumeOverlay::countPosition()
{
    const auto summary = sprintRound_ ? sprintRound_->sprintSummary() : nullptr;
    // May be reached from the completion of the rise animation, which is not in calls_ and so not
    // covered by cancelAll; the closed_ test stops it after a hide.
    if (closed_ || !summary)
        return;
    lblPosition_->countFrom(summary->pastRankingPosition(), summary->actualRankingPosition(), kCountDuration);
    calls_.performAfter("updateRankImage", base::Duration(kCountDuration),
                        base::bindWeak(this, &SprintResumeOverlay::updateRankImage));
}

void SprintResumeOverlay::updateYourRank()
{
    const auto summary = sprintRound_ ? sprintRound_->sprintSummary() : nullptr;
    if (closed_ || !summary)
        return;
    // The text has to be final here, because its width is measured below to place the added
    // points.
    finishCount(lblPoints_, summary->actualRankingPoints());
    // No row has added points, as after a match without victory points, so there is nothing to
    // raise and the position counts at once.
    if (accumulatedPoints_ < 1) {
        countPosition();
        return;
    }
    // The points gained rise from the round points' right edge.
    lblPointsAdded_->setAlpha(0);
    gfx::Rect points = lblPoints_->frame();
    // Shrinks the frame to the text, so that maxX is the end of the text's width and not of the
    // label's old frame.
    points.size.width = gfx::measureText(lblPoints_->text(), lblPoints_->font()).width;
    lblPoints_->setFrame(points);
    gfx::Rect added = lblPointsAdded_->frame();
    // Aligns the right edges: points at x = 20 with a width of 45 end at 65, so an added label 30
    // wide starts at 35.
    added.origin.x = points.maxX() - added.width();
    added.origin.y = points.y();
    lblPointsAdded_->setFrame(added);
    auto label = lblPointsAdded_;
    ui::View::animate(
        kRiseDuration,
        [label, added] {
            gfx::Rect risen = added;
            // Moves up by its own height while fading in: from y = 200 with height 20 it ends at
            // 180, its lower edge on the top of the points.
            risen.origin.y -= added.height();
            label->setFrame(risen);
            label->setAlpha(1);
        },
        [weak = base::weakSelf(this)](bool) {
            if (auto overlay = weak.lock())
                overlay->countPosition();
        });
}

void SprintResumeOverlay::updateRankImage()
{
    const auto summary = sprintRound_ ? sprintRound_->sprintSummary() : nullptr;
    if (closed_ || !summary)
        return;
    // Puts the final number in the label before its text is read back below.
    finishCount(lblPosition_, summary->actualRankingPosition());
    std::string shown = lblPosition_->text();
    // Takes out each "º" by its full byte length, since in UTF-8 the sign is longer than one char;
    // "12º" becomes "12".
    for (std::size_t at; (at = shown.find("º")) != std::string::npos;)
        shown.erase(at, std::string("º").size());
    // Turns the bare number left by the count into the ordinal of the device's locale.
    lblPosition_->setText(resumeOrdinal(leadingInteger(shown)));
    if (!animationTransform_)
        return;
    // One step per category crossed: with categoryCount_ at 2 they come at 0 and at one
    // kFlipInterval. The weak reference keeps a pending step from holding the flip.
    for (int k = 0; k < categoryCount_; ++k) {
        std::weak_ptr<ui::FlipTransform> transform = animationTransform_;
        calls_.performAfter("flip", base::Duration(k * kFlipInterval), [transform] {
            if (auto flip = transform.lock())
                flip->step();
        });
    }
}

// ---- closing

void SprintResumeOverlay::stopEverything()
{
    // Set before anything is stopped, so a completion that still arrives afterwards finds the
    // overlay closed and does not continue the chain.
    closed_ = true;
    calls_.cancelAll();
    for (const auto& counter : {lblPoints_, lblPosition_})
        if (counter)
            counter->stop();
    // Goes over all the row views, not just the filled ones; for a row that never started, raising
    // its generation has no effect.
    for (const auto& row : sprintResumeAwardViews_)
        if (row)
            row->cancelAnimations();
    if (animationTransform_)
        animationTransform_->stop();
}

void SprintResumeOverlay::hide()
{
    // Comes first, so no count, scheduled call or flip goes on while the completion runs.
    stopEverything();
    if (auto done = std::move(sprintResumeBlock_)) {
        // A moved-from std::function is in an unspecified state, so it is cleared by hand. As this
        // happens before the call, a second hide, even one made by the completion itself, does not
        // run it again.
        sprintResumeBlock_ = nullptr;
        done();
    }
    // The completion has already run when the base class starts to take the overlay away.
    ScreenOverlay::hide();
}
