/*
 * Fills a panel's picture, text and buttons according to a numeric type and acts on the button the
 * user taps. The show operations store that number in type_, and acceptTapped reads it back to
 * choose between a purchase overlay, the shop, the energy video, a new session or plain closing.
 * Questions start in beginQuestion, which keeps a weak reference to the caller for answerQuestion.
 * Pictures are set at once, but the club shield may come later through imageManager and replace
 * the default. awakeFromNib must have run before a text is set, because centring measures from the
 * top saved there.
 */
#include "screens/framework/ErrorMessageOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/VersionCompare.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/ScreenHost.h"
#include "screens/framework/Navigator.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

// The types acceptTapped knows what to do with.
bool isKnownMessageType(int type)
{
    // Only the show operation that takes a message asks this. A type listed here has its text
    // shown as given, even when empty; an unlisted one falls back to the generic text.
    switch (type) {
    case 1: case 2: case 3: case 4: case 22: case 99: case 604: case 605: case -4: case -5: case -6:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string ErrorMessageOverlay::text(const char* section, const char* reference)
{
    return I18nManager::getTextWithSection(section, reference);
}

std::string ErrorMessageOverlay::orGeneric(const std::string& message)
{
    return message.empty() ? text("error", "error_generico") : message;
}

void ErrorMessageOverlay::setVisible(const std::shared_ptr<ui::View>& view, bool visible)
{
    if (view)
        view->setHidden(!visible);
}

void ErrorMessageOverlay::setTitle(const std::shared_ptr<ui::Button>& button, const std::string& title)
{
    if (button)
        button->setTitle(title);
}

std::shared_ptr<ErrorMessageOverlay> ErrorMessageOverlay::make()
{
    return Kolvane::makeViewWithNibName<ErrorMessageOverlay>(kNibName);
}

void ErrorMessageOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgError", imgError_);
    nib.outlet("txtView", txtView_);
    nib.outlet("btnAccept", btnAccept_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("btnYes", btnYes_);
    nib.outlet("btnNo", btnNo_);
    nib.action("acceptTapped", [this] { acceptTapped(); });
    nib.action("userSaidYes", [this] { userSaidYes(); });
    nib.action("userSaidNo", [this] { userSaidNo(); });
    nib.action("closeTapped", [this] { hide(); });
}

void ErrorMessageOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // Saved before any centring moves the text view; every later position is worked out from this
    // value.
    txtViewNibTop_ = txtView_->frame().y();
}

// ---- showing

void ErrorMessageOverlay::showWithType(int type)
{
    type_ = type;
    show();
    fillBuiltInMessage(type);
    titleAcceptButton();
}

void ErrorMessageOverlay::fillBuiltInMessage(int type)
{
    switch (type) {
    case 2:
    case 22: fillCashMessage(); break;
    case 3: fillShieldsMessage(); break;
    case 4:
        setPicture("alert_error.png");
        // Decided once and kept, so that acceptTapped follows the text the user has read instead
        // of asking again whether a video is ready.
        energyVideoOffered_ = energyVideoReady();
        setMessage(text("error", energyVideoOffered_ ? "msg_ko_energia_video" : "msg_ko_energia"));
        break;
    case -5:
        fillGenericMessage();
        break;
    case -4:
        setPicture("alert_error.png");
        setMessage(text("mi_cuenta", "no_borrar_tramposo"));
        break;
    default:
        // No text of its own (server status 5 among others): the generic
        // message, and accept only closes.
        std::clog << "[ErrorMessageOverlay] no message for type " << type << "; showing the generic one\n";
        fillGenericMessage();
        break;
    }
}

void ErrorMessageOverlay::showWithType(int type, const std::string& message)
{
    type_ = type;
    switch (type) {
    case 2:
    case 22:
        // The cash refusal has its own text whatever the caller passed.
        fillCashMessage();
        break;
    case 99:
        setPicture("alert_ok.png");
        setMessage(message);
        break;
    case 604:
        setPicture("prizes_login.png");
        setMessage(message);
        break;
    default:
        // 1, -5, -6 show the message as given (a missing one shows no text).
        // A type without a picture of its own is logged and shown as an
        // error, with the generic text when it has none: the user still
        // learns that the action failed.
        setPicture("alert_error.png");
        // Types 2, 22, 99 and 604 were taken by the cases above, so of the known types only 1, 3,
        // 4, 605, -4, -5 and -6 get here. With an empty message, type 1 shows no text, while type
        // 5 shows the generic one.
        if (isKnownMessageType(type)) {
            setMessage(message);
        } else {
            std::clog << "[ErrorMessageOverlay] no message for type " << type << "; showing it as an error\n";
            setMessage(orGeneric(message));
        }
        break;
    }
    titleAcceptButton();
    show();
}

void ErrorMessageOverlay::showWithAskType(int askType, const std::string& message,
                                          std::weak_ptr<AskUserDelegate> caller)
{
    // Has to come before the switch: it sets the Yes/No titles, which type 4 then overwrites with
    // accept and cancel.
    beginQuestion(askType, message, std::move(caller));
    switch (askType) {
    case 0: setPicture("alert_download.png"); break;
    case 2:
    case 3:
    case 24: setPicture("alert_ok.png"); break;
    case 4:
        setPicture("alert_fusion.png");
        setTitle(btnYes_, text("comun", "btn_aceptar"));
        setTitle(btnNo_, text("comun", "btn_cancelar"));
        break;
    case 5:
    case 9:
    case 13:
    case 18: setPicture("alert_error.png"); break;
    default: break; // the interface file's picture
    }
    show();
}

void ErrorMessageOverlay::beginQuestion(int askType, const std::string& message,
                                        std::weak_ptr<AskUserDelegate> caller)
{
    type_ = askType;
    showQuestionButtons(true);
    askingDelegate_ = std::move(caller);
    setMessage(message);
    setTitle(btnYes_, text("comun", "si"));
    setTitle(btnNo_, text("comun", "no"));
}

// ---- pieces

void ErrorMessageOverlay::showQuestionButtons(bool question)
{
    // The two sets are exact opposites, so a question hides the close button along with accept.
    // The footballer overlay's extra pair is not covered and is switched by that class.
    setVisible(btnYes_, question);
    setVisible(btnNo_, question);
    setVisible(btnAccept_, !question);
    setVisible(btnClose_, !question);
}

void ErrorMessageOverlay::setPicture(const std::string& imageName)
{
    pictureName_ = imageName;
    imgError_->setImageNamed(imageName);
}

void ErrorMessageOverlay::setClubShieldPicture()
{
    const int idTeam = UserManager::sharedManager().idTeam();
    // The team number is part of the file name: team 7 asks for
    // "personalizada.alert_shields_7.png".
    auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.alert_shields_" + std::to_string(idTeam) + ".png");
    gfx::ImageRef image;
    if (url) {
        auto self = base::weakSelf(this);
        image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                              std::string(kShieldUserInfo), true);
    }
    // Without a URL, or with a picture that is not at hand yet, the resource picture is shown. In
    // the second case imageManager swaps in the club's own one when it arrives.
    if (image) {
        imgError_->setImage(image);
        pictureName_ = *url;
    } else {
        setPicture("alert_shields.png");
    }
}

