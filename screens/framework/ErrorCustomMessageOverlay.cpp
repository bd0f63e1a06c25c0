/*
 * Puts a footballer's face and shirt, and a second pair of buttons, on top of the base message
 * panel. When there is a footballer, the show operations store him and then fill the card: each
 * view gets its cached picture or a default, and a download replaces the default when imageManager
 * receives it. Cached and downloaded pictures are scaled in the background by resize and come back
 * through finishedResizing. The "face" and "shirt" tags travel with each request and decide which
 * view a late result lands in. footballer_ has to be set before the card is filled, since the
 * filling dereferences it.
 */
#include "screens/framework/ErrorCustomMessageOverlay.h"

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/records/Footballer.h"

#include <iostream>

std::shared_ptr<ErrorCustomMessageOverlay> ErrorCustomMessageOverlay::make()
{
    return Kolvane::makeViewWithNibName<ErrorCustomMessageOverlay>(kNibName);
}

void ErrorCustomMessageOverlay::bindOutlets(ui::NibBinder& nib)
{
    ErrorMessageOverlay::bindOutlets(nib);
    nib.outlet("imgFace", imgFace_);
    nib.outlet("imgShirt", imgShirt_);
    nib.outlet("btnRemove", btnRemove_);
    nib.outlet("btnKeep", btnKeep_);
}

void ErrorCustomMessageOverlay::awakeFromNib()
{
    ErrorMessageOverlay::awakeFromNib();
    // Saved before showCard can move the picture, so the layout beside the card can be restored
    // whatever was shown earlier.
    pictureBesideCard_ = imgError_->frame();
}

void ErrorCustomMessageOverlay::showCard(bool shown)
{
    setVisible(imgFace_, shown);
    setVisible(imgShirt_, shown);
    // Starts from the saved frame, not the current one, so repeated calls do not drift. With the
    // card hidden, a picture 80 wide in a panel 300 wide goes to x = (300 - 80) / 2 = 110, while y
    // and size stay. Without a superview it keeps its saved place.
    gfx::Rect picture = pictureBesideCard_;
    if (auto panel = imgError_->superview(); panel && !shown)
        picture.origin.x = (panel->bounds().width() - picture.width()) / 2;
    imgError_->setFrame(picture);
}

void ErrorCustomMessageOverlay::titleButtons()
{
    setTitle(btnYes_, text("comun", "si"));
    setTitle(btnNo_, text("comun", "no"));
    setTitle(btnRemove_, text("comun", "btn_aceptar"));
    setTitle(btnKeep_, text("comun", "btn_cancelar"));
}

void ErrorCustomMessageOverlay::showActionPair(const std::string& action, const std::optional<std::string>& keep)
{
    setVisible(btnRemove_, true);
    setVisible(btnKeep_, true);
    setVisible(btnYes_, false);
    setVisible(btnNo_, false);
    setTitle(btnRemove_, action);
    setTitle(btnKeep_, keep.value_or(text("comun", "btn_cancelar")));
}

void ErrorCustomMessageOverlay::showWithAskType(int askType, const std::string& message,
                                                const std::optional<std::string>& /*imageName*/,
                                                std::shared_ptr<Footballer> footballer,
                                                std::weak_ptr<AskUserDelegate> caller)
{
    beginQuestion(askType, message, std::move(caller));
    // beginQuestion has just shown Yes/No, so the action pair starts hidden and only the cases
    // below that call showActionPair swap the two. Types 13, 15 and 16 therefore remain Yes/No
    // questions.
    setVisible(btnRemove_, false);
    setVisible(btnKeep_, false);
    footballer_ = std::move(footballer);
    titleButtons();
    // A question about no footballer (a place, an item) shows no card.
    showCard(footballer_ != nullptr);
    if (footballer_)
        fillFootballerCard();

    switch (askType) {
    case 1: showActionPair(text("subasta", "fichar")); break;
    case 10: showActionPair(text("comun", "quitar"), text("entrenamiento", "seguir_entrenando")); break;
    case 11:
        setPicture("alert_ok.png");
        showActionPair(text("comun", "comprar"));
        break;
    case 12: showActionPair(text("ficha_equipo", "vender")); break;
    case 13: setPicture("alert_error.png"); break;
    case 14:
        setPicture("alert_trash.png");
        showActionPair(text("comun", "borrar"));
        btnRemove_->setBackgroundImage(gfx::Image::named("button_deleteaccount.png"));
        break;
    // Types 15 and 16 drop the caller's message: the fill methods call setMessage with the
    // built-in refusal text after beginQuestion has set the caller's.
    case 15: fillCashMessage(); break;
    case 16: fillShieldsMessage(); break;
    case 17: showActionPair(text("subasta", "pujar")); break;
    case 19:
        setPicture("alert_gamecenter.png");
        showActionPair(text("comun", "btn_aceptar"));
        break;
    case 21:
        setPicture("alert_team.png");
        showActionPair(text("comun", "ver"));
        break;
    case 20:
    case 22:
    case 23:
    case 25: showActionPair(text("comun", "ver")); break;
    default: break; // 7 and any other: Yes/No with the file's picture
    }
    // Centring once more does not add to the shift made by setMessage, because the position is
    // worked out from the interface file's top and not from the current one.
    vsm_setVerticalAlignTextView();
    show();
}

