#pragma once

#include "screens/framework/KLViewController.h"
#include "screens/tournaments/SprintRankViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class SprintPrizeView;
class SprintRankView;
class SprintRanking;
class SprintRound;

namespace ui {
class Label;
}

// The categories of a sprint round and their prizes, on the home tab: a
// badge per container of the screen, the user's category selected (else
// the best), and the prizes of the category selected under them. Tapping
// a badge selects its category. A round with fewer tiers than containers
// fills only the containers it has tiers for. It asks the server nothing.
// Main thread only.
class SprintRewardsViewController : public KLViewController, public SprintRankViewDelegate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "SprintRewardsViewController";
    static constexpr const char* kDefaultCategory = "A+";
    // How far the prizes move up while a banner shows.
    static constexpr double kBannerShift = 20;

    explicit SprintRewardsViewController(const std::string& nibName = kNibName);

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // Given before the view loads.
    void fillWithSprintRound(const std::shared_ptr<SprintRound>& round);
    void reloadSprintRankingViewsWithCategory(const std::string& category);
    void sprintRankTapped(const std::shared_ptr<SprintRanking>& ranking) override;

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;
    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }
    const std::vector<std::shared_ptr<SprintRanking>>& dataSource() const { return dataSource_; }
    const std::vector<std::shared_ptr<SprintRankView>>& arraySprintRankView() const { return arraySprintRankView_; }
    const std::vector<std::shared_ptr<ui::View>>& arrayRankContainer() const { return arrayRankContainer_; }
    const std::shared_ptr<ui::Label>& txtSelectCategory() const { return txtSelectCategory_; }
    const std::shared_ptr<ui::View>& rewardView() const { return rewardView_; }
    const std::shared_ptr<SprintPrizeView>& sprintPrizeView() const { return sprintPrizeView_; }

private:
    void movePrizes(double dy);

    std::vector<std::shared_ptr<SprintRanking>> dataSource_;
    std::vector<std::shared_ptr<SprintRankView>> arraySprintRankView_;
    std::vector<std::shared_ptr<ui::View>> arrayRankContainer_;
    std::shared_ptr<ui::Label> txtSelectCategory_;
    std::shared_ptr<ui::View> rewardView_;
    std::shared_ptr<SprintPrizeView> sprintPrizeView_;
    std::shared_ptr<SprintRound> sprintRound_;
};
