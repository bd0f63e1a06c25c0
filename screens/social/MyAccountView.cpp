/*
 * Runs the account screen: three tabs holding the links to outside accounts, the user's data and
 * the notification switches. Once the interface file is bound, awakeFromNib starts the picture
 * loads, subscribes to keyboard and account notifications and fills the texts. Each later account
 * refresh goes through changeHasBeenMade and fills everything again from the shared managers, so
 * the fill methods have to stand being repeated. The e-mail entry, its opt-in panel and the
 * keyboard shift keep their state in the views' own frames and flags, and the methods that open
 * and close them test that state first.
 */
#include "screens/social/MyAccountView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "Libraries/VSMCategories/NSString/VSMValidations.h"
#include "Libraries/VSMCategories/UITextField/VSMSpace.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/base/MainBundle.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/View.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/GenericPickerView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <iostream>

using VSMSafeAccess::vsm_intForKey;

// The row number ties this table together with arraySwitchButtons_ and switchCaptions_, so all
// three must keep the same order. Each row holds the caption's text reference, the stored
// setting's key and the prefix of its local notifications. The last two rows have no prefix
// because their state is sent to the server instead.
const std::array<MyAccountView::SwitchRow, 6> MyAccountView::kSwitches = {{
    {"energia_completa", "klocalNotificationEnergyFull", "energy_notification"},
    {"fin_mejora_jugadores", "klocalNotificationImprovement", "improvement_notification"},
    {"fin_entrenamiento", "klocalNotificationTraining", "training_notification"},
    {"info_ligas", "klocalNotificationLeague", "push_ligas"},
    {"info_socios", "kremoteNotificationFans", ""},
    {"info_subastas", "kremoteNotificationAuctions", ""},
}};

namespace {

// These tags travel with a picture request and come back in imageManager, where boxImageFor turns
// them into the view to fill. A new box needs a tag here and a branch there.
constexpr const char* kUserInfoEmail = "email";
constexpr const char* kUserInfoFacebook = "facebook";
constexpr const char* kUserInfoVSM = "vsm";

// Fetches a text with a value to be put into it. Numbers are passed as strings, and a missing text
// gives an empty caption rather than an error.
std::string textWith(std::string_view section, std::string_view reference, const std::string& value)
{
    return I18nManager::getTextWithSection(section, reference, std::optional<std::string>(value)).value_or("");
}

// In capitals of the device's current locale, as every other such title.
std::string upper(const std::string& value) { return LocaleUppercase::upper(value); }

// An optional that holds an empty string counts as absent, so callers may dereference the value
// only after this returns true.
bool present(const std::optional<std::string>& value) { return value.has_value() && !value->empty(); }

// The partners button of the finances menu is on for the user.
bool partnersEnabled()
{
    const Json finances = VSMSafeAccess::vsm_dictValueForKey(UserManager::sharedManager().section_buttons(), "finanzas");
    return vsm_intForKey(finances, "socios") != 0;
}

// One link is enough, and an e-mail address alone does not count. The result decides whether the
// last button, and the question it asks, is about logging out or erasing the account.
bool isLinked()
{
    const auto& connect = KLConnectManager::sharedManager();
    return connect.isConnectedToFacebook() || connect.isConnectedToVSM();
}

using ui::outlets::setText;
using ui::outlets::setTitle;

} // namespace

std::shared_ptr<MyAccountView> MyAccountView::make()
{
    return Kolvane::makeViewWithNibName<MyAccountView>(kNibName);
}

// The table is static, so it is built on the first call and shared by all instances; it holds
// member pointers, not values. The view's own names are tried first and whatever they don't take
// goes to ScreenOverlay.
bool MyAccountView::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<MyAccountView> properties{
        {"optInOpenHeight", ui::nib::field(&MyAccountView::optInOpenHeight_, ui::nib::number)},
        {"fieldLeftSpace", ui::nib::field(&MyAccountView::fieldLeftSpace_, ui::nib::number)},
        {"shownPageX", ui::nib::field(&MyAccountView::shownPageX_, ui::nib::number)},
        {"waitingPageX", ui::nib::field(&MyAccountView::waitingPageX_, ui::nib::number)},
    };
    return properties.apply(*this, name, value) || ScreenOverlay::setNibProperty(name, value);
}

