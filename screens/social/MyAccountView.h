#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/TextField.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/GenericPickerDelegate.h"
#include "screens/social/HelpViewCore.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class Switch;
class View;
} // namespace ui

// The my-account overlay: who the manager is, the accounts linked to the
// game (the maker's account, the social network, an e-mail address with its
// marketing opt-ins), the six notification switches, the legal pages and the
// way out (log out, or erase a device-only account). The server owns every
// value: the overlay reads the user record, the linked accounts and the
// configuration, sends each change and refills from the answer. Three tabs:
// connect, my data, alerts. Main thread only.
class MyAccountView : public HelpViewCore,
                      public VSMImageManagerDelgate,
                      public GenericPickerDelegate,
                      public AskUserDelegate,
                      public ui::TextFieldDelegate {
public:
    static constexpr const char* kNibName = "MyAccountView";
    static constexpr int kTabConnect = 0;
    static constexpr int kTabData = 1;
    static constexpr int kTabAlerts = 2;
    // Ask types of the way out: a linked user logs out, a device-only user
    // erases the account.
    static constexpr int kAskLogout = 13;
    static constexpr int kAskErase = 14;
    static constexpr const char* kPrefsChangedKey = "USER_PREFS_CHANGED";
    // The overlay moves up this far while the e-mail entry has the keyboard.
    static constexpr double kKeyboardShift = 200;

    // One notification switch: its caption (section "mi_cuenta"), the bool
    // it is stored under, and the family of local notifications that
    // switching it off cancels (empty for the two the server sends).
    struct SwitchRow {
        const char* caption;
        const char* key;
        const char* family;
    };
    static const std::array<SwitchRow, 6> kSwitches;
    static constexpr int kPartnersSwitch = 4;
    static constexpr int kAuctionsSwitch = 5;
    static constexpr int kLeagueSwitch = 3;

    // A new one from its interface file.
    static std::shared_ptr<MyAccountView> make();

    // Kept; the overlay opens on the first tab whatever the value.
    void setSection(int section) { setMySection(section); }
    int section() const { return mySection(); }

    // Fills every text and state; also the refill after each change.
    void fillMyAccountTexts();
    void showSection(int tab);
    void sectionButtonTapped(const std::shared_ptr<ui::Button>& button);

    // The change button and the return key: opens the entry, or submits it.
    void changeUserEmail();
    // Validated; nothing for the same address with the same ticks; else
    // "mi_cuenta" "conectar" "tipo" 1 with the address and both opt-ins.
    void changeEmail(const std::string& address) override;
    void expandOptin();
    void contraerOptin();
    void optIn1Tapped();
    void optIn2Tapped();

    void showVSMAccountView();
    // The social-network login; with a user logged in it links the account.
    void showFBConnectView();
    void changeLanguage();
    void showCountryPicker();
    void selectionMade(const std::string& choice, GenericPickerView& picker) override;

    void switchNotificationPush(const std::shared_ptr<ui::Switch>& changed);
    void checkUserNotificationConfig();
    void sendNotificationStateWithType(int type, bool state);

    void legalTapped();
    void policyTapped();
    void prizesTapped();

    void eraseLogutAccount();
    void userSaidYes() override;

    void changeHasBeenMade(const Json& answer) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void keyboardWillShow();
    void keyboardWillHide();
    bool textFieldShouldReturn(ui::TextField& field) override;
    void hidekeyboardButtonClick();
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

    int sectionView() const { return sectionView_; }
    int optinConf() const { return optinConf_; }
    // The opt-in panel's height when open, from the interface file
    // ("optInOpenHeight"): the panel itself starts folded. The file gives
    // the space before the e-mail field's text too ("fieldLeftSpace"), and
    // where the shown tab's page stands in the scroll view ("shownPageX")
    // and where the other two wait ("waitingPageX").
    double optInPanelHeight() const { return optInOpenHeight_; }
    double fieldLeftSpace() const { return fieldLeftSpace_; }
    bool setNibProperty(const std::string& name, const Json& value) override;

    const std::shared_ptr<ui::Label>& txtSeccion() const { return txtSeccion_; }
    const std::shared_ptr<ui::Label>& lblUserName() const { return lblUserName_; }
    const std::shared_ptr<ui::Label>& lblTeamName() const { return lblTeamName_; }
    const std::shared_ptr<ui::Label>& lblUserId() const { return lblUserId_; }
    const std::shared_ptr<ui::Label>& lblPartnerCode() const { return lblPartnerCode_; }
    const std::shared_ptr<ui::Label>& lblUserCountry() const { return lblUserCountry_; }
    const std::shared_ptr<ui::Label>& lblUserLanguage() const { return lblUserLanguage_; }
    const std::shared_ptr<ui::Label>& lblVersion() const { return lblVersion_; }
    const std::shared_ptr<ui::View>& VSMViewContainer() const { return VSMViewContainer_; }
    const std::shared_ptr<ui::View>& FBViewContainer() const { return FBViewContainer_; }
    const std::shared_ptr<ui::View>& EmailViewContainer() const { return EmailViewContainer_; }
    const std::shared_ptr<ui::ImageView>& imgVSMAccount() const { return imgVSMAccount_; }
    const std::shared_ptr<ui::ImageView>& imgFBConnect() const { return imgFBConnect_; }
    const std::shared_ptr<ui::ImageView>& imgEmailAccount() const { return imgEmailAccount_; }
    const std::shared_ptr<ui::Label>& lblVSMAccount() const { return lblVSMAccount_; }
    const std::shared_ptr<ui::Button>& btnVSMConnect() const { return btnVSMConnect_; }
    const std::shared_ptr<ui::Label>& lblFBConnect() const { return lblFBConnect_; }
    const std::shared_ptr<ui::Button>& btnFBConnect() const { return btnFBConnect_; }
    const std::shared_ptr<ui::Label>& lblEmail() const { return lblEmail_; }
    const std::shared_ptr<ui::TextField>& txtFieldEmail() const { return txtFieldEmail_; }
    const std::shared_ptr<ui::Button>& btnChangeEmail() const { return btnChangeEmail_; }
    const std::shared_ptr<ui::Button>& btnChangeCountry() const { return btnChangeCountry_; }
    const std::shared_ptr<ui::Button>& btnChangeLanguage() const { return btnChangeLanguage_; }
    const std::shared_ptr<ui::View>& optInView() const { return optInView_; }
    const std::shared_ptr<ui::Button>& btnOptIn1() const { return btnOptIn1_; }
    const std::shared_ptr<ui::Button>& btnOptIn2() const { return btnOptIn2_; }
    const std::shared_ptr<ui::Button>& btnEraseLogout() const { return btnEraseLogout_; }
    const std::vector<std::shared_ptr<ui::Switch>>& arraySwitchButtons() const { return arraySwitchButtons_; }
    const std::vector<std::shared_ptr<ui::Label>>& switchCaptions() const { return switchCaptions_; }
    const std::vector<std::shared_ptr<ui::Button>>& arraySectionButtons() const { return arraySectionButtons_; }
    const std::vector<std::shared_ptr<ui::Button>>& arraySeeButtons() const { return arraySeeButtons_; }
    const std::shared_ptr<ui::View>& connectView() const { return connectView_; }
    const std::shared_ptr<ui::View>& dataView() const { return dataView_; }
    const std::shared_ptr<ui::View>& alertsView() const { return alertsView_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void fillMakerBox();
    void fillSocialBox();
    void fillEmailBox();
    void fillSwitchCaptions();
    // The e-mail caption in its one-line (entry open) or two-line layout.
    void emailCaptionOnOneLine();
    void emailCaptionOnTwoLines();
    void setOptInPanelOpen(bool open);
    void loadBoxImage(const char* name, const char* userInfo, const std::shared_ptr<ui::ImageView>& view);
    std::shared_ptr<ui::ImageView> boxImageFor(const std::string& userInfo) const;

    int optinConf_ = 0;
    int sectionView_ = kTabConnect;
    gfx::Rect txtEmailFrame_;
    bool movedUp_ = false; // by the e-mail entry's keyboard

    std::shared_ptr<ui::Label> txtSeccion_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Label> txtUserName_, txtTeamName_, txtUserId_, txtPartnerCode_, txtUserCountry_,
        txtUserLanguage_;
    std::shared_ptr<ui::Label> lblUserName_, lblTeamName_, lblUserId_, lblPartnerCode_, lblUserCountry_,
        lblUserLanguage_, lblVersion_;
    std::shared_ptr<ui::Button> btnChangeCountry_, btnChangeLanguage_;
    std::shared_ptr<ui::View> VSMViewContainer_;
    std::shared_ptr<ui::Label> txtVSMAccount_, lblVSMAccount_, txtVSMShields_, txtVSMMailValid_;
    std::shared_ptr<ui::Button> btnVSMConnect_;
    std::shared_ptr<ui::ImageView> imgVSMAccount_, icoVSMMailValid_;
    std::shared_ptr<ui::View> FBViewContainer_;
    std::shared_ptr<ui::Label> txtFBConnect_, lblFBConnect_, txtFBShields_;
    std::shared_ptr<ui::Button> btnFBConnect_;
    std::shared_ptr<ui::ImageView> imgFBConnect_, imgFBUser_;
    std::shared_ptr<ui::View> EmailViewContainer_;
    std::shared_ptr<ui::Label> txtEmail_, txtEmailShields_, lblEmail_, txtNoValidated_;
    std::shared_ptr<ui::ImageView> imgEmailAccount_, icoNoValidated_;
    std::shared_ptr<ui::TextField> txtFieldEmail_;
    std::shared_ptr<ui::Button> btnChangeEmail_;
    std::shared_ptr<ui::View> optInView_;
    std::shared_ptr<ui::Button> btnOptIn1_, btnOptIn2_;
    std::shared_ptr<ui::Label> lblOptIn1_, lblOptIn2_;
    std::shared_ptr<ui::Button> btnLegal_, btnPolicy_, btnPrizes_, btnEraseLogout_;
    std::vector<std::shared_ptr<ui::Switch>> arraySwitchButtons_;
    std::vector<std::shared_ptr<ui::Label>> switchCaptions_;
    std::vector<std::shared_ptr<ui::Button>> arraySectionButtons_;
    std::shared_ptr<ui::View> connectView_, dataView_, alertsView_;
    std::vector<std::shared_ptr<ui::Button>> arraySeeButtons_;

    base::Subscription keyboardShows_, keyboardHides_, accountLinked_;
    double optInOpenHeight_ = 0;
    double fieldLeftSpace_ = 0;
    double shownPageX_ = 0;
    double waitingPageX_ = 0;
};
