#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/DelayedCalls.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class CountingLabel;
class ImageView;
class Label;
class ScrollView;
} // namespace ui

// The end-of-season summary of the manager's reputation, opened by the
// reputation overlay once the reputation is fetched: a row per reputation
// part every half second, then the total points counting up under the
// category's name and big stars; Continue scrolls down to the next season's
// awards, from where the medal information and the table of every category
// open over it, and the last Continue gives way to the carry-over steps.
// Reads ReputationManager. Interface file "ReputationManagerOverlay". Main
// thread only.
class ReputationManagerOverlay : public ScreenOverlay,
                                 public VSMImageManagerDelgate,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "ReputationManagerOverlay";
    static constexpr const char* kPointsFormat = "%d%";
    static constexpr const char* kShieldUserInfo = "shield";
    static constexpr double kFirstRowDelay = 0.5;
    static constexpr double kRowInterval = 0.5;
    static constexpr double kTotalsDelay = 0.3;
    static constexpr double kTotalsDuration = 0.5;
    static constexpr double kCountDuration = 2.0;
    static constexpr double kFinalTextDelay = 2.1;
    static constexpr double kBigStarScale = 3;
    static constexpr double kBigStarDelay = 0.5;
    static constexpr double kBigStarDuration = 0.5;
    static constexpr double kBounceScale = 1.3;
    static constexpr double kBounceDuration = 0.1;
    // On a 568-point phone the awards sit this much lower.
    static constexpr double kWideAwardsShift = 40;

    enum Step : int { kSummary = 0, kAwards = 1 };

    static std::shared_ptr<ReputationManagerOverlay> make();

    // Fills the texts and awards and starts the rows.
    void show() override;
    // Nothing of the sequence runs on once it closes.
    void hide() override;

    // The outside Continue: on to the awards.
    void animateScrollFromContinue();
    // The inside Continue: the carry-over steps replace this overlay.
    void continueNextStep();
    void showMedalInfo();
    void showAllReputations();

    void tableAnimation();
    void animationFinished();
    void animateNextStep();

    int step() const { return step_; }
    int row() const { return row_; }
    // The parts shown, by type, one per row added so far.
    const std::vector<int>& arrayAnimation() const { return arrayAnimation_; }
    // The part types the rows show, in order (the parts the manager holds).
    const std::vector<int>& rowTypes() const { return rowTypes_; }

    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& txtHeaderSeason() const { return txtHeaderSeason_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::ImageView>& bigStar1() const { return bigStar1_; }
    const std::shared_ptr<ui::ImageView>& bigStar2() const { return bigStar2_; }
    const std::shared_ptr<ui::ImageView>& bigStar3() const { return bigStar3_; }
    const std::shared_ptr<ui::Label>& lblTotalReputation() const { return lblTotalReputation_; }
    const std::shared_ptr<ui::CountingLabel>& lblTotalReputationPts() const { return lblTotalReputationPts_; }
    const std::shared_ptr<ui::View>& bonusNextSeasonView() const { return bonusNextSeasonView_; }
    const std::shared_ptr<ui::Label>& txtHeaderBonusSeason() const { return txtHeaderBonusSeason_; }
    const std::shared_ptr<ui::ImageView>& imgBonus(int i) const { return imgBonus_[std::size_t(i - 1)]; }
    const std::shared_ptr<ui::Label>& lblBonus(int i) const { return lblBonus_[std::size_t(i - 1)]; }
    const std::shared_ptr<ui::ImageView>& shieldBonus1() const { return shieldBonus1_; }
    const std::shared_ptr<ui::Button>& btnInfoBonus1() const { return btnInfoBonus1_; }
    const std::shared_ptr<ui::Button>& btnSeeAllReputations() const { return btnSeeAllReputations_; }
    const std::shared_ptr<ui::Button>& btnContinue() const { return btnContinue_; }
    const std::shared_ptr<ui::Button>& btnContinueOutside() const { return btnContinueOutside_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // The category's name (0 bronze to 4 master; empty for another).
    static std::string categoryName(int category);

private:
    void fillTexts();
    void fillAwards();
    void loadShield();
    void showTotals();
    void popBigStar(const std::shared_ptr<ui::ImageView>& star);
    void stopRows();
    template <class F>
    void after(const char* name, double seconds, F step);

    std::shared_ptr<ui::Label> txtTitle_, txtHeaderSeason_, lblTotalReputation_, txtHeaderBonusSeason_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ImageView> bigStar1_, bigStar2_, bigStar3_;
    std::shared_ptr<ui::CountingLabel> lblTotalReputationPts_;
    std::shared_ptr<ui::View> bonusNextSeasonView_;
    std::shared_ptr<ui::ImageView> imgBonus_[4];
    std::shared_ptr<ui::ImageView> shieldBonus1_;
    std::shared_ptr<ui::Label> lblBonus_[4];
    std::shared_ptr<ui::Button> btnInfoBonus1_, btnSeeAllReputations_, btnContinue_, btnContinueOutside_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::ImageView> backgroundImg_;

    int step_ = kSummary;
    int row_ = 0;
    std::vector<int> arrayAnimation_;
    std::vector<int> rowTypes_;
    bool closed_ = false;
    base::DelayedCalls calls_;
};