// The strings are the names used in the interface file, odd spellings such as eraseLogutAccount
// included, so renaming one here means renaming it there. Most outlets are later used without a
// null check, which is why binding has to come before awakeFromNib.
void MyAccountView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtSeccion", txtSeccion_);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("txtUserName", txtUserName_);
    nib.outlet("txtTeamName", txtTeamName_);
    nib.outlet("txtUserId", txtUserId_);
    nib.outlet("txtPartnerCode", txtPartnerCode_);
    nib.outlet("txtUserCountry", txtUserCountry_);
    nib.outlet("txtUserLanguage", txtUserLanguage_);
    nib.outlet("lblUserName", lblUserName_);
    nib.outlet("lblTeamName", lblTeamName_);
    nib.outlet("lblUserId", lblUserId_);
    nib.outlet("lblPartnerCode", lblPartnerCode_);
    nib.outlet("lblUserCountry", lblUserCountry_);
    nib.outlet("lblUserLanguage", lblUserLanguage_);
    nib.outlet("lblVersion", lblVersion_);
    nib.outlet("btnChangeCountry", btnChangeCountry_);
    nib.outlet("btnChangeLanguage", btnChangeLanguage_);
    nib.outlet("VSMViewContainer", VSMViewContainer_);
    nib.outlet("txtVSMAccount", txtVSMAccount_);
    nib.outlet("lblVSMAccount", lblVSMAccount_);
    nib.outlet("btnVSMConnect", btnVSMConnect_);
    nib.outlet("txtVSMShields", txtVSMShields_);
    nib.outlet("imgVSMAccount", imgVSMAccount_);
    nib.outlet("icoVSMMailValid", icoVSMMailValid_);
    nib.outlet("txtVSMMailValid", txtVSMMailValid_);
    nib.outlet("FBViewContainer", FBViewContainer_);
    nib.outlet("txtFBConnect", txtFBConnect_);
    nib.outlet("lblFBConnect", lblFBConnect_);
    nib.outlet("btnFBConnect", btnFBConnect_);
    nib.outlet("txtFBShields", txtFBShields_);
    nib.outlet("imgFBConnect", imgFBConnect_);
    nib.outlet("imgFBUser", imgFBUser_);
    nib.outlet("EmailViewContainer", EmailViewContainer_);
    nib.outlet("txtEmail", txtEmail_);
    nib.outlet("txtEmailShields", txtEmailShields_);
    nib.outlet("imgEmailAccount", imgEmailAccount_);
    nib.outlet("lblEmail", lblEmail_);
    nib.outlet("txtFieldEmail", txtFieldEmail_);
    nib.outlet("btnChangeEmail", btnChangeEmail_);
    nib.outlet("icoNoValidated", icoNoValidated_);
    nib.outlet("txtNoValidated", txtNoValidated_);
    nib.outlet("optInView", optInView_);
    nib.outlet("btnOptIn1", btnOptIn1_);
    nib.outlet("btnOptIn2", btnOptIn2_);
    nib.outlet("lblOptIn1", lblOptIn1_);
    nib.outlet("lblOptIn2", lblOptIn2_);
    nib.outlet("btnLegal", btnLegal_);
    nib.outlet("btnPolicy", btnPolicy_);
    nib.outlet("btnPrizes", btnPrizes_);
    nib.outlet("btnEraseLogout", btnEraseLogout_);
    nib.outletCollection("arraySwitchButtons", arraySwitchButtons_);
    nib.outletCollection("switchCaptions", switchCaptions_);
    nib.outletCollection("arraySectionButtons", arraySectionButtons_);
    nib.outlet("connectView", connectView_);
    nib.outlet("dataView", dataView_);
    nib.outlet("alertsView", alertsView_);
    nib.outletCollection("arraySeeButtons", arraySeeButtons_);

    nib.action("closeTapped", [this] { hide(); });
    // The action delivers a plain reference, while the handler looks for a shared pointer in the
    // collection. Comparing addresses finds the owning pointer; a sender outside the collection
    // does nothing. The switches below work the same way.
    nib.action("sectionButtonTapped", [this](ui::Control& sender) {
        for (const auto& button : arraySectionButtons_)
            if (button.get() == &sender)
                sectionButtonTapped(button);
    });
    nib.action("changeUserEmail", [this] { changeUserEmail(); });
    nib.action("OptIn1Tapped", [this] { optIn1Tapped(); });
    nib.action("OptIn2Tapped", [this] { optIn2Tapped(); });
    nib.action("showVSMAccountView", [this] { showVSMAccountView(); });
    nib.action("showFBConnectView", [this] { showFBConnectView(); });
    nib.action("changeLanguage", [this] { changeLanguage(); });
    nib.action("showCountryPicker", [this] { showCountryPicker(); });
    nib.action("switchNotificationPush", [this](ui::Control& sender) {
        for (const auto& row : arraySwitchButtons_)
            if (row.get() == &sender)
                switchNotificationPush(row);
    });
    nib.action("legalTapped", [this] { legalTapped(); });
    nib.action("policyTapped", [this] { policyTapped(); });
    nib.action("prizesTapped", [this] { prizesTapped(); });
    nib.action("eraseLogutAccount", [this] { eraseLogutAccount(); });
    nib.action("hidekeyboardButtonClick", [this] { hidekeyboardButtonClick(); });
}