void ErrorMessageOverlay::setMessage(const std::string& message)
{
    txtView_->setText(message);
    // The centring depends on the height of the text, so it is redone after each change of text.
    vsm_setVerticalAlignTextView();
}

void ErrorMessageOverlay::fillCashMessage()
{
    setPicture("alert_cash.png");
    setMessage(text("error", "msg_ko_dinero"));
}

void ErrorMessageOverlay::fillShieldsMessage()
{
    setClubShieldPicture();
    setMessage(text("error", "msg_ko_escudos"));
}

void ErrorMessageOverlay::fillGenericMessage()
{
    setPicture("alert_error.png");
    setMessage(text("error", "error_generico"));
}

void ErrorMessageOverlay::titleAcceptButton()
{
    std::string accept = text("comun", "btn_aceptar");
    // A missing text may come back empty or as its own reference, so both count as not loaded.
    if (accept.empty() || accept == "btn_aceptar")
        accept = "OK";
    setTitle(btnAccept_, accept);
}

void ErrorMessageOverlay::vsm_setVerticalAlignTextView()
{
    ui::TextView& view = *txtView_;
    view.setTextAlignment(gfx::TextAlignment::Center);
    // Below system version 7.0 the text is moved inside a fixed view by a negative content offset:
    // 100 high bounds with 40 of text leave 60 free, so the offset is -30 and the text starts 30
    // lower.
    if (base::compareVersions(device::Device::current().systemVersion(), "7.0") < 0) {
        const double textHeight = view.contentSize().height * view.zoomScale();
        const double freeHeight = view.bounds().height() - textHeight;
        view.setContentOffset({0, -std::max(0.0, freeHeight * 0.5)});
        return;
    }
    const double width = view.bounds().width();
    // The width is fixed and the height practically unlimited, so this yields the full height of
    // the wrapped text.
    const double textHeight = view.sizeThatFits({width, std::numeric_limits<float>::max()}).height;
    const double freeHeight = view.bounds().height() - textHeight;
    gfx::Rect frame = view.frame();
    // Here the whole view moves and keeps its height: with a saved top of 20 and 60 free, y
    // becomes 50. Using the saved top keeps repeated calls from adding up. Text taller than the
    // view gives a negative free height, which max turns into 0, so the view stays at its saved
    // top.
    view.setFrame({frame.x(), txtViewNibTop_ + std::max(0.0, freeHeight * 0.5), frame.width(), frame.height()});
}

