/*
 * Shows the line-up as rows of cards on a pitch and lets the user edit it. requestFinishedLoading
 * does the drawing: it counts the starters of each line, rebuilds the containers and fills them
 * with cards, and it runs again after a substitution. modifyLineUp turns edit mode on and off, and
 * editingLineUp_ decides whether a touched card opens its big view or the substitute picker, whose
 * choice comes back to footballerPicked. An edit ends in leaveEditing, which saves, or in
 * abandonEditing, which puts the saved states back. type_ carries a pending question over to
 * userSaidYes.
 */
#include "screens/squad/AlignmentViewController.h"

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Random.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/View.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/ChangePlayerOverlay.h"
#include "screens/squad/FootballerCardAlign.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TacticsSelectionOverlay.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/squad/records/UserAlignment.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/ShopNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

using Clock = std::chrono::steady_clock;

// "<operation> [Line <n>] <what>: <seconds>", the timing lines of the
// console log.
void logTiming(const char* what, Clock::time_point start, const char* function = __builtin_FUNCTION(),
               int lineNumber = __builtin_LINE())
{
    // The defaults of function and lineNumber are evaluated where logTiming is called, so the line
    // names the caller without its passing anything. snprintf cuts a text longer than the buffer.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    char line[512];
    std::snprintf(line, sizeof line, "%s [Line %d] %s: %f", function, lineNumber, what, seconds);
    std::clog << line << "\n";
}

// A factor is multiplied by 65 on a phone or 166 on a tablet to give a line's y. An offset is how
// far left of its slot's centre a place begins, about half the place's width of 60 or 120.
struct LineLook {
    double phoneFactor, tabletFactor, phoneOffset, tabletOffset;
};

// By pitch line 1-4: the y base factor and the half-card offset.
constexpr LineLook kLines[] = {
    {0, 0.2, 28, 56},
    {0.8, 0.8, 28, 58},
    {1.8, 1.8, 31, 63},
    {3.0, 3.0, 35, 71},
};

// May be null, so callers test the result before using it.
std::shared_ptr<HeaderView> header() { return HeaderView::getMasterHeaderView(); }

void setTabBarButtonsEnabled(bool enabled)
{
    // Without a tab bar there is nothing to switch, and the call does nothing.
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    if (!tabBar)
        return;
    if (enabled)
        tabBar->enableFakeTabbarButtons();
    else
        tabBar->disableFakeTabbarButtons();
}

int pitchLineOf(const Footballer& footballer)
{
    // Any position outside 1 to 4 becomes 0, a line that is counted when drawing but gets no
    // containers.
    const int position = footballer.position();
    return position >= 1 && position <= 4 ? position : 0;
}

} // namespace

// The name passed in is ignored; the screen loads kNibName whatever the caller asks for.
AlignmentViewController::AlignmentViewController(const std::string& /*nibName*/)
    : AlignmentViewControllerCore(kNibName)
{
}

AlignmentViewController::~AlignmentViewController()
{
    // The header this screen listened to, if it is still there and nobody
    // else took it over (this screen can no longer be locked here). No
    // shared object is asked for: the screen may go at the program's end.
    if (auto bar = listenedHeader_.lock(); bar && !bar->headerDelegate())
        bar->setHeaderDelegate({});
    if (auto resizer = base::SharedRegistry::existing<VSMBackgroundImagesResizer>())
        resizer->stopWorking();
}

// ---- life cycle