void MyAccountView::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    auto me = base::sharedSelf(this);
    btnLegal_->setTitle(text("comun", "aviso_legal"));
    btnPrizes_->setTitle(text("comun", "bases_premios"));
    btnPolicy_->setTitle(text("comun", "politica_privacidad"));

    // The tag given with each picture must be the one boxImageFor maps to the same view, or a
    // picture that arrives late would land in another box.
    loadBoxImage("personalizada.email_disconnect_%d.png", kUserInfoEmail, imgEmailAccount_);
    loadBoxImage("personalizada.facebook_disconnect_%d.png", kUserInfoFacebook, imgFBConnect_);
    loadBoxImage("personalizada.vsmaccount_disconnect_%d.png", kUserInfoVSM, imgVSMAccount_);

    // The handlers are bound weakly, so a subscription does not keep the closed screen alive and a
    // late notification finds no view to act on.
    auto& center = base::NotificationCenter::defaultCenter();
    keyboardShows_ = center.observe(ui::Keyboard::kWillShowNotification,
                                    base::bindWeak(me, [](MyAccountView& account, const base::Notification&) {
                                        account.keyboardWillShow();
                                    }));
    keyboardHides_ = center.observe(ui::Keyboard::kWillHideNotification,
                                    base::bindWeak(me, [](MyAccountView& account, const base::Notification&) {
                                        account.keyboardWillHide();
                                    }));
    VSMSpace::vsm_addSpaceAtLeft(*txtFieldEmail_, fieldLeftSpace_);
    // The caption's frame from the interface file has to be saved before the first fill: with an
    // empty address fillEmailBox shrinks the label to one line, and emailCaptionOnTwoLines would
    // then have no full frame to go back to.
    txtEmailFrame_ = txtEmail_->frame();
    fillMyAccountTexts();
    accountLinked_ = center.observe(kKLConnectManagerDidRefresh,
                                    base::bindWeak(me, [](MyAccountView& account, const base::Notification& note) {
                                        // The cast is unchecked, so whoever posts this
                                        // notification must attach a Json or nothing. With no
                                        // object an empty Json is passed on.
                                        const auto answer = std::static_pointer_cast<Json>(note.object);
                                        account.changeHasBeenMade(answer ? *answer : Json());
                                    }));
    checkUserNotificationConfig();
}

// Puts the team number into the file name and asks the image manager for the result: for team 12
// the e-mail box wants personalizada.email_disconnect_12.png. A cached picture is set here, while
// one that comes later is handled by imageManager. The name is used as a format string, so it must
// contain exactly one %d and no other conversion.
void MyAccountView::loadBoxImage(const char* name, const char* userInfo, const std::shared_ptr<ui::ImageView>& view)
{
    char file[128];
    std::snprintf(file, sizeof file, name, UserManager::sharedManager().idTeam());
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(file));
    if (!url || !view)
        return;
    // The interface file keeps the box's picture faint until it comes: a
    // cached one is there at once, at full strength.
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(userInfo), true)) {
        view->setImage(cached);
        view->setAlpha(1);
    }
}

std::shared_ptr<ui::ImageView> MyAccountView::boxImageFor(const std::string& userInfo) const
{
    if (userInfo == kUserInfoEmail)
        return imgEmailAccount_;
    if (userInfo == kUserInfoFacebook)
        return imgFBConnect_;
    if (userInfo == kUserInfoVSM)
        return imgVSMAccount_;
    return nullptr;
}

// Receives a picture that was not at hand when loadBoxImage asked. The pointer form of any_cast
// gives null instead of throwing when the tag has another type, so an unknown tag or an empty
// image leaves the box as it was.
void MyAccountView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                 const std::any& userInfo)
{
    const auto* name = std::any_cast<std::string>(&userInfo);
    auto view = name ? boxImageFor(*name) : nullptr;
    if (!view || !image)
        return;
    // Alpha drops to zero before the picture is set, so the new one fades in over half a second
    // instead of jumping. The animation holds its own shared pointer to the view.
    view->setAlpha(0);
    view->setImage(image);
    ui::View::animate(0.5, [view] { view->setAlpha(1); });
}

// ---- filling

