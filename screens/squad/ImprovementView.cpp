/*
 * Takes one slot from the invitation through the countdown to its end. fillViewWithFootballer
 * switches between the two groups of views and, for a footballer, starts the clock by way of
 * configurePlayerImprovementView and setPlayerTrainingTimer. A tap on the invitation, a confirmed
 * finish and the end of the countdown all go to the weak delegate, which has to be set before a
 * footballer is filled in. The slot reads its footballer back from the inner card, so there is no
 * second copy to keep in step.
 */
#include "screens/squad/ImprovementView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/Footballer.h"
#include "screens/framework/KLProgressBar.h"

#include <any>
#include <cstdio>

std::shared_ptr<ImprovementView> ImprovementView::make()
{
    return Kolvane::makeViewWithNibName<ImprovementView>(kNibName);
}

void ImprovementView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outletCollection("arrayEmptyCell", arrayEmptyCell_);
    nib.outletCollection("arrayFullCell", arrayFullCell_);
    nib.outlet("txtSelectFootballer", txtSelectFootballer_);
    nib.outlet("cardContainer", cardContainer_);
    nib.outlet("pTraining", pTraining_);
    nib.outlet("btnFinish", btnFinish_);
    nib.outlet("imgLoader", imgLoader_);
    std::shared_ptr<ui::View> bar;
    std::shared_ptr<ui::Label> price;
    nib.outlet("progressBarImg", bar);
    nib.outlet("lblCurrentShieldCost", price);
    // These two outlets sit in the slot's interface file but are handed to the progress bar, so
    // pTraining_ has to be bound before this point. The price label is later reached through the
    // bar, here and in the controller.
    pTraining_->setProgressBarImg(bar);
    pTraining_->setLblCurrentShieldCost(price);
    nib.action("selectFootballerTapped", [this] { selectFootballerTapped(); });
    nib.action("terminatePlayer", [this] { terminatePlayer(); });
}

void ImprovementView::awakeFromNib()
{
    ui::View::awakeFromNib();
    imgLoader_->setHidden(true);
    // The picture depends on the user's team: for team 12 the name is
    // "personalizada.button_finishnow_12.png".
    const auto url = AppConfigManager::CDNBaseURLWithImageName(
        Json("personalizada.button_finishnow_" + std::to_string(UserManager::sharedManager().idTeam()) + ".png"));
    if (url) {
        // A picture returned by the call is set at once; one that comes later arrives in
        // imageManager, where the tag passed here identifies it.
        if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                        std::string(kButtonUserInfo), true))
            btnFinish_->setBackgroundImage(cached);
    }
    txtSelectFootballer_->setText(I18nManager::getTextWithSection("mejorar", "selecciona_jugador"));
    btnFinish_->setTitle(I18nManager::getTextWithSection("comun", "terminar"));
    footballerCardView_ = FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
    if (footballerCardView_)
        cardContainer_->addSubview(footballerCardView_);
    // A slot starts empty: the card's own controls would lie over the
    // invitation to pick.
    showUsed(false);
}

std::shared_ptr<Footballer> ImprovementView::footballer() const
{
    return footballerCardView_ ? footballerCardView_->footballer() : nullptr;
}

void ImprovementView::fillViewWithFootballer(const std::shared_ptr<Footballer>& footballer)
{
    if (footballer) {
        if (footballerCardView_) {
            // The card gets a weak reference because the slot already owns the card; a strong one
            // would keep both alive for good.
            footballerCardView_->setUpperView(base::weakSelf(this));
            footballerCardView_->setIsMini(true);
            footballerCardView_->fillWithFootballer(footballer);
            footballerCardView_->startLoadingFace();
        }
        configurePlayerImprovementView(footballer);
    }
    // Null only switches the slot to its invitation: the inner card is not cleared, and
    // footballer() reads from that card. The controller makes new slots for a rebuild instead of
    // emptying old ones.
    showUsed(footballer != nullptr);
}

void ImprovementView::showUsed(bool used)
{
    for (const auto& view : arrayEmptyCell_)
        view->setHidden(used);
    for (const auto& view : arrayFullCell_)
        view->setHidden(!used);
}

