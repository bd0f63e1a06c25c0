/*
 * Shows a footballer as he is now beside how he would be one level higher, and starts the
 * improvement when the user asks for it. fillViewContollerWithDictionary builds both sides from
 * one server record and needs the outlets bound first. The club's background and button pictures
 * come either from the cache or later through imageManager, and both ways end in applyImage. An
 * accepted improvement leaves the screen through the master header.
 */
#include "screens/squad/SimulateImprovementViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/HeaderView.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/Footballer.h"
#include "screens/framework/ScreenText.h"

#include <any>

using VSMSafeAccess::vsm_intForKey;
using VSMSafeAccess::vsm_stringForKey;

namespace {

constexpr int kImprovingState = 3;

std::string levelPictureName(int level) { return "card_lvl" + std::to_string(level) + ".png"; }

} // namespace

// An empty name falls back to the screen's own interface file.
SimulateImprovementViewController::SimulateImprovementViewController(const std::string& nibName)
    : KLViewController(nibName.empty() ? kNibName : nibName)
{
}

std::string SimulateImprovementViewController::getControllerName() const
{
    return text("seccion", "mejorar_jugador");
}

void SimulateImprovementViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("lblImprovementTime", lblImprovementTime_);
    nib.outlet("txtNow", txtNow_);
    nib.outlet("txtAfter", txtAfter_);
    nib.outlet("lblTime", lblTime_);
    nib.outlet("lblPct", lblPct_);
    nib.outlet("lblPctImp", lblPctImp_);
    nib.outlet("imgLvl", imgLvl_);
    nib.outlet("imgLvlImp", imgLvlImp_);
    nib.outletCollection("arrayCardsContainer", arrayCardsContainer_);
    nib.outlet("btnImprove", btnImprove_);
    nib.action("improveFootballer", [this] { improveFootballer(); });
}

void SimulateImprovementViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    navigationItem()->setPrompt(" ");
    setShowAd(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    lblImprovementTime_->setText(text("mejorar", "tiempo_mejora"));
    txtNow_->setText(text("mejorar", "ahora"));
    txtAfter_->setText(text("mejorar", "despues"));
    btnImprove_->setTitle(text("mejorar", "mejorar_jugador"));
    // The club's id is part of both picture names: club 7 asks for
    // "personalizada.background_improve_7.jpg" and "personalizada.button_improving_7.png".
    const std::string club = std::to_string(UserManager::sharedManager().idTeam());
    loadImage("personalizada.background_improve_" + club + ".jpg", kBackgroundUserInfo);
    loadImage("personalizada.button_improving_" + club + ".png", kButtonUserInfo);
}

void SimulateImprovementViewController::loadImage(const std::string& name, const char* userInfo)
{
    // Without an address nothing is loaded, and the picture already in place stays.
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return;
    // A cached picture is applied at once; otherwise it arrives through imageManager with the same
    // tag. The tag must travel as a std::string, because imageManager casts it back to exactly
    // that type and a plain const char* would not match.
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(userInfo), true))
        applyImage(userInfo, cached);
}

void SimulateImprovementViewController::applyImage(const std::string& userInfo, const gfx::ImageRef& image)
{
    // The tag decides where the picture goes; an unknown tag changes nothing.
    if (userInfo == kBackgroundUserInfo)
        imgBackground_->setImage(image);
    else if (userInfo == kButtonUserInfo)
        btnImprove_->setBackgroundImage(image);
}

void SimulateImprovementViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                                     const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // tag is ignored, as is an empty image.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && image)
        applyImage(*tag, image);
}

// ---- filling

