/*
 * Runs one training slot: it shows a footballer's countdown on a progress bar and turns button
 * taps into questions and then into calls on the table's delegate. Filling puts the footballer
 * into the small card first, and footballer() reads him back from there, so the card is the slot's
 * one record of whom it holds. configurePlayerTrainingView then prepares the bar, and
 * setPlayerTrainingTimer either starts the countdown or shows the finished state. Slots are
 * reused, so callbacks are checked against the current bar or footballer. Two flags remember which
 * question is open until the answer comes.
 */
#include "screens/squad/TrainingCell.h"

#include "Libraries/VSMCategories/UITableViewCell/VSMParentTableView.h"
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
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TrainingCellProtocol.h"
#include "screens/squad/records/Footballer.h"
#include "screens/framework/KLProgressBar.h"
#include "screens/framework/ScreenText.h"

#include <any>
#include <climits>
#include <cmath>

namespace {

// Serves twice: as the fitness from which a footballer is taken out without a question, and as the
// range whose pictures a finished bar shows.
constexpr int kFullRange = 95;

} // namespace

std::shared_ptr<TrainingCell> TrainingCell::make()
{
    // Null when the interface file yields a cell of another type.
    return std::dynamic_pointer_cast<TrainingCell>(ui::TableViewCell::cellWithNibName(kNibName, kIdentifier));
}

int TrainingCell::trainingFullTime(float speed)
{
    // A speed of 0 or below, or not a number, has no full time: the bar
    // stays empty rather than dividing by it.
    if (!(speed > 0) || !std::isfinite(speed))
        return 0;
    // Speed is in points a minute and the full bar is 100 points: a speed of 30 gives 0.5 a second
    // and so 200 seconds.
    const float perSecond = speed / 60.0f;
    const float seconds = 100.0f / perSecond;
    // The upper bound comes before the cast, because converting a float too large for an int is
    // undefined. A speed of 12000 would need half a second, so it gives 0.
    if (!(seconds >= 1.0f) || seconds >= float(INT_MAX))
        return 0;
    return int(seconds);
}

std::string TrainingCell::removalQuestionReference(int fitness)
{
    // Negative fitness and 95 or more need no question. Otherwise 29 falls in the first range, 30
    // and 59 in the second, 60 and 94 in the third.
    if (fitness < 0 || fitness >= kFullRange)
        return {};
    if (fitness < 30)
        return "quitar_entrenando_rango1";
    if (fitness < 60)
        return "quitar_entrenando_rango2";
    return "quitar_entrenando_rango3";
}

void TrainingCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgBackground", imgBackground_);
    nib.outletCollection("arrayEmptyCell", arrayEmptyCell_);
    nib.outletCollection("arrayFullCell", arrayFullCell_);
    nib.outlet("txtSelectFootballer", txtSelectFootballer_);
    nib.outlet("txtTraining", txtTraining_);
    nib.outlet("cardContainer", cardContainer_);
    nib.outlet("pTraining", pTraining_);
    nib.outlet("btnQuit", btnQuit_);
    nib.outlet("btnFinish", btnFinish_);
    // The bar's own views, connected by the slot's file.
    std::shared_ptr<ui::View> bar;
    std::shared_ptr<ui::Label> fitness, price;
    std::shared_ptr<ui::ImageView> back, sweep;
    nib.outlet("progressBarImg", bar);
    nib.outlet("lblCurrentEf", fitness);
    nib.outlet("lblCurrentShieldCost", price);
    nib.outlet("imgBackRange", back);
    nib.outlet("animationImage", sweep);
    pTraining_->setProgressBarImg(bar);
    pTraining_->setLblCurrentEf(fitness);
    pTraining_->setLblCurrentShieldCost(price);
    pTraining_->setImgBackRange(back);
    pTraining_->setAnimationImage(sweep);
    // The track is as wide as the full bar; the file stands the light sweep
    // where it ends its run, the same way short of the full bar's end on
    // every device.
    if (back)
        fullWidth_ = back->frame().width();
    // Measured here while both views still stand where the file put them, since the finish
    // animation later moves the sweep. A track ending at 210 with the sweep at 190 gives an offset
    // of 20.
    if (back && sweep)
        sweepOffset_ = back->frame().maxX() - sweep->frame().x();
    nib.action("selectFootballerTapped", [this] { selectFootballerTapped(); });
    nib.action("terminatePlayer", [this] { terminatePlayer(); });
    nib.action("removePlayer", [this] { removePlayer(); });
}