void AlignmentViewController::bindOutlets(ui::NibBinder& nib)
{
    AlignmentViewControllerCore::bindOutlets(nib);
    nib.outlet("viewAlignmentContainer", viewAlignmentContainer_);
    nib.outlet("editingBackground", editingBackground_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("btnChangeAlignment", btnChangeAlignment_);
    nib.outlet("btnRecomendedAlignment", btnRecomendedAlignment_);
    nib.outlet("btnTactic", btnTactic_);
    nib.outlet("btnSwitch", btnSwitch_);
    nib.outlet("btnDrinks", btnDrinks_);
    nib.action("modifyLineUp", [this] { modifyLineUp(); });
    nib.action("chooseTactic", [this] { chooseTactic(); });
    nib.action("best442", [this] { best442(); });
    nib.action("changeSearch", [this] { changeSearch(); });
    nib.action("isotonicDrinkBtnTapped", [this] { isotonicDrinkBtnTapped(); });
}

void AlignmentViewController::viewDidLoad()
{
    AlignmentViewControllerCore::viewDidLoad();
    setShowAd(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    navigationItem()->setPrompt(" ");
    btnRecomendedAlignment_->setTitle(I18nManager::getTextWithSection("alineacion", "alineacion_recomendada"));
    btnTactic_->setTitle(I18nManager::getTextWithSection("alineacion", "tacticas"));
    setChangeButton("modificar_alineacion", "button_changelineup.png");
    // These flags are set before setEditingControls runs below, since it reads editingLineUp_ to
    // choose how the buttons look.
    editingLineUp_ = false;
    type_ = kNoQuestion;
    // Lets the first drawing slide its cards in. requestFinishedLoading clears the flag, so later
    // redraws put the cards straight in their places.
    animatePlayers_ = true;
    selectingPlayer_ = false;

    // The mode outlives the screen in the user defaults, under the key that changeSearch writes.
    // The drinks button is shown in advanced mode alone.
    const bool advanced = base::UserDefaults::standard().boolForKey(kAdvancedModeKey);
    btnSwitch_->setSelected(advanced);
    btnDrinks_->setHidden(!advanced);
    refreshDrinkButton();
    setEditingControls();

    const int idTeam = UserManager::sharedManager().idTeam();
    // The name carries the team's number: team 12 asks for
    // "personalizada.background_league2_12.jpg". Without an address the background of the
    // interface file stays.
    if (auto url = AppConfigManager::CDNBaseURLWithImageName(
            "personalizada.background_league2_" + std::to_string(idTeam) + ".jpg")) {
        // An image handed back at once is set here. One that comes later arrives in imageManager,
        // which recognises it by the tag passed along.
        auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                   std::string(kBackgroundUserInfo), true);
        if (image)
            imgBackground_->setImage(image);
    }

    auto self = base::weakSelf(this);
    auto& center = base::NotificationCenter::defaultCenter();
    // These three are kept in subscriptions_ and not dropped when the screen disappears, unlike
    // shopPurchased_. The handlers hold the screen weakly, so observing does not keep it alive.
    subscriptions_.push_back(center.observe(
        ShopNotifications::kShopItemBoughtNotification,
        base::bindWeak(self, [](AlignmentViewController& screen, const base::Notification&) { screen.refreshDrinkButton(); })));
    subscriptions_.push_back(center.observe(
        kEnterForegroundNotification,
        base::bindWeak(self, [](AlignmentViewController& screen, const base::Notification&) { screen.resumeAnimation(); })));
    // cardTouchDown ignores touches during an edit while selectingPlayer_ is set, so the flag has
    // to be let go when an overlay closes, whether or not a footballer was picked.
    subscriptions_.push_back(center.observe(
        ScreenOverlay::kHasClosedNotification,
        base::bindWeak(self, [](AlignmentViewController& screen, const base::Notification&) { screen.resetSelectingPlayer(); })));
}

void AlignmentViewController::viewWillAppear(bool animated)
{
    if (auto bar = header()) {
        bar->showBackButtonAnimated(true, base::weakSelf(this));
        // Remembered weakly for the destructor, which must clear the very header this screen
        // listened to and not ask for a shared one.
        listenedHeader_ = bar;
    }
    AlignmentViewControllerCore::viewWillAppear(animated);
    // Observed from here until viewWillDisappear, so a purchase made while this screen is out of
    // sight does not refresh it.
    shopPurchased_ = base::NotificationCenter::defaultCenter().observe(
        ShopNotifications::kShopViewWillHideHavingPurchasedSomething,
        base::bindWeak(this, [](AlignmentViewController& screen, const base::Notification&) {
            screen.refreshController();
        }));
}

void AlignmentViewController::viewWillDisappear(bool animated)
{
    AlignmentViewControllerCore::viewWillDisappear(animated);
    // Leaving while editing (a link or a push took the user away) ends the
    // edit without saving: what is shown next time is the saved line-up.
    if (editingLineUp_)
        abandonEditing();
    // Done without asking whether an edit was open, so the tab bar and the header, which other
    // screens share, are back to normal on every way out.
    setTabBarButtonsEnabled(true);
    showHeaderValuesAsProvisional(false);
    shopPurchased_.reset();
}

void AlignmentViewController::fillControllerWithDictionary(const Json& answer)
{
    // With no edit going on, or when the answer follows a change of tactic, the new data simply
    // replaces what is shown.
    if (!editingLineUp_ || tacticChanged()) {
        AlignmentViewControllerCore::fillControllerWithDictionary(answer);
        return;
    }
    // An answer that arrives in mid-edit must not lose the user's unsaved changes. They are noted
    // first, the saved states are put back so that the base class fills from those, and then the
    // changes are applied again. Noting them after the restore would record the saved states
    // instead.
    const States edited = currentStates();
    restoreSavedStates();
    AlignmentViewControllerCore::fillControllerWithDictionary(answer);
    // The base class has been filled without the edits, so when reapplyStates reports true the
    // pitch is drawn again to show them.
    if (reapplyStates(edited))
        requestFinishedLoading();
}

// ---- drawing

bool AlignmentViewController::isRaisedSlot(int line, int count, int index)
{
    // Raised slots get a larger y in containerFrame. Lines of five and four raise their two ends,
    // a line of three raises its ends too, except in attack, where the middle one is raised; other
    // counts stay level.
    switch (count) {
    case 5: return index == 0 || index == 4;
    case 4: return index == 0 || index == 3;
    case 3: return line == kAttackLine ? index == 1 : index == 0 || index == 2;
    default: return false;
    }
}

gfx::Rect AlignmentViewController::containerFrame(int line, int count, int index, double width, bool tablet)
{
    // A line outside the table is clamped to its nearest end, so the index stays within kLines.
    const LineLook& look = kLines[std::clamp(line, kKeeperLine, kAttackLine) - 1];
    const double base = (tablet ? look.tabletFactor : look.phoneFactor) * (tablet ? 166 : 65);
    const double raised = base + (tablet ? 30 : 10);
    // The width is shared equally among the slots; a count of 0 is taken as 1 to avoid dividing by
    // zero.
    const double slot = width / std::max(count, 1);
    // On a phone 320 wide, a defence of four has slots of 80. The first place starts at 40 - 28 =
    // 12 and the second at 92. The line's y is 0.8 * 65 = 52, and its two ends are raised to 62.
    // The truncation applies to the first place alone; the rest follow at exact slot steps.
    const double x = std::trunc(slot * 0.5 - (tablet ? look.tabletOffset : look.phoneOffset)) + slot * index;
    const double y = isRaisedSlot(line, count, index) ? raised : base;
    return tablet ? gfx::Rect{x, y, 120, 156} : gfx::Rect{x, y, 60, 78};
}

double AlignmentViewController::cardScale(int line, bool tablet)
{
    // The pitch's rows lie closer together than a card is tall: a line's
    // cards are drawn from the top of their places no taller than the step
    // from its raised slots down to the next line, so none covers a card
    // behind it, and the far lines come out smaller, as seen from the stand.
    const double height = containerFrame(kKeeperLine, 1, 0, 0, tablet).height();
    // No line follows the attack, so nothing limits the height of its cards.
    if (line >= kAttackLine)
        return 1.0;
    // The keeper's line has a single place, never raised.
    const double top = containerFrame(line, line == kKeeperLine ? 1 : 4, 0, 0, tablet).y();
    // On a phone the defence's raised slots lie at 62 and the midfield begins at 1.8 * 65 = 117.
    // The step of 55 over a height of 78 gives a scale of about 0.71. The keeper gets 52 / 78,
    // about 0.67, and the midfield 68 / 78, about 0.87. The width passed is 0, as it does not
    // affect y.
    const double step = containerFrame(line + 1, 1, 0, 0, tablet).y() - top;
    return std::clamp(step / height, 0.1, 1.0);
}

void AlignmentViewController::createContainerPlayersLine(int line, int numPlayers)
{
    const double width = viewAlignmentContainer_ ? viewAlignmentContainer_->frame().width() : view()->frame().width();
    // Places are appended in the order of the calls, and requestFinishedLoading hands them out in
    // that same order, so the lines must be created from the keeper forward.
    for (int index = 0; index < numPlayers; ++index) {
        auto container = ui::View::make(containerFrame(line, numPlayers, index, width, VSMUserInterfaceIdiom::vsm_isIPadDevice()));
        container->setBackgroundColor(gfx::Color::clear());
        viewAlignmentContainer_->addSubview(container);
        arrayContainerPlayers_.push_back(std::move(container));
    }
}

std::shared_ptr<FootballerCardView> AlignmentViewController::cardInContainer(const ui::View& container)
{
    // Looks at direct subviews only. A null result is also how requestFinishedLoading recognises a
    // place that is still free.
    for (const auto& subview : container.subviews())
        if (auto card = std::dynamic_pointer_cast<FootballerCardView>(subview))
            return card;
    return nullptr;
}

void AlignmentViewController::requestFinishedLoading()
{
    const auto start = Clock::now();
    for (const auto& container : arrayContainerPlayers_)
        if (auto card = cardInContainer(*container))
            card->removeFromSuperview();

    // Index 0 collects the footballers without a pitch line; 1 to 4 are keeper, defence, midfield
    // and attack.
    int lines[5] = {0, 0, 0, 0, 0};
    for (const auto& footballer : alignment_->allFootballers())
        ++lines[pitchLineOf(*footballer)];
    // The image is named after the formation without the keeper: 4 defenders, 4 midfielders and 2
    // attackers give "button_442.png".
    tacticImageName_ = "button_" + std::to_string(lines[2]) + std::to_string(lines[3]) + std::to_string(lines[4]) + ".png";
    btnTactic_->setBackgroundImage(gfx::Image::named(tacticImageName_));

    for (const auto& container : arrayContainerPlayers_)
        container->removeFromSuperview();
    // Emptied before the new places are created, or the search for a free one further down would
    // find the old containers, which are off the screen by now.
    arrayContainerPlayers_.clear();
    // The keeper line has its place even when the line-up has no keeper, and
    // one per keeper when it has several: every starter is drawn.
    createContainerPlayersLine(kKeeperLine, std::max(lines[1], 1));
    createContainerPlayersLine(kDefenceLine, lines[2]);
    createContainerPlayersLine(kMidfieldLine, lines[3]);
    createContainerPlayersLine(kAttackLine, lines[4]);

    int place = 0;
    for (const auto& footballer : alignment_->allFootballers()) {
        // Places are numbered afresh from 1 at each drawing, in the order of the list. The number
        // is given before the nib is looked up, so a footballer without a card still uses one up.
        footballer->setPositionInField(++place);
        const auto nibName = FootballerCardAlign::nibNameForPosition(footballer->position());
        if (!nibName) {
            std::clog << "[AlignmentViewController] footballer " << footballer->idUserFootballer()
                      << " has no place on the pitch (position " << footballer->position() << ")\n";
            continue;
        }
        auto card = FootballerCardView::makeWithNibName(*nibName);
        card->addNotificationAdvancedMode();
        card->fillWithFootballer(footballer);
        card->startLoadingFace();
        card->setUpperView(base::weakSelf(this));
        // The first free place is taken whatever its line, so cards land in their own line as long
        // as allFootballers runs from keeper to attack.
        const auto free = std::find_if(arrayContainerPlayers_.begin(), arrayContainerPlayers_.end(),
                                       [](const auto& container) { return !cardInContainer(*container); });
        if (free == arrayContainerPlayers_.end())
            break;
        const gfx::Size place = (*free)->frame().size;
        // The scale depends on the line and not on the formation, so cards of one line are all the
        // same size.
        const double scale = cardScale(pitchLineOf(*footballer), VSMUserInterfaceIdiom::vsm_isIPadDevice());
        // The frame is set while the card is still unscaled; the transform then shrinks it about
        // its centre.
        card->setFrame({0, 0, place.width, place.height});
        card->setTransform(gfx::AffineTransform::scale(scale, scale));
        // Centring at half the scaled height keeps the card's top at the top of its place. For a
        // phone's keeper 78 scaled by 0.67 is 52, so the centre lies at 26 and the card covers 0
        // to 52.
        card->setCenter({place.width / 2, place.height * scale / 2});
        (*free)->addSubview(card);
    }

    if (animatePlayers_) {
        animatePlayers_ = false;
        slideContainersIn();
    }
    // A new tactic opens the edit by itself. modifyLineUp is a toggle, so it is called only when
    // no edit is open; otherwise it would save and leave.
    if (tacticChanged()) {
        if (!editingLineUp_)
            modifyLineUp();
        setTacticChanged(false);
    } else if (editingLineUp_) {
        // The containers are new and the wobble went with the old ones, so during an edit it has
        // to be started again.
        startWobble();
    }
    // Called at the end of each drawing, so the loading overlay stays up until the cards are in
    // place.
    KLRequestHandler::sharedHandler()->hideLoadingOverlay();
    logTiming("Containers colocation time", start);
}

void AlignmentViewController::slideContainersIn()
{
    const double startX = VSMUserInterfaceIdiom::vsm_isIPadDevice() ? -200 : -50;
    for (const auto& container : arrayContainerPlayers_) {
        // The final place is noted before the container is moved off to the left, since the
        // animation has to bring it back there.
        const gfx::Point place = container->center();
        container->setCenter({startX, 0});
        // The animation holds the container weakly: a redraw may drop it before the block runs,
        // and it is not kept alive for that.
        std::weak_ptr<ui::View> weak = container;
        ui::View::animate(kSlideSeconds, kSlideDelay, ui::AnimationOptions::CurveEaseIn, [weak, place] {
            if (auto view = weak.lock())
                view->setCenter(place);
        });
    }
}

// ---- edit mode

void AlignmentViewController::setChangeButton(const char* reference, const char* imageName)
{
    // Title and image change together, so the one button reads as "modify" outside an edit and as
    // "save" within it.
    btnChangeAlignment_->setTitle(I18nManager::getTextWithSection("alineacion", reference));
    btnChangeAlignment_->setImage(gfx::Image::named(imageName));
}

void AlignmentViewController::setEditingControls()
{
    // Off while editing, and seen to be: at full strength they look as
    // if a tap would act.
    for (const auto& button : {btnRecomendedAlignment_, btnTactic_}) {
        button->setEnabled(!editingLineUp_);
        button->setAlpha(editingLineUp_ ? kDisabledAlpha : 1.0);
    }
    editingBackground_->setHidden(!editingLineUp_);
}

void AlignmentViewController::showHeaderValuesAsProvisional(bool provisional)
{
    if (auto bar = header())
        bar->setIsDisplayingProvisionalValues(provisional);
}

void AlignmentViewController::modifyLineUp()
{
    // Both branches change editingLineUp_, and setEditingControls reads it, so the controls are
    // refreshed after them.
    if (editingLineUp_)
        leaveEditing();
    else
        enterEditing();
    setEditingControls();
}

void AlignmentViewController::enterEditing()
{
    // The tab bar is off for the length of the edit. leaveEditing, abandonEditing and
    // viewWillDisappear turn it on again; any new way out of the edit must do so too.
    setTabBarButtonsEnabled(false);
    setChangeButton("guarda_alineacion", "button_savelineup.png");
    editingLineUp_ = true;
    startWobble();
    // Until the edit is saved, the header marks its values as provisional.
    showHeaderValuesAsProvisional(true);
}

void AlignmentViewController::leaveEditing()
{
    setTabBarButtonsEnabled(true);
    setChangeButton("modificar_alineacion", "button_changelineup.png");
    // This call is what sets a finished edit apart from an abandoned one; the other steps mostly
    // mirror abandonEditing.
    saveCurrentAlignment();
    stopWobble();
    editingLineUp_ = false;
    showHeaderValuesAsProvisional(false);
}

void AlignmentViewController::abandonEditing()
{
    // userSaidYes also comes here with no edit open, and then there are no states to put back; the
    // remaining steps do no harm when repeated.
    if (editingLineUp_)
        restoreSavedStates();
    setTabBarButtonsEnabled(true);
    showHeaderValuesAsProvisional(false);
    setChangeButton("modificar_alineacion", "button_changelineup.png");
    // Forgets the pending question, which is why userSaidYes copies type_ before calling this.
    type_ = kNoQuestion;
    editingLineUp_ = false;
    stopWobble();
    setEditingControls();
}

void AlignmentViewController::startWobble()
{
    for (const auto& container : arrayContainerPlayers_) {
        // The container starts tilted to one side and the animation takes it to the other;
        // repeating with autoreverse makes it swing between the two.
        container->setTransform(gfx::AffineTransform::rotation(-kWobbleAngle));
        std::weak_ptr<ui::View> weak = container;
        // The random delay keeps the cards from swinging in step. AllowUserInteraction is needed
        // because the cards must take touches while they move: that is how a substitution begins.
        ui::View::animate(kWobbleSeconds, base::randomDouble() * kWobbleMaxDelay,
                          ui::AnimationOptions::AllowUserInteraction | ui::AnimationOptions::Repeat |
                              ui::AnimationOptions::Autoreverse,
                          [weak] {
                              if (auto view = weak.lock())
                                  view->setTransform(gfx::AffineTransform::rotation(kWobbleAngle));
                          });
    }
}

void AlignmentViewController::stopWobble()
{
    for (const auto& container : arrayContainerPlayers_) {
        std::weak_ptr<ui::View> weak = container;
        // Starting from the current state, the card turns back from whatever angle the swing had
        // reached, without a jump.
        ui::View::animate(kWobbleSeconds, 0,
                          ui::AnimationOptions::BeginFromCurrentState | ui::AnimationOptions::CurveLinear, [weak] {
                              if (auto view = weak.lock())
                                  view->setTransform(gfx::AffineTransform::identity());
                          });
    }
}

void AlignmentViewController::resumeAnimation()
{
    // Called when the app returns to the foreground. Repeating animations do not last through the
    // background, so an edit still open needs its wobble started again.
    if (editingLineUp_)
        startWobble();
}

// ---- the buttons

void AlignmentViewController::chooseTactic()
{
    // The button is disabled during an edit as well; this test holds for any other way of calling
    // the method.
    if (editingLineUp_)
        return;
    auto overlay = TacticsSelectionOverlay::make();
    overlay->setDelegate(base::weakSelf(this));
    overlay->initWithTactics(arrayTactics(), currentFormation());
    overlay->show();
}

void AlignmentViewController::best442()
{
    if (editingLineUp_)
        return;
    getDataRecomendedAlignment();
}

void AlignmentViewController::changeSearch()
{
    // The button still shows the old mode here, so the new one is its opposite.
    const bool advanced = !btnSwitch_->isSelected();
    btnSwitch_->setSelected(advanced);
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(advanced, kAdvancedModeKey);
    defaults.synchronize();
    // Posted after the setting is stored, so an observer that reads the defaults finds the new
    // mode.
    base::NotificationCenter::defaultCenter().post(kAdvancedModeChangedNotification);
    btnDrinks_->setHidden(!advanced);
}

void AlignmentViewController::isotonicDrinkBtnTapped() { Navigator::shared().showShopView(); }

void AlignmentViewController::refreshDrinkButton()
{
    // Runs at loading and again after a shop purchase, since the title is a copy of the number and
    // does not follow it.
    btnDrinks_->setTitle(std::to_string(UserManager::sharedManager().bottles()));
}

// ---- substitutions

void AlignmentViewController::cardTouchDown(const std::shared_ptr<FootballerCardView>& card)
{
    auto touched = card ? card->footballer() : nullptr;
    // A missing card, or one without a footballer, is ignored.
    if (!touched)
        return;
    if (!editingLineUp_) {
        showBigCard(touched);
        return;
    }
    // A second touch while a picker is being opened or is up would open another one.
    if (selectingPlayer_)
        return;
    selectingPlayer_ = true;
    footballersList_ = std::make_shared<FootballersList>();
    // A copy, so that adding the reserves and sorting leave the line-up's own list and order
    // alone.
    FootballersList::Records candidates = alignment_->allFootballers();
    const auto& others = unusedFootballers_->allFootballers();
    candidates.insert(candidates.end(), others.begin(), others.end());
    // The stable sort keeps footballers of equal weight in the order they were put in, starters
    // before reserves.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return FootballersList::compareFootballersByWeight(*a, *b);
    });
    footballersList_->fillWithFootballersArray(candidates);
    // Drops a question left from an earlier pick, which a later yes would otherwise be taken to
    // answer.
    type_ = kNoQuestion;
    openSubstitutePicker(touched);
}

