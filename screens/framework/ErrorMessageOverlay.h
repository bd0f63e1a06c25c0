#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class ImageView;
class TextView;
class View;
} // namespace ui

// The small panel that tells or asks the user something: the game's
// standard refusals (not enough cash, shields or energy, a generic error)
// whose accept button leads to the remedy, one-button messages with the
// caller's text, and yes/no questions answered through AskUserDelegate.
// Made fresh from the interface file "ErrorMessageOverlay" for each message:
// a caller makes it, calls one show operation and forgets it; the window
// holds it until it has closed. Texts come from I18nManager. A type the
// overlay has no text for (server status 5, say) shows the generic message
// and accept only closes. Main thread only.
class ErrorMessageOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "ErrorMessageOverlay";
    // User info of the late club shield picture.
    static constexpr const char* kShieldUserInfo = "alert_shield";
    // Seconds after a shown energy video until the energy is given.
    static constexpr double kEnergyRewardDelay = 2.0;

    // A new overlay from its interface file.
    static std::shared_ptr<ErrorMessageOverlay> make();

    // A built-in message (types 2, 22, 3, 4, -5, -4): shown first, then
    // filled.
    void showWithType(int type);
    // A one-button message with the caller's text (types 1, -5, -6, 99, 604;
    // 2 and 22 show the built-in cash text): filled first, then shown.
    void showWithType(int type, const std::string& message);
    // A yes/no question; the caller is not kept.
    void showWithAskType(int askType, const std::string& message, std::weak_ptr<AskUserDelegate> caller);

    // The accept button: the remedy of the type, then hide.
    void acceptTapped();
    // The question's buttons: tell the caller (when still there), then hide.
    void userSaidYes();
    void userSaidNo();

    // Centres the message vertically (from the top the text view has in the
    // interface file) and horizontally.
    void vsm_setVerticalAlignTextView();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    int type() const { return type_; }
    const std::shared_ptr<ui::ImageView>& imgError() const { return imgError_; }
    const std::shared_ptr<ui::TextView>& txtView() const { return txtView_; }
    const std::shared_ptr<ui::Button>& btnAccept() const { return btnAccept_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::Button>& btnYes() const { return btnYes_; }
    const std::shared_ptr<ui::Button>& btnNo() const { return btnNo_; }
    // The resource picture last put on imgError ("alert_cash.png"...), or the
    // club shield's URL when that came from a cache.
    const std::string& pictureName() const { return pictureName_; }
    // Whether the no-energy message offered the energy video.
    bool isEnergyVideoOffered() const { return energyVideoOffered_; }

protected:
    // The server text, empty when missing.
    static std::string text(const char* section, const char* reference);
    // A message without text (no server message, texts not loaded) says at
    // least that something went wrong.
    static std::string orGeneric(const std::string& message);
    // Both tolerate an outlet the interface file left out.
    static void setVisible(const std::shared_ptr<ui::View>& view, bool visible);
    static void setTitle(const std::shared_ptr<ui::Button>& button, const std::string& title);

    // The resource picture by name.
    void setPicture(const std::string& imageName);
    // The club's own shield picture, else "alert_shields.png" until it comes.
    void setClubShieldPicture();
    void setMessage(const std::string& message);
    // Yes/No for a question, else accept and close.
    void showQuestionButtons(bool question);
    // The start of every question: its type, Yes/No titled ("comun", "si",
    // "no"), the caller (not kept) and the message.
    void beginQuestion(int askType, const std::string& message, std::weak_ptr<AskUserDelegate> caller);
    // The built-in refusals shared with the footballer overlay.
    void fillCashMessage();
    void fillShieldsMessage();
    // Titles the accept button ("comun", "btn_aceptar"), "OK" while the texts
    // are not loaded.
    void titleAcceptButton();
    // The generic error: its picture and text.
    void fillGenericMessage();
    std::string userInfoTag(const std::any& userInfo) const;

    std::shared_ptr<ui::ImageView> imgError_;
    std::shared_ptr<ui::TextView> txtView_;
    std::shared_ptr<ui::Button> btnAccept_, btnClose_, btnYes_, btnNo_;
    int type_ = 0;
    std::weak_ptr<AskUserDelegate> askingDelegate_;
    std::string pictureName_;

private:
    void fillBuiltInMessage(int type);
    bool energyVideoReady() const;
    void playEnergyVideo();
    // Tells the caller of the question, if still there, then hides.
    void answerQuestion(bool yes);

    double txtViewNibTop_ = 0;
    bool energyVideoOffered_ = false;
};