void ImprovementView::configurePlayerImprovementView(const std::shared_ptr<Footballer>& footballer)
{
    const int secondsLeft = footballer->improveingTime();
    std::vector<gfx::ImageRef> frames;
    for (int frame = 1; frame <= kLoaderFrames; ++frame) {
        char name[32];
        // The precision pads to two digits: frame 1 is "small_loader_01.png" and frame 24 is
        // "small_loader_24.png". Both fit the buffer with room to spare.
        std::snprintf(name, sizeof name, "small_loader_%.02d.png", frame);
        frames.push_back(gfx::Image::named(name));
    }
    imgLoader_->setHidden(false);
    imgLoader_->setAnimationImages(std::move(frames));
    imgLoader_->setAnimationDuration(kLoaderDuration);
    imgLoader_->setAnimationRepeatCount(0);
    imgLoader_->startAnimating();
    // The opening price, worked out from the seconds left. The label's text is what the finish
    // question quotes and what the controller compares with the user's shields.
    if (const auto& price = pTraining_->lblCurrentShieldCost())
        price->setText(std::to_string(KLProgressBar::improvementPrice(secondsLeft)));
    pTraining_->setTope(100);
    pTraining_->setFullSize(100);
    pTraining_->setMyType(KLProgressBar::kTypeImprovement);
    // Enabled before the timer is set, since setPlayerTrainingTimer disables the button again when
    // no time is left. In the other order a finished slot would keep an active button.
    btnFinish_->setEnabled(true);
    setPlayerTrainingTimer(secondsLeft);
}

void ImprovementView::setPlayerTrainingTimer(int secondsLeft)
{
    // A positive time starts the countdown and returns; its end comes back through
    // coundtownTimerFinished, which calls this method with 0. A footballer whose time is already 0
    // or less when he is filled in skips the countdown and is reported to the screen within the
    // same call.
    if (secondsLeft > 0) {
        pTraining_->startCountdownWithDelegate(base::weakSelf(this), secondsLeft, 1);
        return;
    }
    pTraining_->stopTimer();
    pTraining_->setText("");
    btnFinish_->setEnabled(false);
    // The screen may rebuild its slots, this one among them, from here.
    auto keep = base::sharedSelf(this);
    if (auto screen = delegate_.lock())
        screen->refreshControllerTimerEndWithFootballer(footballer());
}

void ImprovementView::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    // Compared by address, so a label other than this slot's own bar is ignored.
    if (&label == pTraining_.get())
        setPlayerTrainingTimer(0);
}

void ImprovementView::selectFootballerTapped()
{
    auto screen = delegate_.lock();
    // A slot taken out of its container, or one whose screen is gone, ignores the tap.
    if (!superview() || !screen)
        return;
    pTraining_->stopTimer();
    screen->improvementViewSelectedFootboller(*this);
}

void ImprovementView::terminatePlayer()
{
    auto player = footballer();
    if (!player)
        return;
    // Quotes the price as the label shows it at this moment; without a label the question carries
    // an empty price.
    const std::string price =
        pTraining_ && pTraining_->lblCurrentShieldCost() ? pTraining_->lblCurrentShieldCost()->text() : std::string();
    const std::string message = I18nManager::getTextWithSection(
        "mejorar", "completar_mejora",
        std::vector<std::string>{"&PARAM1&", player->name().value_or(""), "&PARAM2&", price});
    // The countdown runs on while the question is open, and a yes comes back through userSaidYes.
    ErrorCustomMessageOverlay::make()->showWithAskType(kFinishAskType, message, std::nullopt, player,
                                                       base::weakSelf(this));
}

void ImprovementView::userSaidYes()
{
    // A rebuild may have removed this slot while the question was open, so the answer counts only
    // if the slot still has a superview and a living screen.
    auto screen = delegate_.lock();
    if (!superview() || !screen)
        return;
    pTraining_->stopTimer();
    screen->terminatePlayer(*this);
}

void ImprovementView::cardTouchDown(const std::shared_ptr<FootballerCardView>& card)
{
    if (!card || !card->footballer())
        return;
    if (auto big = FootballerCardBigView::make())
        big->showFootballerBigCardViewWithFootballer(card->footballer());
}

void ImprovementView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                   const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast yields null for another type instead of throwing, so foreign
    // tags are passed over. A null image leaves the button's present background alone.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && image && *tag == kButtonUserInfo)
        btnFinish_->setBackgroundImage(image);
}