void MyAccountView::fillMyAccountTexts()
{
    auto& user = UserManager::sharedManager();
    auto& config = AppConfigManager::sharedManager();

    txtSeccion_->setText(upper(text("seccion", "mi_cuenta")));
    txtUserName_->setText(text("mi_cuenta", "nombre_manager"));
    txtTeamName_->setText(text("box", "nombre_equipo"));
    txtUserId_->setText(text("mi_cuenta", "mi_cuenta_id"));
    txtUserCountry_->setText(text("mi_cuenta", "pais"));
    txtUserLanguage_->setText(text("mi_cuenta", "idioma"));
    btnChangeLanguage_->setTitle(text("comun", "cambiar"));
    btnChangeCountry_->setTitle(text("comun", "cambiar"));
    // This title is only the starting point. fillEmailBox runs further down and replaces it with
    // the accept text when there is no address yet, so the order of the two matters.
    btnChangeEmail_->setTitle(text("comun", "cambiar"));
    lblOptIn1_->setText(text("mi_cuenta", "optin1"));
    lblOptIn2_->setText(text("mi_cuenta", "optin2"));
    const char* tabs[] = {"conectar", "mis_datos", "alertas"};
    // The limit of 3 is the length of the tabs array, and it protects the read if the interface
    // file holds more buttons. The order is that of the pages in showSection.
    for (std::size_t i = 0; i < arraySectionButtons_.size() && i < 3; ++i)
        setTitle(arraySectionButtons_[i], upper(text("mi_cuenta", tabs[i])));
    for (const auto& see : arraySeeButtons_)
        setTitle(see, text("comun", "ver"));

    lblUserName_->setText(user.name().value_or(""));
    lblTeamName_->setText(user.teamName().value_or(""));
    lblUserId_->setText(user.userId().value_or(""));
    txtPartnerCode_->setText(text("mi_cuenta", "id_socio"));
    // While the partners section is closed, the place of the code is taken by a message carrying
    // the level the configuration asks for.
    lblPartnerCode_->setText(partnersEnabled() ? user.fanCode().value_or("")
                                               : textWith("comun", "bloqueado_nivel",
                                                          std::to_string(config.config_min_nivel_socios())));

    // There are three outcomes: no country gives the error text, a known abbreviation gives its
    // name, and an unknown one is shown as it stands.
    if (!present(user.country()))
        lblUserCountry_->setText(text("mi_cuenta", "pais_incorrecto"));
    else
        lblUserCountry_->setText(config.getCountryNameWithAbrv(*user.country()).value_or(*user.country()));
    // The user's own language wins, then the application's. If the configuration has no name for
    // it, the abbreviation itself is shown.
    const std::string lang = present(user.lang()) ? *user.lang() : config.lang().value_or("");
    lblUserLanguage_->setText(config.getLanguageyNameWithAbrv(lang).value_or(lang));

    fillMakerBox();
    fillSocialBox();
    fillEmailBox();

    // Uses the same test as eraseLogutAccount, so the button's title and the question that follows
    // agree.
    btnEraseLogout_->setTitle(text("mi_cuenta", isLinked() ? "cerrar_ses" : "borrar_cuenta"));
    lblVersion_->setText(std::string("v").append(base::MainBundle::version()));
    fillSwitchCaptions();
    // Filling can open or close the opt-in panel, which changes the height of the connect page
    // alone. Only that tab therefore needs its place and scroll height worked out again.
    if (sectionView_ == kTabConnect)
        showSection(kTabConnect);
}

void MyAccountView::fillMakerBox()
{
    auto& connect = KLConnectManager::sharedManager();
    // Without the maker's account the box goes, once, and the two below
    // move up a place.
    if (AppConfigManager::sharedManager().config_vsmaccount_abierto() == 0 &&
        !VSMViewContainer_->isHidden()) {
        VSMViewContainer_->setHidden(true);
        // The e-mail box must take the social box's frame before that one moves. With tops at 0,
        // 100 and 200, the e-mail box goes from 200 to 100 and then the social box from 100 to 0;
        // in reverse order both would land at 0.
        EmailViewContainer_->setFrame(FBViewContainer_->frame());
        FBViewContainer_->setFrame(VSMViewContainer_->frame());
    }
    const bool linked = connect.isConnectedToVSM();
    txtVSMAccount_->setText(text("mi_cuenta", "vsm_account"));
    btnVSMConnect_->setTitle(text("mi_cuenta", "conectar"));
    // This button stays visible once the account is linked and switches to its selected title,
    // unlike the social one, which is hidden.
    btnVSMConnect_->setTitle(text("mi_cuenta", "vsm_account_btn2"), ui::ControlState::Selected);
    txtVSMShields_->setText(textWith("mi_cuenta", "free_shields", std::to_string(connect.shieldsVSM())));
    lblVSMAccount_->setText(linked ? connect.nameVSM().value_or("") : text("mi_cuenta", "vsm_text"));
    txtVSMMailValid_->setText(text("mi_cuenta", "no_validado"));
    // The warning needs both conditions: an account that is not linked has no address to validate,
    // so it shows none.
    const bool notValidated = linked && !connect.emailVsmValido();
    icoVSMMailValid_->setHidden(!notValidated);
    txtVSMMailValid_->setHidden(!notValidated);
    // With no shields left to give, the offer text disappears and the picture changes to its
    // highlighted state. The other two boxes follow the same rule with their own counts.
    txtVSMShields_->setHidden(connect.shieldsVSM() == 0);
    imgVSMAccount_->setHighlighted(connect.shieldsVSM() == 0);
    btnVSMConnect_->setSelected(linked);
}