void TrainingCell::awakeFromNib()
{
    ui::TableViewCell::awakeFromNib();
    removePlayer_ = false;
    finishPlayer_ = false;
    const std::string club = std::to_string(UserManager::sharedManager().idTeam());
    loadImage("personalizada.box_training_" + club + ".png", kBackgroundUserInfo);
    loadImage("personalizada.button_finish_" + club + ".png", kButtonUserInfo);
    txtSelectFootballer_->setText(text("entrenamiento", "selecciona_jugador"));
    txtTraining_->setText(text("entrenamiento", "entrenando"));
    btnQuit_->setTitle(text("comun", "quitar"));
    btnFinish_->setTitle(text("comun", "terminar"));
    // Made once for the cell and refilled for each footballer, so reusing the slot adds no further
    // card to the container.
    footballerCardView_ = FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
    if (footballerCardView_)
        cardContainer_->addSubview(footballerCardView_);
}

void TrainingCell::loadImage(const std::string& name, const char* userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return;
    // The tag travels as a std::string because imageManager casts it back to exactly that type; a
    // plain character pointer would fail the cast and the picture would be dropped.
    auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this), std::string(userInfo),
                                                true);
    // An image returned at once is applied here; one delivered later arrives through imageManager
    // with the same tag.
    if (cached)
        applyImage(userInfo, cached);
}

void TrainingCell::applyImage(const std::string& userInfo, const gfx::ImageRef& image)
{
    if (userInfo == kBackgroundUserInfo)
        imgBackground_->setImage(image);
    else if (userInfo == kButtonUserInfo)
        btnFinish_->setBackgroundImage(image);
}

std::shared_ptr<Footballer> TrainingCell::footballer() const
{
    return footballerCardView_ ? footballerCardView_->footballer() : nullptr;
}

std::shared_ptr<TrainingCellProtocol> TrainingCell::screen() const
{
    // Looked up on each call, not stored, so it follows the table the cell is in now. Null when
    // there is no table or its delegate is not a TrainingCellProtocol; callers must check.
    auto table = VSMParentTableView::vsm_parentTableView(*this);
    return table ? std::dynamic_pointer_cast<TrainingCellProtocol>(table->tableDelegate()) : nullptr;
}

void TrainingCell::setBarWidth(double width)
{
    if (!pTraining_->progressBarImg())
        return;
    gfx::Rect bar = pTraining_->progressBarImg()->frame();
    bar.size.width = width;
    pTraining_->progressBarImg()->setFrame(bar);
}

// ---- filling

void TrainingCell::fillCellWithFootballer(const std::shared_ptr<Footballer>& footballer, bool animated)
{
    // Set before the bar is configured, because setPlayerTrainingTimer reads it to choose between
    // the animation and a plain full bar.
    animateProgressBar_ = animated;
    if (footballer) {
        if (footballerCardView_) {
            footballerCardView_->setUpperView(base::weakSelf(this));
            footballerCardView_->setIsMini(true);
            // The card must be filled before configurePlayerTrainingView runs: the countdown is
            // bound to footballer(), which reads this card.
            footballerCardView_->fillWithFootballer(footballer);
            footballerCardView_->startLoadingFace();
        }
        configurePlayerTrainingView(footballer);
    } else if (pTraining_) {
        // A slot left empty lets go of the footballer it showed: its bar must
        // not go on writing fitness into him.
        pTraining_->stopTimer();
        pTraining_->setFootballer(nullptr);
    }
    for (const auto& view : arrayEmptyCell_)
        view->setHidden(footballer != nullptr);
    for (const auto& view : arrayFullCell_)
        view->setHidden(footballer == nullptr);
}