void SimulateImprovementViewController::fillViewContollerWithDictionary(const Json& dictionary)
{
    // The duration, drawn once: the label does not count.
    lblTime_->startCountdownWithDelegate(base::weakSelf(this),
                                         vsm_intForKey(dictionary, "countdown_mejora"), 1);
    lblTime_->stopTimer();
    // Kept because improveFootballer sends this footballer's id; until it is set, the button does
    // nothing.
    footballer_ = Footballer::makeFootballerWithDictionary(dictionary, Footballer::kTypeOwnSquad);
    levelPicture_ = levelPictureName(footballer_->level());
    // The second picture is simply the next level's: level 4 shows "card_lvl4.png" and
    // "card_lvl5.png".
    improvedLevelPicture_ = levelPictureName(footballer_->level() + 1);
    imgLvl_->setImageNamed(levelPicture_);
    imgLvlImp_->setImageNamed(improvedLevelPicture_);
    lblPct_->setText("+" + std::to_string(footballer_->lvlPct()) + "%");
    lblPctImp_->setText("+" + std::to_string(footballer_->newLvlPct()) + "%");

    // Cards of an earlier fill are taken out of their containers first, otherwise a second fill
    // would stack new cards on the old ones.
    for (const auto& card : cards_)
        card->removeFromSuperview();
    cards_.clear();
    addCard(footballer_, 0);
    // The card after shows him improving; his reminders are registered
    // again so that the preview leaves no improvement reminder behind.
    auto after = Footballer::makeFootballerWithDictionary(dictionary, Footballer::kTypeOwnSquad);
    // This is a second object made from the same record, so changing its state does not touch
    // footballer_ or the card showing him now. State and countdown are both set before the
    // registration, which has to see them.
    after->setPlaying(kImprovingState);
    after->setCountDownImproving(0);
    after->registerLocalNotificationWithFootballer();
    addCard(after, 1);
}

void SimulateImprovementViewController::addCard(const std::shared_ptr<Footballer>& footballer, std::size_t container)
{
    auto card = FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
    // If the card's interface file gives nothing, that side stays empty and the rest of the screen
    // is still filled.
    if (!card)
        return;
    card->setIsMini(true);
    card->fillWithFootballer(footballer);
    card->startLoadingFace();
    // The screen owns its cards through cards_, so a card gets only a weak reference back; a
    // strong one would form a cycle and keep both alive.
    card->setUpperView(base::weakSelf(this));
    // The interface file may hold fewer containers than cards; a card without one is kept in
    // cards_ but not shown.
    if (container < arrayCardsContainer_.size())
        arrayCardsContainer_[container]->addSubview(card);
    cards_.push_back(card);
}

// ---- starting

void SimulateImprovementViewController::improveFootballer()
{
    if (!footballer_)
        return;
    VSMRequestArgs args{{"op", "mejora"}, {"jugador", footballer_->idUserFootballer()}};
    // The true asks for the default status handling, unlike the preview request that led here, so
    // comeBackWithDictioary deals only with the statuses that close the screen.
    improving_.requestToPHPNameWithArgs(
        "mejorar_jugador", std::move(args), true, base::sharedSelf(this),
        [](SimulateImprovementViewController& screen, const Json& answer) { screen.comeBackWithDictioary(answer); });
}

void SimulateImprovementViewController::comeBackWithDictioary(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    // Both 0 and 99 count as done; with any other status the screen stays open.
    if (status != 0 && status != 99)
        return;
    const auto message = vsm_stringForKey(answer, "mensaje");
    if (message && !message->empty())
        ErrorMessageOverlay::make()->showWithType(99, *message);
    // The message, if there is one, is put up before going back, so the user reads it over the
    // screen he returns to.
    if (auto header = HeaderView::getMasterHeaderView())
        header->goBack();
}

void SimulateImprovementViewController::cardTouchDown(const std::shared_ptr<FootballerCardView>& card)
{
    // A card that has not been filled has no footballer to enlarge, so the touch is ignored.
    if (!card || !card->footballer())
        return;
    if (auto big = FootballerCardBigView::make())
        big->showFootballerBigCardViewWithFootballer(card->footballer());
}

// The countdown here only draws a duration, so its end stops the label and reloads nothing.
void SimulateImprovementViewController::coundtownTimerFinished(VSMCountdownTimerLabel& label) { label.stopTimer(); }