void AlignmentViewController::openSubstitutePicker(const std::shared_ptr<Footballer>& changed)
{
    // The picker's answer holds the screen weakly but the changed footballer strongly, so the
    // record is still valid when the line-up has been read again meanwhile; footballerPicked then
    // finds out whether it still counts.
    auto picker = ChangePlayerOverlay::makeViewWithNibName(
        ChangePlayerOverlay::kNibName, footballersList_, changed,
        [self = base::weakSelf(this), changed](const std::shared_ptr<Footballer>& picked) {
            if (auto screen = self.lock())
                screen->footballerPicked(changed, picked);
        });
    picker->show();
}

void AlignmentViewController::showBigCard(const std::shared_ptr<Footballer>& footballer)
{
    // One big card at a time: a second touch, delivered once the first card
    // is up, would stack another over it.
    if (auto opened = openedBigCard_.lock(); opened && opened->superview())
        return;
    auto card = FootballerCardBigView::make(FootballerCardBigView::kNibName);
    // Held weakly, and tested together with its superview, so a card that has been taken off the
    // screen does not block the next one even if something still holds it.
    openedBigCard_ = card;
    card->showFootballerBigCardViewWithFootballer(footballer);
}

void AlignmentViewController::footballerPicked(const std::shared_ptr<Footballer>& changed,
                                               const std::shared_ptr<Footballer>& picked)
{
    const auto start = Clock::now();
    // The line-up may have been read again while the picker was open; a
    // choice for a card no longer on the pitch, or of another position,
    // changes nothing.
    const bool onPitch = changed && alignment_->getFootballerWithId(changed->idUserFootballer()) == changed;
    // onPitch compares the records themselves and not just their ids, so a record replaced by a
    // reload no longer matches. Asking for equal positions keeps the number of cards in each line,
    // and so the formation, unchanged by a substitution.
    if (!onPitch || !picked || picked == changed || picked->position() != changed->position()) {
        std::clog << "[AlignmentViewController] the picked footballer no longer fits the line-up shown\n";
        // Cleared on this way out too, or no card could be changed any more in this edit.
        selectingPlayer_ = false;
        return;
    }
    auto& handler = *KLRequestHandler::sharedHandler();
    handler.drawLoadingOverlay();

    // Exchanges the two place numbers. It must run before the footballers are added again, because
    // addFootballer is given the new numbers.
    auto exchangePlaces = [&] {
        const int place = picked->positionInField();
        picked->setPositionInField(changed->positionInField());
        changed->setPositionInField(place);
    };
    // Two starters change places: with numbers 2 and 5, the one holding 2 is added again at 5 and
    // the other at 2. Both are taken out before either goes back in, and the reserves are not
    // touched.
    if (alignment_->getFootballerWithId(picked->idUserFootballer()) == picked) {
        exchangePlaces();
        alignment_->removeFootballer(picked);
        alignment_->removeFootballer(changed);
        alignment_->addFootballer(picked, picked->positionInField());
        alignment_->addFootballer(changed, changed->positionInField());
    } else if (picked->isTraining()) {
        // A footballer who is training or improving is not brought in. The line-up stays as it is
        // and the user is asked instead; a yes is handled in userSaidYes.
        askAboutPicked(kTrainingQuestion, "msg_ko_alinear_entrenando", picked);
    } else if (picked->isImproveing()) {
        askAboutPicked(kImprovingQuestion, "msg_ko_alinear_mejorando", picked);
    } else {
        // A reserve comes in. He takes the starter's place number and the starter his, the playing
        // marks are set to match, and each moves to the other's list, so that both lists keep
        // their size.
        exchangePlaces();
        changed->setPlaying(0);
        alignment_->removeFootballer(changed);
        picked->setPlaying(1);
        unusedFootballers_->removeFootballer(picked);
        alignment_->addFootballer(picked, picked->positionInField());
        unusedFootballers_->addFootballer(changed);
    }
    // Follows all the branches. The values are worked out from the lists as they now stand, and
    // the redraw then shows them and numbers the places afresh.
    updateUserValuesWithFactors();
    requestFinishedLoading();
    selectingPlayer_ = false;
    handler.hideLoadingOverlay();
    logTiming("Whole Process Time", start);
}