void TrainingCell::configurePlayerTrainingView(const std::shared_ptr<Footballer>& footballer)
{
    const int secondsLeft = footballer->trainingTime();
    if (const auto& price = pTraining_->lblCurrentShieldCost())
        price->setText(std::to_string(KLProgressBar::trainingPrice(secondsLeft)));
    // Full time, width and type are set before setPlayerTrainingTimer at the end, which may start
    // the countdown and draw with them straight away.
    pTraining_->setTope(trainingFullTime(AppConfigManager::sharedManager().config_velocidad_entrenamiento()));
    pTraining_->setFullSize(fullWidth());
    pTraining_->setMyType(KLProgressBar::kTypeTraining);
    const int fitness = footballer->muscle();
    pTraining_->showRangeImages(KLProgressBar::rangeName(KLProgressBar::rangeOfFitness(fitness)));
    if (const auto& label = pTraining_->lblCurrentEf())
        label->setText(std::to_string(fitness));
    // Undoes the disabling left by an earlier finished training in this slot;
    // setPlayerTrainingTimer disables it again when no time is left.
    btnFinish_->setEnabled(true);
    setPlayerTrainingTimer(secondsLeft);
}

void TrainingCell::setPlayerTrainingTimer(int secondsLeft)
{
    // One second or more counts as still training; zero and negative values are treated as
    // finished.
    if (secondsLeft >= 1) {
        txtTraining_->setText(text("entrenamiento", "entrenando"));
        setBarWidth(0);
        // Bound before the countdown draws for the first time: a reused slot
        // must not write this fitness into the footballer it showed before.
        pTraining_->setFootballer(footballer());
        pTraining_->setProgressBarDelegate(base::weakSelf(this));
        pTraining_->startCountdownWithDelegate(base::weakSelf(this), secondsLeft, 1);
        return;
    }
    txtTraining_->setText(text("entrenamiento", "entrenamiento_full"));
    // A reused slot may still be counting for its earlier footballer, and that countdown would
    // draw over the finished state.
    pTraining_->stopTimer();
    pTraining_->showRangeImages(KLProgressBar::rangeName(kFullRange));
    pTraining_->setText("");
    btnFinish_->setEnabled(false);
    if (animateProgressBar_)
        playFinishAnimation();
    else
        setBarWidth(fullWidth());
}

void TrainingCell::playFinishAnimation()
{
    const auto& sweep = pTraining_->animationImage();
    const auto& bar = pTraining_->progressBarImg();
    // Without the sweep or the bar picture there is nothing to animate, so the slot goes directly
    // to the end state.
    if (!sweep || !bar) {
        setBarWidth(fullWidth());
        return;
    }
    std::vector<gfx::ImageRef> frames;
    // The pictures run up to 4 and back to 1, so that a repeat joins without a jump. One run lasts
    // 1.0 s against 1.5 s of bar growth; forzeAnimationFinished stops them.
    for (int frame : {1, 2, 3, 4, 3, 2, 1})
        frames.push_back(gfx::Image::named("animation" + std::to_string(frame) + ".png"));
    sweep->setHidden(false);
    sweep->setAnimationImages(std::move(frames));
    sweep->setAnimationDuration(kSweepDuration);
    sweep->setAnimationRepeatCount(0);
    sweep->startAnimating();

    const double offset = sweepOffset_;
    gfx::Rect from = sweep->frame();
    // The sweep starts the offset short of the bar's present end and finishes the same distance
    // short of the full end. With the bar at x 10, width 50, full width 200 and offset 20, it
    // moves from 40 to 190.
    from.origin.x = bar->frame().x() + bar->frame().width() - offset;
    sweep->setFrame(from);
    // The completion comes after the 1.5 s animation, when the slot may already be gone, so it
    // holds the cell weakly.
    auto weakSelf = base::weakSelf(this);
    ui::View::animate(
        kFinishAnimationDuration, 0, ui::AnimationOptions::CurveLinear,
        [this, offset] {
            const auto& moving = pTraining_->animationImage();
            const auto& growing = pTraining_->progressBarImg();
            gfx::Rect to = moving->frame();
            to.origin.x = growing->frame().x() + fullWidth() - offset;
            moving->setFrame(to);
            setBarWidth(fullWidth());
        },
        [weakSelf](bool) {
            if (auto cell = weakSelf.lock())
                cell->forzeAnimationFinished();
        });
}

void TrainingCell::forzeAnimationFinished()
{
    const auto& sweep = pTraining_->animationImage();
    if (!sweep)
        return;
    sweep->stopAnimating();
    sweep->setHidden(true);
    gfx::Rect place = sweep->frame();
    // Only a parking place for the hidden sweep: playFinishAnimation sets x again before each run,
    // and sweepOffset_ was measured earlier, so neither depends on this value.
    place.origin.x = 100;
    sweep->setFrame(place);
}

