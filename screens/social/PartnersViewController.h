#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/Subscription.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screens/social/PartnersViewControllerCore.h"

#include <memory>
#include <string>
#include <vector>

class MatchResults;

namespace ui {
class Button;
class Control;
class Label;
class View;
} // namespace ui

// The partners on the finances tab (interface file
// "PartnersViewController"): the partner count and the user's fan code
// above five sections - the partners, the invite form, the received and
// the sent invitations, the prizes. The received invitations carry a badge
// on the invitations heading and set the pending-partner count the tab bar
// shows. A partner's row opens that manager's team sheet, whose challenge
// ends on the match result screen. A fan code from a link is typed into the
// invite form after every answer while the screen lives. Main thread only.
class PartnersViewController : public PartnersViewControllerCore,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::TextFieldDelegate {
public:
    static constexpr const char* kNibName = "PartnersViewController";
    static constexpr int kSectionCount = 5;
    static constexpr double kDeselectDelay = 0.1;
    static constexpr double kBannerHeight = 50;

    explicit PartnersViewController(const std::string& nibName = kNibName);

    // How far the screen moves for the code field's keyboard (negative: up).
    static double keyboardShift();
    // The title of section `index`'s heading.
    static std::string sectionTitle(int index);

    void viewDidLoad() override;
    void fillStaticTexts();
    void fillDynamicTexts();
    void requestFinishedLoading() override;

    void sectionChanged(ui::Control& sender);
    void goToSelection(int section) override;
    // The section whose button is selected (-1 when none is).
    int selectedSection() const;

    void sendInvitations();
    bool textFieldShouldReturn(ui::TextField& field) override;
    // Opens the share overlay of the fan code.
    void copyCode();
    void showHideOptions();
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void keyboardWillShow();
    void keyboardWillHide();
    void updateFans();
    // A fan code to type into the invite form after each answer.
    void autoCompletePartnerCode(std::string code);
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                     ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // Prize rows are as tall as their interface file for the device.

    void bindOutlets(ui::NibBinder& nib) override;

    const std::string& autocompleteString() const { return autocompleteString_; }
    bool isShiftedForKeyboard() const { return shifted_; }
    const std::shared_ptr<ui::Label>& lblSocios() const { return lblSocios_; }
    const std::shared_ptr<ui::Label>& txtSocios() const { return txtSocios_; }
    const std::shared_ptr<ui::Label>& lblYourCode() const { return lblYourCode_; }
    const std::shared_ptr<ui::Label>& txtYourCode() const { return txtYourCode_; }
    const std::shared_ptr<ui::Button>& btnInvitations() const { return btnInvitations_; }
    const std::shared_ptr<ui::Label>& txtCurrentSection() const { return txtCurrentSection_; }
    const std::shared_ptr<ui::TableView>& tableMyPartners() const { return tableMyPartners_; }
    const std::shared_ptr<ui::TableView>& tableGetPartners() const { return tableGetPartners_; }
    const std::shared_ptr<ui::TableView>& tablePrizes() const { return tablePrizes_; }
    const std::shared_ptr<ui::View>& viewSendInvitation() const { return viewSendInvitation_; }
    const std::shared_ptr<ui::View>& optionsView() const { return optionsView_; }
    const std::shared_ptr<ui::Label>& txtPutFriendCode() const { return txtPutFriendCode_; }
    const std::shared_ptr<ui::TextField>& txtFieldFriendCode() const { return txtFieldFriendCode_; }
    const std::shared_ptr<ui::Button>& btnSendInvitation() const { return btnSendInvitation_; }
    const std::shared_ptr<ui::Label>& txtNoPartners() const { return txtNoPartners_; }
    const std::shared_ptr<ui::Button>& btnNumInvitationsReceived() const { return btnNumInvitationsReceived_; }
    const std::shared_ptr<ui::Button>& btnNumInvitationReceivedInside() const
    {
        return btnNumInvitationReceivedInside_;
    }
    const std::vector<std::shared_ptr<ui::Button>>& arraySectionButtons() const { return arraySectionButtons_; }

private:
    // Shows section `index` alone: its button the only one selected, its
    // view the only one shown, its title and empty-section text.
    void showSection(int index);
    void endEditing();
    bool codeIsEditing() const;
    int indexOfSectionButton(const ui::Control& button) const;
    std::shared_ptr<ui::TableViewCell> partnerRow(ui::TableView& table, const std::string& identifier,
                                                  const std::shared_ptr<Partner>& partner);

    std::shared_ptr<ui::Label> lblSocios_, txtSocios_, lblYourCode_, txtYourCode_, txtCurrentSection_,
        txtPutFriendCode_, txtNoPartners_;
    std::shared_ptr<ui::Button> btnInvitations_, btnSendInvitation_, btnNumInvitationsReceived_,
        btnNumInvitationReceivedInside_, btnShareCode_;
    std::shared_ptr<ui::TableView> tableMyPartners_, tableGetPartners_, tablePrizes_;
    std::shared_ptr<ui::View> viewSendInvitation_, optionsView_;
    std::shared_ptr<ui::TextField> txtFieldFriendCode_;
    std::vector<std::shared_ptr<ui::Button>> arraySectionButtons_;
    std::string autocompleteString_;

    double keyboardShift_ = 0;
    // Whether the screen stands moved for the keyboard: it moves back once,
    // whichever way the editing ended.
    bool shifted_ = false;
    base::Subscription keyboardShows_, keyboardHides_, fansChanged_;
    base::DelayedCalls calls_;
};