void MyAccountView::fillSocialBox()
{
    auto& connect = KLConnectManager::sharedManager();
    const bool linked = connect.isConnectedToFacebook();
    txtFBConnect_->setText(text("mi_cuenta", "fb_connect"));
    btnFBConnect_->setTitle(text("mi_cuenta", "conectar"));
    txtFBShields_->setText(textWith("mi_cuenta", "free_shields", std::to_string(connect.shieldsFB())));
    lblFBConnect_->setText(linked ? connect.nameFB().value_or("") : text("mi_cuenta", "fb_text"));
    // The picture is replaced only when the manager has one and can also give it without its mask.
    // Both steps may yield nothing, so each is tested.
    if (linked && connect.picture())
        if (auto unmasked = connect.pictureFacebookWithoutMask())
            imgFBUser_->setImage(unmasked);
    txtFBShields_->setHidden(connect.shieldsFB() == 0);
    imgFBConnect_->setHighlighted(connect.shieldsFB() == 0);
    btnFBConnect_->setHidden(linked);
}

void MyAccountView::fillEmailBox()
{
    auto& connect = KLConnectManager::sharedManager();
    txtEmailShields_->setText(textWith("mi_cuenta", "free_shields", std::to_string(connect.shieldsA())));
    txtEmail_->setText(text("soporte", "email"));
    lblEmail_->setText(connect.emailA().value_or(""));
    txtFieldEmail_->setDelegate(base::weakSelf(this));
    // The frame is saved again only while the caption is in its two-line form. On a refresh with
    // the entry open the label has been shrunk by sizeToFit, and saving that size would lose the
    // full one.
    if (txtEmail_->numberOfLines() >= 2)
        txtEmailFrame_ = txtEmail_->frame();

    // An address that is known to be empty opens the entry. One that has no value at all takes the
    // other branch, so the user is not asked for an address before the account's data is there.
    if (connect.emailA() && connect.emailA()->empty()) {
        // No address yet: the entry and the opt-ins are offered at once.
        txtFieldEmail_->setText("");
        txtFieldEmail_->setHidden(false);
        txtFieldEmail_->setPlaceholder(text("mi_cuenta", "escribe_email"));
        btnChangeEmail_->setTitle(text("comun", "btn_aceptar"));
        expandOptin();
        emailCaptionOnOneLine();
    } else {
        emailCaptionOnTwoLines();
        txtFieldEmail_->setHidden(true);
        txtFieldEmail_->resignFirstResponder();
        contraerOptin();
    }
    txtEmailShields_->setHidden(connect.shieldsA() == 0);
    imgEmailAccount_->setHighlighted(connect.shieldsA() == 0);
    txtNoValidated_->setText(text("mi_cuenta", "no_validado"));
    txtNoValidated_->setHidden(connect.emailAValido());
    icoNoValidated_->setHidden(connect.emailAValido());
}

void MyAccountView::emailCaptionOnOneLine()
{
    // The line count must be set before sizeToFit, which measures the text with the count in
    // force.
    txtEmail_->setNumberOfLines(1);
    txtEmail_->sizeToFit();
}

void MyAccountView::emailCaptionOnTwoLines()
{
    txtEmail_->setNumberOfLines(2);
    txtEmail_->setFrame(txtEmailFrame_);
}

void MyAccountView::fillSwitchCaptions()
{
    for (std::size_t i = 0; i < switchCaptions_.size() && i < kSwitches.size(); ++i)
        setText(switchCaptions_[i], text("mi_cuenta", kSwitches[i].caption));
    // Both collections come from the interface file and may be shorter than the table, so each
    // index is checked separately.
    const auto enable = [this](std::size_t row, bool on) {
        if (row < arraySwitchButtons_.size())
            arraySwitchButtons_[row]->setEnabled(on);
        // A caption has no disabled look of its own: it dims.
        if (row < switchCaptions_.size())
            switchCaptions_[row]->setAlpha(on ? 1.0 : 0.4);
    };
    enable(kPartnersSwitch, partnersEnabled());
    enable(kLeagueSwitch, LeagueManager::sharedManager().lastUpdateLeague() >= 1);
}