std::string ErrorMessageOverlay::userInfoTag(const std::any& userInfo) const
{
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact, so a tag must be stored as std::string; a const char* would read as no tag.
    if (const auto* tag = std::any_cast<std::string>(&userInfo))
        return *tag;
    return {};
}

void ErrorMessageOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                       const std::string& url, const std::any& userInfo)
{
    // A null picture changes nothing, so "alert_shields.png" stays when no club picture comes.
    if (image && userInfoTag(userInfo) == kShieldUserInfo) {
        imgError_->setImage(image);
        pictureName_ = url;
    }
}

// ---- answers

void ErrorMessageOverlay::acceptTapped()
{
    // Types without a case, such as 1, 99 or 605, only close. Each remedy is started first and the
    // panel hides afterwards, whichever case ran.
    switch (type_) {
    case 2:
    case 22: Navigator::shared().showBuyShieldsOverlay(Navigator::kBuyCash); break;
    case 3: Navigator::shared().showBuyShieldsOverlay(Navigator::kBuyShields); break;
    case 4:
        if (energyVideoOffered_)
            playEnergyVideo();
        else
            Navigator::shared().showShopView();
        break;
    case -5: ScreenHost::shared().regenerateSession(); break;
    default: break; // closes
    }
    hide();
}

void ErrorMessageOverlay::userSaidYes() { answerQuestion(true); }

void ErrorMessageOverlay::userSaidNo() { answerQuestion(false); }

void ErrorMessageOverlay::answerQuestion(bool yes)
{
    // lock keeps the caller alive for the length of the call. If it is already gone, the answer is
    // dropped and the panel still closes.
    if (auto caller = askingDelegate_.lock()) {
        if (yes)
            caller->userSaidYes();
        else
            caller->userSaidNo();
    }
    hide();
}

// ---- the energy video

bool ErrorMessageOverlay::energyVideoReady() const
{
    const auto zone = AppConfigManager::sharedManager().adColonyZoneIdEnergy();
    // Without a configured zone the network is not asked and the status counts as 0.
    const int status = zone ? RewardedVideoNetwork::shared().zoneStatus(*zone) : 0;
    std::clog << "[ErrorMessageOverlay] energy video zone status: " << status << "\n";
    return UserManager::sharedManager().shouldAskForVideoEnergy() && status == RewardedVideoNetwork::kZoneStatusActive;
}

void ErrorMessageOverlay::playEnergyVideo()
{
    const auto zone = AppConfigManager::sharedManager().adColonyZoneIdEnergy();
    // The zone is read afresh, so it may be missing even though a video was offered; then nothing
    // plays.
    if (!zone)
        return;
    // The overlay closes at once; the answer needs nothing of it.
    const std::string energyZone = *zone;
    RewardedVideoNetwork::shared().playVideoInZone(energyZone, [energyZone](bool shown, const std::string& zoneId) {
        // No energy is given unless the video was shown and the reported zone is the one
        // requested.
        if (!shown || zoneId != energyZone)
            return;
        base::dispatchAfter(kEnergyRewardDelay, [] {
            // Fetched when the delay has passed, so the ceiling is the one valid at that moment. A
            // ceiling of 5 gives 2.5, rounded up to 3; a ceiling of 10 gives 5.
            auto& user = UserManager::sharedManager();
            // Set, not added: half the ceiling, rounded up.
            user.setEnergy(int(std::ceil(user.maxEnergy() * 0.5)));
        });
    });
}