void ErrorCustomMessageOverlay::showWithType(int type, const std::string& message,
                                             std::shared_ptr<Footballer> footballer)
{
    if (type != kFootballerMessageType || !footballer) {
        // Without the footballer the server named (or for another type) the
        // plain one-button message says it.
        std::clog << "[ErrorCustomMessageOverlay] type " << type << (footballer ? "" : " without a footballer")
                  << ": showing the plain message\n";
        showCard(false);
        // Type 605 borrows the path of type 1, which shows the message as given. That call stores
        // 1 in type_, so the real type has to be put back after it.
        ErrorMessageOverlay::showWithType(type == kFootballerMessageType ? 1 : type, message);
        type_ = type;
        return;
    }
    showQuestionButtons(false);
    showCard(true);
    setVisible(btnRemove_, false);
    setVisible(btnKeep_, false);
    titleButtons();
    titleAcceptButton();
    footballer_ = std::move(footballer);
    fillFootballerCard();
    type_ = type;
    setMessage(message);
    show();
}

// ---- the footballer card

void ErrorCustomMessageOverlay::fillFootballerCard()
{
    // The image manager gets only a weak reference, so a picture still on its way does not keep a
    // closed overlay alive.
    auto self = base::sharedSelf(this);
    std::weak_ptr<VSMImageManagerDelgate> delegate(self);
    const Footballer& f = *footballer_;

    gfx::ImageRef shirt;
    // A footballer without a loadable shirt asks for nothing; the null picture then makes
    // showCardPicture use the default name. The face follows the same pattern with its own
    // condition.
    if (f.canLoadShirtImage())
        shirt = VSMImageManager::imageWithURL(f.getShirtImageURL(), delegate, std::string(kShirtUserInfo), true);
    showCardPicture(imgShirt_, shirt, f.getDefaultShirtImageName(), &ErrorCustomMessageOverlay::resizeShirt);

    gfx::ImageRef face;
    if (f.isCoorporative())
        face = VSMImageManager::imageWithURL(f.getFaceImageURL(), delegate, std::string(kFaceUserInfo), true);
    showCardPicture(imgFace_, face, f.getDefaultFaceImageName(), &ErrorCustomMessageOverlay::resizeFace);
}

void ErrorCustomMessageOverlay::showCardPicture(const std::shared_ptr<ui::ImageView>& view,
                                                const gfx::ImageRef& cached, const std::string& defaultName,
                                                void (ErrorCustomMessageOverlay::*resizeIt)(bool))
{
    if (!view)
        return;
    if (!cached) {
        view->setImageNamed(defaultName);
        return;
    }
    // The picture must be on the view before resizeIt runs, because resize takes its source from
    // view->image(). The unscaled picture stays visible until finishedResizing replaces it.
    view->setImage(cached);
    (this->*resizeIt)(false);
}

void ErrorCustomMessageOverlay::imageManager(VSMImageManager& manager, const gfx::ImageRef& image,
                                             const std::string& url, const std::any& userInfo)
{
    const std::string tag = userInfoTag(userInfo);
    // Only a real picture with one of the card's tags is handled here. The rest goes to the base
    // class, which needs it for the club shield that type 16 requests.
    if (!image || !footballer_ || (tag != kFaceUserInfo && tag != kShirtUserInfo)) {
        ErrorMessageOverlay::imageManager(manager, image, url, userInfo);
        return;
    }
    // A downloaded picture is this footballer's own: it is cached under its
    // URL, never under the shared default name (another footballer's
    // picture would then be handed out for it).
    if (tag == kFaceUserInfo) {
        imgFace_->setImage(image);
        resizeFace(false);
    } else if (tag == kShirtUserInfo) {
        imgShirt_->setImage(image);
        resizeShirt(false);
    }
}

void ErrorCustomMessageOverlay::resizeFace(bool useDefaultName)
{
    if (!footballer_)
        return;
    resize(imgFace_, useDefaultName ? "footballer.defaultFace" : footballer_->getFaceImageURL(), kFaceUserInfo);
}

void ErrorCustomMessageOverlay::resizeShirt(bool useDefaultName)
{
    // The loadable check applies to the footballer's own URL only; the default name needs no URL
    // and passes.
    if (!footballer_ || (!useDefaultName && !footballer_->canLoadShirtImage()))
        return;
    resize(imgShirt_, useDefaultName ? "footballer.defaultShirt" : footballer_->getShirtImageURL(), kShirtUserInfo);
}

void ErrorCustomMessageOverlay::resize(const std::shared_ptr<ui::ImageView>& view, const std::string& name,
                                       const char* userInfo)
{
    if (!view || !view->image())
        return;
    gfx::Size size = view->frame().size;
    // The frame is in points and the picture in pixels, so any scale above 1 doubles the request:
    // a 40 by 50 view asks for 80 by 100.
    if (device::Screen::main().scale() > 1) {
        size.width *= 2;
        size.height *= 2;
    }
    // A view that has no size yet sends no request and keeps the picture it has.
    if (size.width < 1 || size.height < 1)
        return;
    VSMBackgroundImagesResizer::sharedResizer()->resizeImage(view->image(), name, size, base::weakSelf(this),
                                                             std::string(userInfo));
}

void ErrorCustomMessageOverlay::finishedResizing(const gfx::ImageRef& image, const std::string& /*name*/,
                                                 const std::any& userInfo)
{
    if (!image)
        return;
    // Any tag but "face", even a missing one, counts as the shirt, so a third kind of picture
    // would need its own branch here.
    auto& view = userInfoTag(userInfo) == kFaceUserInfo ? imgFace_ : imgShirt_;
    if (view)
        view->setImage(image);
}