// ---- tabs

void MyAccountView::showSection(int tab)
{
    sectionView_ = tab;
    const std::shared_ptr<ui::View> pages[] = {connectView_, dataView_, alertsView_};
    for (const auto& page : pages) {
        if (!page)
            continue;
        gfx::Rect frame = page->frame();
        frame.origin.x = waitingPageX_;
        page->setFrame(frame);
    }
    if (tab >= 0 && tab < 3 && pages[tab]) {
        const auto& page = pages[tab];
        gfx::Rect frame = page->frame();
        frame.origin.x = shownPageX_;
        page->setFrame(frame);
        // The content is as wide as the scroll view itself, so it scrolls only up and down, and as
        // high as the page being shown.
        scrollView_->setContentSize({scrollView_->frame().width(), frame.height()});
    }
    for (std::size_t i = 0; i < arraySectionButtons_.size(); ++i)
        arraySectionButtons_[i]->setSelected(static_cast<int>(i) == tab);
}

void MyAccountView::sectionButtonTapped(const std::shared_ptr<ui::Button>& button)
{
    // The selected flag set by showSection marks the open tab, so tapping it again changes
    // nothing.
    if (!button || button->isSelected())
        return;
    const auto at = std::find(arraySectionButtons_.begin(), arraySectionButtons_.end(), button);
    if (at == arraySectionButtons_.end())
        return;
    showSection(static_cast<int>(at - arraySectionButtons_.begin()));
}

// ---- e-mail

void MyAccountView::changeUserEmail()
{
    txtFieldEmail_->setHidden(!txtFieldEmail_->isHidden());
    if (!txtFieldEmail_->isHidden()) {
        txtFieldEmail_->becomeFirstResponder();
        // The entry starts from the stored address each time, so text that was typed earlier and
        // rejected does not come back.
        txtFieldEmail_->setText(KLConnectManager::sharedManager().emailA().value_or(""));
        btnChangeEmail_->setTitle(text("comun", "btn_aceptar"));
        expandOptin();
        emailCaptionOnOneLine();
        return;
    }
    txtFieldEmail_->resignFirstResponder();
    emailCaptionOnTwoLines();
    // The address and the ticks are read while the panel is still open. The entry closes whatever
    // changeEmail decides, even after an invalid address.
    changeEmail(txtFieldEmail_->text());
    btnChangeEmail_->setTitle(text("comun", "cambiar"));
    contraerOptin();
}

// Checks the address in lower case, then sends it with both ticks unless nothing has changed. An
// invalid address ends in an error overlay and no request.
void MyAccountView::changeEmail(const std::string& address)
{
    const bool tick1 = btnOptIn1_ && btnOptIn1_->isSelected();
    const bool tick2 = btnOptIn2_ && btnOptIn2_->isSelected();
    auto& connect = KLConnectManager::sharedManager();
    const std::string email = base::format::lowercase(address);
    if (!VSMValidations::vsm_isValidEmail(email)) {
        ErrorMessageOverlay::make()->showWithType(1, text("mi_cuenta", "email_ko"));
        return;
    }
    // The stored choice is a sum: 1 for the first tick, 2 for the second, so both give 3 and none
    // gives 0. A choice not made yet is negative and never equals such a sum, so it is sent even
    // when the address is the same.
    if (connect.emailA() == email && connect.optIn() == (tick1 ? 1 : 0) + (tick2 ? 2 : 0)) {
        contraerOptin();
        return;
    }
    // The inner object travels as JSON text inside the outer arguments, not as a nested object.
    const Json datos = {{"email", email}, {"optin1", tick1}, {"optin2", tick2}};
    sendAccountChange("mi_cuenta", {{"op", "conectar"},
                                    {"tipo", 1},
                                    {"datos", VSMString::vsm_stringWithJSONObject(datos).value_or("{}")}});
}