// ---- the countdown

void TrainingCell::showComplete()
{
    // Ends in the same state as setPlayerTrainingTimer with no time left, except that the bar is
    // set to full width directly and never animated.
    txtTraining_->setText(text("entrenamiento", "entrenamiento_full"));
    pTraining_->stopTimer();
    pTraining_->showRangeImages(KLProgressBar::rangeName(kFullRange));
    setBarWidth(fullWidth());
    pTraining_->setText("");
    btnFinish_->setEnabled(false);
}

void TrainingCell::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    // Compared by address, so only this slot's own bar can complete it.
    if (&label == pTraining_.get())
        showComplete();
}

void TrainingCell::viewNeedsToUpdate(const std::shared_ptr<Footballer>& footballer)
{
    // Compares the object itself, not its data: an update for a footballer this slot no longer
    // shows is ignored.
    if (!footballer || footballer != this->footballer())
        return;
    if (auto training = screen())
        training->refreshControllerWithCell(*this);
}

// ---- actions

void TrainingCell::selectFootballerTapped()
{
    // Checked before the timer is stopped, so that without a training screen the countdown is left
    // running.
    auto training = screen();
    if (!training)
        return;
    pTraining_->stopTimer();
    training->trainingCellSelectedFootboller(*this);
}

void TrainingCell::ask(int askType, const std::string& message)
{
    // The overlay gets the slot weakly as its delegate; the answer comes back through userSaidYes
    // or userSaidNo.
    ErrorCustomMessageOverlay::make()->showWithAskType(askType, message, std::nullopt, footballer(),
                                                       base::weakSelf(this));
}

void TrainingCell::terminatePlayer()
{
    auto player = footballer();
    if (!player)
        return;
    // The answer doesn't say which question it belongs to, so one flag is set and the other
    // cleared before asking.
    finishPlayer_ = true;
    removePlayer_ = false;
    // Taken from the label on the slot, so the question quotes the price the user sees; empty when
    // the bar has no price label.
    const std::string price =
        pTraining_ && pTraining_->lblCurrentShieldCost() ? pTraining_->lblCurrentShieldCost()->text() : std::string();
    ask(kFinishAskType, I18nManager::getTextWithSection("entrenamiento", "completar_entrenamiento",
                                                        std::vector<std::string>{"&PARAM1&", player->name().value_or(""),
                                                                                 "&PARAM2&", price}));
}

void TrainingCell::removePlayer()
{
    auto player = footballer();
    if (!player)
        return;
    removePlayer_ = true;
    finishPlayer_ = false;
    const std::string reference = removalQuestionReference(player->muscle());
    // A fitness of 97 has no question, so the footballer is handed to the screen for removal at
    // once; 45 asks with the second range's text.
    if (reference.empty()) {
        if (auto training = screen())
            training->removePlayer(*this);
        return;
    }
    ask(kRemoveAskType,
        I18nManager::getTextWithSection("entrenamiento", reference, player->name()).value_or(""));
}

void TrainingCell::userSaidYes()
{
    auto training = screen();
    if (finishPlayer_) {
        if (!training)
            return;
        // The countdown stops before the screen takes over, so it can't tick on or finish while
        // the screen handles the training. Without a screen the slot is left untouched.
        pTraining_->stopTimer();
        training->terminatePlayer(*this);
    } else if (removePlayer_) {
        if (training)
            training->removePlayer(*this);
    }
}

void TrainingCell::userSaidNo()
{
    // With both flags cleared, a yes that follows no new question does nothing.
    finishPlayer_ = false;
    removePlayer_ = false;
}

void TrainingCell::cardTouchDown(const std::shared_ptr<FootballerCardView>& card)
{
    if (!card || !card->footballer())
        return;
    // Opens the footballer of the card that was touched, taken from the argument and not from the
    // slot.
    if (auto big = FootballerCardBigView::make())
        big->showFootballerBigCardViewWithFootballer(card->footballer());
}

void TrainingCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // user info is ignored; applyImage likewise skips unknown tags.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && image)
        applyImage(*tag, image);
}
