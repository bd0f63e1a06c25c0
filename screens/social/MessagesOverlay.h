#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/ui/TableView.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/ScreenOverlay.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class KLMessage;
class NotebookCell;

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace ui

// The in-game message tray: the user's messages ("mensajes"), asked for as
// soon as the tray is made, listed through three type filters (competition,
// team, finances). A row opens the message on a detail page that curls up
// over the list; an unread one is marked read on the server without the
// spinner. The detail's Go follows the message's link (a deep-link action, or
// the web address outside the game) and closes the tray. A message is deleted
// from the detail or by swiping its row, all of them after a question; a
// deletion's answer closes the detail at once and rebuilds the list half a
// second later. Every answer sets the user's unread count. Main thread only.
class MessagesOverlay : public ScreenOverlay,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public VSMImageManagerDelgate,
                        public AskUserDelegate {
public:
    static constexpr const char* kNibName = "MessagesOverlay";
    static constexpr const char* kScript = "mensajes";
    static constexpr const char* kInterstitialLocation = "Ver Mensajes";
    static constexpr int kDeleteAllAskType = 10;
    // The link type of a message without a link (no Go button).
    static constexpr int kNoLink = 1;
    // The link type that opens the message's web address.
    static constexpr int kWebLink = 0;
    static constexpr double kPageCurlDuration = 1.0;
    static constexpr double kRebuildDelay = 0.5;
    static constexpr double kDeselectDelay = 1.0;
    // What the text gains when there is no Go button.
    static constexpr double kDescriptionGrowthWithoutLink = 40;
    // The filter buttons: index = message type - 1.
    static constexpr int kFilterCompetition = 0;
    static constexpr int kFilterTeam = 1;
    static constexpr int kFilterFinances = 2;

    // A new one from its interface file (it asks for the messages at once).
    static std::shared_ptr<MessagesOverlay> make();

    // The icon of a message type; empty for a type without one.
    static std::string iconNameForType(int type);
    // The type a message is listed and filtered as: the three known types
    // stand, anything else (0, negative, unknown) is competition.
    static int listedType(int type);

    // Shown; then, for users who see interstitials, the interstitial of
    // "Ver Mensajes" is shown and the next one cached.
    void show() override;

    // Answers.
    // A deletion's (and the first) answer: the detail closes at once, the
    // list is rebuilt from the answer kRebuildDelay later.
    void fillMessagesWithDictionary(const Json& answer);
    // A read mark's answer: the list is rebuilt at once; the detail stays.
    void updateReadMessages(const Json& answer);
    // The messages, the unread count and the empty notice from an answer.
    void reloadViewControllerWithDictionary(const Json& answer);

    // Empties the detail and forgets the selected message.
    void unselectMessage();
    // Whether a message passes the filters (an unknown type becomes
    // competition on the way).
    bool messageAccomplishSearch(KLMessage& message) const;
    std::shared_ptr<NotebookCell> getCellWithTable(ui::TableView& table);

    // Actions.
    void changeSearch(ui::Button& filter);
    void cleanTray();
    void eraseMessage();
    void volver();
    void goActionTapped();
    void deselect();
    // Opens the message of a row (what a tap on it does).
    void openMessageAtRow(int row);

    void userSaidYes() override;

    // Table.
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    bool tableViewCanEditRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(ui::TableView& table,
                                                                         ui::IndexPath indexPath) override;
    void tableViewCommitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                     ui::IndexPath indexPath) override;
    void tableViewDidEndEditingRowAtIndexPath(ui::TableView& table, std::optional<ui::IndexPath> indexPath) override;

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // State, for tests.
    const std::vector<std::shared_ptr<KLMessage>>& arrayMessages() const { return arrayMessages_; }
    const std::vector<std::shared_ptr<KLMessage>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<KLMessage>& selectedMessage() const { return selectedMessage_; }
    int newsLinkType() const { return newsLinkType_; }
    const std::string& urlLink() const { return urlLink_; }
    int filaDeleteMsg() const { return filaDeleteMsg_; }
    bool isShowingDetail() const;

    // Outlets.
    const std::shared_ptr<ui::Label>& lblTitleSection() const { return lblTitleSection_; }
    const std::shared_ptr<ui::Label>& lblTitleSectionDetail() const { return lblTitleSectionDetail_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& lblSender() const { return lblSender_; }
    const std::shared_ptr<ui::Label>& lblDate() const { return lblDate_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblNoMessages() const { return lblNoMessages_; }
    const std::shared_ptr<ui::TextView>& txtViewDescription() const { return txtViewDescription_; }
    const std::shared_ptr<ui::Button>& btnEraseMessage() const { return btnEraseMessage_; }
    const std::shared_ptr<ui::Button>& btnCleanTray() const { return btnCleanTray_; }
    const std::shared_ptr<ui::ImageView>& imgMessage() const { return imgMessage_; }
    const std::shared_ptr<ui::ImageView>& icoMessageType() const { return icoMessageType_; }
    const std::shared_ptr<ui::View>& viewMessageDetail() const { return viewMessageDetail_; }
    const std::shared_ptr<ui::Button>& btnBack() const { return btnBack_; }
    const std::shared_ptr<ui::Button>& btnGo() const { return btnGo_; }
    const std::shared_ptr<ui::Button>& filterButton(int index) const { return arrayFilterButtons_.at(index); }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void request(const char* op, bool withSelected, void (MessagesOverlay::*callback)(const Json&));
    void setDetailShown(bool shown);
    void fillDetailText(const KLMessage& message);
    void layoutDescription(bool hasGo);
    void loadPicture(const KLMessage& message);

    std::shared_ptr<ui::Label> lblTitleSection_, lblTitleSectionDetail_, lblSender_, lblDate_, lblTitle_,
        lblNoMessages_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TextView> txtViewDescription_;
    // The text's height in the interface file, with a Go button under it.
    double descriptionHeight_ = 0;
    std::shared_ptr<ui::Button> btnEraseMessage_, btnCleanTray_, btnBack_, btnGo_;
    std::shared_ptr<ui::ImageView> imgMessage_, icoMessageType_;
    std::shared_ptr<ui::View> viewMessageDetail_;
    std::array<std::shared_ptr<ui::Button>, 3> arrayFilterButtons_;

    std::vector<std::shared_ptr<KLMessage>> arrayMessages_;
    std::vector<std::shared_ptr<KLMessage>> dataSource_;
    std::shared_ptr<KLMessage> selectedMessage_;
    int newsLinkType_ = kNoLink;
    std::string urlLink_;
    int filaDeleteMsg_ = 0;
    // The picture the detail waits for: a late one of a message no longer
    // open never replaces the open one's.
    std::string pictureURL_;

    base::OneShotTimer rebuild_;
    base::OneShotTimer deselect_;
};