// Grows or shrinks the page and the e-mail box by the panel's height and sets the panel itself to
// full or zero height. With a height of 90 a page of 400 becomes 490 and later 400 again. The
// change is relative, so two calls in the same direction would add up; expandOptin and
// contraerOptin prevent that by testing the panel's height.
void MyAccountView::setOptInPanelOpen(bool open)
{
    const double height = optInPanelHeight();
    const double change = open ? height : -height;
    auto grow = [change](const std::shared_ptr<ui::View>& view) {
        if (!view)
            return;
        gfx::Rect frame = view->frame();
        frame.size.height += change;
        view->setFrame(frame);
    };
    // Closed, the panel is hidden too: its ticks lie below its zero height
    // and must take no touches there.
    if (open)
        optInView_->setHidden(false);
    // The animation block may borrow the local variables because it is used during the call. The
    // completion runs later, perhaps after the screen has gone, so it holds only a weak pointer
    // and copies the direction.
    auto weak = base::weakSelf(this);
    ui::View::animate(
        0.5,
        [&] {
            grow(connectView_);
            grow(EmailViewContainer_);
            gfx::Rect panel = optInView_->frame();
            panel.size.height = open ? height : 0;
            optInView_->setFrame(panel);
        },
        [weak, open](bool) {
            auto me = weak.lock();
            if (!me)
                return;
            // The height is tested again because the panel may have been reopened during the half
            // second. A panel that is open by then must not be hidden.
            if (!open && me->optInView_ && me->optInView_->frame().height() <= 0)
                me->optInView_->setHidden(true);
            if (me->scrollView_ && me->connectView_)
                me->scrollView_->setContentSize({me->scrollView_->frame().width(), me->connectView_->frame().height()});
        });
}

void MyAccountView::expandOptin()
{
    // A panel with any height is already open, and its ticks may carry changes the user has not
    // confirmed. Leaving here keeps them, and keeps the page from growing twice.
    if (optInView_->frame().height() != 0)
        return;
    optinConf_ = AppConfigManager::sharedManager().optInConf();
    // Only modes 1 and 2 have a panel; with any other value it stays closed.
    if (optinConf_ != 1 && optinConf_ != 2)
        return;
    setOptInPanelOpen(true);
    int chosen = KLConnectManager::sharedManager().optIn();
    // Not chosen yet: the second mode offers both ticked.
    if (chosen < 0 && optinConf_ == 2)
        chosen = 3;
    // The reverse of the sum in changeEmail: 1 ticks the first, 2 the second, 3 both. In mode 1 a
    // choice not made yet stays negative and ticks neither.
    btnOptIn1_->setSelected(chosen == 1 || chosen == 3);
    btnOptIn2_->setSelected(chosen == 2 || chosen == 3);
}

void MyAccountView::contraerOptin()
{
    if (optInView_->frame().height() <= 0)
        return;
    setOptInPanelOpen(false);
}

void MyAccountView::optIn1Tapped()
{
    btnOptIn1_->setSelected(!btnOptIn1_->isSelected());
    hidekeyboardButtonClick();
}

void MyAccountView::optIn2Tapped()
{
    btnOptIn2_->setSelected(!btnOptIn2_->isSelected());
    hidekeyboardButtonClick();
}

// ---- other screens

// Link mode: the maker account view is the application's, made by name.
void MyAccountView::showVSMAccountView() { Navigator::shared().showVSMAccount(); }

void MyAccountView::showFBConnectView() { UserManager::sharedManager().tryFacebookLoginWithDialog(); }

void MyAccountView::changeLanguage()
{
    auto picker = GenericPickerView::makeViewWithNibName("GenericPickerView", GenericPickerView::kTypeLanguages,
                                                         base::weakSelf(this));
    const auto lang = UserManager::sharedManager().lang();
    // A lone dash counts as no language, so the picker then opens without a preset choice. The
    // country picker treats it the same way.
    if (present(lang) && *lang != "-")
        picker->setDefaultLanguageWithAcronym(*lang);
    if (picker->lblTitle())
        picker->lblTitle()->setText(text("mi_cuenta", "idioma"));
    picker->show();
}

void MyAccountView::showCountryPicker()
{
    auto picker = GenericPickerView::makeViewWithNibName("GenericPickerView", GenericPickerView::kTypeCountries,
                                                         base::weakSelf(this));
    const auto country = UserManager::sharedManager().country();
    if (present(country) && *country != "-")
        picker->setDefaultCountryWithAcronym(*country);
    if (picker->lblTitle())
        picker->lblTitle()->setText(text("mi_cuenta", "pais"));
    picker->show();
}

// Both pickers answer here, and the picker's type tells them apart; anything other than languages
// is taken as a country. The call to HelpViewCore is qualified because this class's own
// changeLanguage takes no argument and opens the picker.
void MyAccountView::selectionMade(const std::string& choice, GenericPickerView& picker)
{
    if (picker.pickerType() == GenericPickerView::kTypeLanguages)
        HelpViewCore::changeLanguage(choice);
    else
        changeCountry(choice);
}

void MyAccountView::legalTapped() { Navigator::shared().showHelpView(kSectionLegalNotice); }
void MyAccountView::policyTapped() { Navigator::shared().showHelpView(kSectionPrivacyPolicy); }
void MyAccountView::prizesTapped() { Navigator::shared().showHelpView(kSectionPrizeRules); }

