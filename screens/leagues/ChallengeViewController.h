#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/OneShotTimer.h"
#include "platform/ui/TableView.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/HeaderView.h"
#include "screens/leagues/ChallengeViewControllerCore.h"
#include "screens/leagues/RivalVersusLauncher.h"
#include "screens/leagues/TeamSelectionDelegate.h"

#include <memory>
#include <string>

class HistoricChallengeCell;
class RivalCellInfoView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The challenges as this edition draws them (interface file
// "ChallengeViewController"): the user's and the filter club's shields, the
// rivals on offer as rows with a fight button, the club chooser, and the
// history panel that slides in from the right (filters all, received, sent;
// swipe to delete a row, delete all; rematch). The header's action button
// opens and closes the panel and carries the count of unread challenges.
// Main thread only.
class ChallengeViewController : public ChallengeViewControllerCore,
                                public VSMImageManagerDelgate,
                                public RivalVersusLauncher,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public HeaderViewDelegate,
                                public TeamSelectionDelegate,
                                public AskUserDelegate {
public:
    static constexpr const char* kNibName = "ChallengeViewController";
    static constexpr const char* kRecordImage = "button_record.png";
    static constexpr const char* kCloseImage = "button_closed2.png";
    static constexpr const char* kMoveHistoryAnimation = "moveHistory";
    static constexpr int kNoEnergyMessage = 4;
    static constexpr int kDeleteAllAskType = 10;
    static constexpr double kPanelDuration = 0.5;
    static constexpr double kPanelHideDelay = 0.6;
    static constexpr double kBannerHeight = 50;

    explicit ChallengeViewController(const std::string& nibName = kNibName);

    // The screen with rivals of one club (0: any; -1: the user's).
    static std::shared_ptr<ChallengeViewController> createControllerAutomaticallyWithNibName(const std::string& nibName,
                                                                                             int enemyTeamSelected);

    void requestFinishedLoading() override;

    // ---- launching
    // The energy check and the guard against a second launch, then the send.
    void launchVersusWithRival(const std::shared_ptr<Rival>& rival) override;
    void launchVersusWithMatchResults(const std::shared_ptr<MatchResults>& result) override;
    void versusDoneWithResults(const std::shared_ptr<MatchResults>& result) override;

    // ---- the club filter
    // At least one active licensed club to choose from.
    static bool canChangeTeam();
    void changeEnemyTeam();
    void teamSelected(int idTeam) override;

    // ---- the history panel
    void btnActionTapped() override;
    void historyTapped();
    void openHistoric();
    void closeHistoric();
    void historicSearchChanged(ui::Button& sender);
    void cleanBasket();
    void userSaidYes() override;
    void messagesHasBeenReceived() override;
    void messagesHasBeenCleaned() override;
    void eraseOneMessageDone(const Json& answer) override;
    // The history entry of a row under the current filter.
    std::shared_ptr<KLMessage> historyEntryAtRow(int row) const;
    // Entries the edition can drop by index; nothing calls them.
    void removeSendedChallengeAtPosition(int index);
    void removeReceivedChallengeAtPosition(int index);

    std::shared_ptr<Rival> getRivalAtPosition(int index) const;
    std::shared_ptr<RivalCellInfoView> getRivalCellWithTable(ui::TableView& table);
    std::shared_ptr<HistoricChallengeCell> getCellWithTable(ui::TableView& table);

    // ---- tables
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    bool tableViewCanEditRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(ui::TableView& table,
                                                                         ui::IndexPath indexPath) override;
    void tableViewCommitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                     ui::IndexPath indexPath) override;
    void tableViewDidEndEditingRowAtIndexPath(ui::TableView& table, std::optional<ui::IndexPath> indexPath) override;

    void adViewDidAppear() override;
    void adViewDidDisappear() override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::ImageView>& imgEnemyShield() const { return imgEnemyShield_; }
    const std::shared_ptr<ui::ImageView>& imgOwnedShield() const { return imgOwnedShield_; }
    const std::shared_ptr<ui::Button>& btnChangeEnemyTeam() const { return btnChangeEnemyTeam_; }
    const std::shared_ptr<ui::TableView>& tableChallenge() const { return tableChallenge_; }
    const std::shared_ptr<ui::Label>& lblNoRival() const { return lblNoRival_; }
    const std::shared_ptr<ui::Label>& lblNoChallengesOnHistoric() const { return lblNoChallengesOnHistoric_; }
    const std::shared_ptr<ui::ImageView>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<ui::View>& viewHistory() const { return viewHistory_; }
    bool showedHistoric() const { return showedHistoric_; }
    const std::shared_ptr<ui::TableView>& tableHistoric() const { return tableHistoric_; }
    const std::shared_ptr<ui::Button>& btnAll() const { return btnAll_; }
    const std::shared_ptr<ui::Button>& btnReceived() const { return btnReceived_; }
    const std::shared_ptr<ui::Button>& btnSended() const { return btnSended_; }
    const std::shared_ptr<ui::Button>& btnEmptyBasket() const { return btnEmptyBasket_; }
    int filaDeleteMsg() const { return filaDeleteMsg_; }

private:
    void loadImage(const std::string& name, const char* userInfo);
    void loadEnemyShield(int idTeam);
    void removeBadges();
    // The unread badge's frame on the header's action button, inside the bar.
    static gfx::Rect badgePlace(const ui::View& bar, ui::Button& button, gfx::Size size);

    std::shared_ptr<ui::ImageView> imgEnemyShield_, imgOwnedShield_, backgroundImage_;
    std::shared_ptr<ui::Button> btnChangeEnemyTeam_, btnDragHistory_;
    std::shared_ptr<ui::TableView> tableChallenge_, tableHistoric_;
    std::shared_ptr<ui::Label> lblNoRival_, lblNoChallengesOnHistoric_;
    std::shared_ptr<ui::View> viewHistory_;
    bool showedHistoric_ = false;
    std::shared_ptr<ui::Button> btnAll_, btnReceived_, btnSended_, btnEmptyBasket_;
    int filaDeleteMsg_ = 0;
    base::OneShotTimer hidePanelTimer_;
};
