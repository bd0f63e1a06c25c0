#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/OneShotTimer.h"
#include "platform/services/MediatedBannerNetwork.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"
#include "screens/leagues/AnimateMatchDelegate.h"

#include <memory>
#include <string>

class AnimateMatch;
class MatchResults;
class Rival;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One played match: a kick-off page, then the minute-by-minute animation
// over both teams, then the outcome from the user's side (win, draw or
// defeat) with the reward, the goal list, the two line-ups, the shop's
// equipment and the way back, and after a win an interstitial. It stays on
// the tab that showed it. Every feature that plays a match opens it with
// setMatchResults. Main thread only.
class MatchResultsViewController : public KLViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public VSMImageManagerDelgate,
                                   public AnimateMatchDelegate,
                                   public services::MediatedInterstitialDelegate {
public:
    static constexpr int kSelection = kSelectedTab;
    static constexpr const char* kNibName = "MatchResultsViewController";
    static constexpr double kStartDelay = 0.5;
    static constexpr double kKickOffDuration = 1.5;
    static constexpr const char* kLocalGoalCell = "LocalGoalMatchCell";
    static constexpr const char* kVisitorGoalCell = "VisitorGoalMatchCell";
    static constexpr const char* kInterstitialLocation = "Ganar Partido";
    static constexpr int kWin = 1;
    static constexpr int kDraw = 0;
    static constexpr int kDefeat = -1;

    explicit MatchResultsViewController(std::string nibName = kNibName);
    ~MatchResultsViewController() override;

    // The tab selected now.
    int getSelection() const override;
    std::string getControllerName() const override;

    // The match to show. The first record starts the screen; a different
    // record later starts it again with the new match; the same record
    // again, or none, changes nothing.
    void setMatchResults(std::shared_ptr<MatchResults> results);
    // Nothing to hide here (the tournament play screen asks).
    void hideRewards() {}
    // The user plays at home.
    bool isUserLocal() const;
    // +1 win, 0 draw, -1 defeat, from the user's side.
    int outcome() const;

    void startMatchAnimation();
    void fillWithResults();
    void finishAnimationMatch() override;

    // The actions of the interface file.
    void skipAnimations();
    void showHideResume();
    void showLocalDetails();
    void showVisitorDetails();
    void reinforceTeam();
    void shareInFacebook();
    void returnToTournament();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void interstitialDidReceiveAd(services::MediatedInterstitial& interstitial) override;
    void interstitialDidFailToReceiveAd(services::MediatedInterstitial& interstitial,
                                        const std::string& error) override;

    const std::shared_ptr<MatchResults>& matchResults() const { return matchResults_; }
    const std::shared_ptr<AnimateMatch>& matchAnimation() const { return matchAnimation_; }
    bool alreadySaw() const { return alreadySaw_; }
    bool intestitialLoaded() const { return intestitialLoaded_; }
    bool isStartPending() const { return startTimer_.isRunning(); }

    const std::shared_ptr<ui::Label>& lblResultTitle() const { return lblResultTitle_; }
    const std::shared_ptr<ui::Label>& lblLocalName() const { return lblLocalName_; }
    const std::shared_ptr<ui::Label>& lblVisitorName() const { return lblVisitorName_; }
    const std::shared_ptr<ui::Button>& btnLocalDetails() const { return btnLocalDetails_; }
    const std::shared_ptr<ui::Button>& btnVisitorDetails() const { return btnVisitorDetails_; }
    const std::shared_ptr<ui::Label>& lblLocalAttack() const { return lblLocalAttack_; }
    const std::shared_ptr<ui::Label>& lblLocalDefense() const { return lblLocalDefense_; }
    const std::shared_ptr<ui::Label>& lblVisitorAttack() const { return lblVisitorAttack_; }
    const std::shared_ptr<ui::Label>& lblVisitorDefense() const { return lblVisitorDefense_; }
    const std::shared_ptr<ui::Button>& lblExpWon() const { return lblExpWon_; }
    const std::shared_ptr<ui::Button>& lblMoneyWon() const { return lblMoneyWon_; }
    const std::shared_ptr<ui::Button>& btnContinue() const { return btnContinue_; }
    const std::shared_ptr<ui::Button>& btnShare() const { return btnShare_; }
    const std::shared_ptr<ui::Button>& btnReinforce() const { return btnReinforce_; }
    const std::shared_ptr<ui::Button>& btnSkipAnimation() const { return btnSkipAnimation_; }
    const std::shared_ptr<ui::Button>& btnResume() const { return btnResume_; }
    const std::shared_ptr<ui::ImageView>& resultImageView() const { return resultImageView_; }
    const std::shared_ptr<ui::View>& directView() const { return directView_; }
    const std::shared_ptr<ui::View>& firstScreen() const { return firstScreen_; }
    const std::shared_ptr<ui::Label>& lblStartMatch() const { return lblStartMatch_; }
    const std::shared_ptr<ui::View>& viewResume() const { return viewResume_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::View>& resultView() const { return resultView_; }

private:
    // The screen as before a start: animation on, outcome and its buttons
    // off.
    void resetToKickOff();
    void start();
    void showKickOffPage(ui::View& on);
    void putLabelPosition(int money, int experience);
    void showInterstitialAfterWin();
    void openLineup(bool local);
    void loadImage(const std::string& name, const char* userInfo);
    void applyImage(const std::string& tag, const gfx::ImageRef& image);

    std::shared_ptr<MatchResults> matchResults_;
    std::shared_ptr<AnimateMatch> matchAnimation_;
    bool alreadySaw_ = false;
    std::shared_ptr<services::MediatedInterstitial> interstitial_;
    bool intestitialLoaded_ = false;
    base::OneShotTimer startTimer_;
    base::OneShotTimer kickOffTimer_;

    std::shared_ptr<ui::Label> lblResultTitle_, lblLocalName_, lblVisitorName_;
    std::shared_ptr<ui::Button> btnLocalDetails_, btnVisitorDetails_;
    std::shared_ptr<ui::ImageView> imgLocalShield_, imgVisitorShield_;
    std::shared_ptr<ui::Label> lblLocalAttack_, lblLocalDefense_, lblVisitorAttack_, lblVisitorDefense_;
    std::shared_ptr<ui::Button> lblExpWon_, lblMoneyWon_;
    std::shared_ptr<ui::View> viewReward_, viewInfoResults_;
    std::shared_ptr<ui::Button> btnContinue_, btnShare_, btnReinforce_, btnSkipAnimation_;
    std::shared_ptr<ui::ImageView> resultImageView_;
    std::shared_ptr<ui::View> directView_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::View> firstScreen_;
    std::shared_ptr<ui::Label> lblStartMatch_, txtResume_;
    std::shared_ptr<ui::View> viewResume_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> btnResume_;
    std::shared_ptr<ui::View> resultView_;
};