// ---- switches

void MyAccountView::checkUserNotificationConfig()
{
    auto& defaults = base::UserDefaults::standard();
    // This key is set once the user has moved a switch. From then on the stored values rule and
    // the switches are set from them; until then the block below writes the starting values at
    // each opening.
    if (defaults.boolForKey(kPrefsChangedKey)) {
        for (std::size_t i = 0; i < arraySwitchButtons_.size() && i < kSwitches.size(); ++i)
            arraySwitchButtons_[i]->setOn(defaults.boolForKey(kSwitches[i].key), true);
        return;
    }
    // First opening on this device: energy off, the rest on.
    for (const auto& row : kSwitches)
        defaults.setBool(std::string(row.key) != "klocalNotificationEnergyFull", row.key);
    defaults.synchronize();
}

// Stores the new state and then acts on it by kind of row. The rows before kPartnersSwitch are
// local, and switching one off cancels what is already scheduled; switching it on schedules
// nothing here. The remaining rows are reported to the server.
void MyAccountView::switchNotificationPush(const std::shared_ptr<ui::Switch>& changed)
{
    const auto at = std::find(arraySwitchButtons_.begin(), arraySwitchButtons_.end(), changed);
    if (!changed || at == arraySwitchButtons_.end())
        return;
    const auto row = static_cast<std::size_t>(at - arraySwitchButtons_.begin());
    if (row >= kSwitches.size())
        return;
    const bool on = changed->isOn();
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(on, kSwitches[row].key);
    if (row < static_cast<std::size_t>(kPartnersSwitch)) {
        // A family: the improvement and training notifications carry the
        // footballer or facility after their type.
        if (!on)
            LocalNotificationScheduler::shared().cancelLocalNotificationsWithPrefix(kSwitches[row].family);
    } else {
        sendNotificationStateWithType(static_cast<int>(row), on);
    }
    defaults.setBool(true, kPrefsChangedKey);
    defaults.synchronize();
}

// The type is the row number in kSwitches: 4 is sent as socios and anything else as subastas, so
// moving those rows means changing this test. The answer is ignored, and the stored setting stands
// whatever the server replies.
void MyAccountView::sendNotificationStateWithType(int type, bool state)
{
    // Has to come right before the request, as it applies to the next one of that name.
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest("config_push");
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "config_push", VSMRequestArgs{{"activo", state ? "1" : "0"}, {"tipo", type == 4 ? "socios" : "subastas"}},
        true, [](const Json&) {});
}

// ---- way out

void MyAccountView::eraseLogutAccount()
{
    const bool linked = isLinked();
    auto ask = ErrorCustomMessageOverlay::make();
    // The overlay gets only a weak pointer to this view and brings a yes back through userSaidYes.
    ask->showWithAskType(linked ? kAskLogout : kAskErase,
                         text("alertas", linked ? "logout_general" : "borrar_cuenta"), std::nullopt, nullptr,
                         base::weakSelf(this));
}

void MyAccountView::userSaidYes()
{
    UserManager::sharedManager().doLogout();
    hide();
}

// ---- answers

void MyAccountView::changeHasBeenMade(const Json& /*answer*/) { fillMyAccountTexts(); }

// ---- keyboard

void MyAccountView::keyboardWillShow()
{
    // Only the e-mail entry moves the overlay. The flag stops a second notification from shifting
    // it again while the keyboard is already up.
    if (movedUp_ || !txtFieldEmail_->isFirstResponder())
        return;
    movedUp_ = true;
    Kolvane::moveViewToYPosition(*this, frame().y() - kKeyboardShift, 0, true);
}

// The entry has already given the keyboard up when it hides: the overlay
// comes down because it went up, so it never drifts.
void MyAccountView::keyboardWillHide()
{
    if (!movedUp_)
        return;
    movedUp_ = false;
    // The shift is relative, so it undoes exactly what keyboardWillShow did: an overlay that
    // started at y 20 returns to 20.
    Kolvane::moveViewToYPosition(*this, frame().y() + kKeyboardShift, 0, true);
}

// The return key can only be pressed while the entry is visible, so changeUserEmail takes its
// confirming path here, just as a tap on the button would.
bool MyAccountView::textFieldShouldReturn(ui::TextField& field)
{
    changeUserEmail();
    field.resignFirstResponder();
    return true;
}

void MyAccountView::hidekeyboardButtonClick()
{
    txtFieldEmail_->resignFirstResponder();
}

void MyAccountView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    // A touch outside the entry closes the keyboard without confirming the address; the field
    // stays open with its text. The touch is then passed on, so the base class still handles it.
    hidekeyboardButtonClick();
    HelpViewCore::touchesBegan(touches, event);
}