void AlignmentViewController::askAboutPicked(int type, const char* reference, const std::shared_ptr<Footballer>& picked)
{
    // Kept until the answer comes, as userSaidYes gets no argument telling it which question was
    // asked.
    type_ = type;
    const std::string message =
        I18nManager::getTextWithSection("error", reference, picked->name()).value_or(std::string());
    // The text falls back to an empty string when there is none for the reference, so the question
    // is shown in any case.
    ErrorCustomMessageOverlay::make()->showWithAskType(type, message, std::nullopt, picked,
                                                       base::weakSelf(this));
}

// ---- leaving

void AlignmentViewController::btnBackTapped()
{
    // With no question pending, userSaidYes takes its last branch and goes back. It is called
    // directly when nothing is being edited; during an edit the user is asked first.
    type_ = kNoQuestion;
    if (!editingLineUp_) {
        userSaidYes();
        return;
    }
    ErrorMessageOverlay::make()->showWithAskType(kLeaveQuestion,
                                                 I18nManager::getTextWithSection("alertas", "salir_sin_guardar"),
                                                 base::weakSelf(this));
}

void AlignmentViewController::userSaidYes()
{
    // The answer may take this screen off its stack.
    auto keep = shared_from_this();
    UserManager& user = UserManager::sharedManager();
    // Attack and defence are taken from alignmentCopy_ and not from alignment_, which may hold
    // unsaved substitutions.
    user.setAttack(alignmentCopy_->getTotalAttack());
    user.setDefense(alignmentCopy_->getTotalDefense());
    // Has to be read before abandonEditing, which resets type_; read later, every yes would lead
    // back and none to the club.
    const int question = type_;
    abandonEditing();
    // A yes about a footballer who is training or improving opens the matching club page and tells
    // the open overlays to close. Any other yes goes back through the header, if there is one.
    if (question == kTrainingQuestion || question == kImprovingQuestion) {
        ClubController::createControllerAutomaticallyWithNibName(
            ClubController::kNibName,
            question == kTrainingQuestion ? ClubController::kTraining : ClubController::kImprovePlayer);
        base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    } else if (auto bar = header()) {
        bar->goBack();
    }
}

void AlignmentViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                           const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for a tag of another type instead of throwing, so
    // images asked for with other data are passed over.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && *tag == kBackgroundUserInfo)
        imgBackground_->setImage(image);
}
