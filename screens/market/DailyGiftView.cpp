/*
 * Runs the daily gift overlay: a row of day buttons, a detail area for the chosen day, and the
 * request that collects today's gift. fillViewWithBonus stores the row in arrayDaily_ and today's
 * zero-based index in dayInRow_, paints the buttons and opens today; tapping a button opens its
 * day through the same fillViewWithDaysInARow. Collecting goes from receiveBonus to bonusReceived,
 * which may refill the view with the server's new row before it stamps the gift. Button pictures
 * start from bundled files and may be replaced by network ones, matched by button index and
 * expected URL.
 */
#include "screens/market/DailyGiftView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/ViewFit.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/squad/records/ShopItem.h"

#include <algorithm>
#include <any>
#include <initializer_list>
#include <iostream>
#include <string_view>

using namespace VSMSafeAccess;

namespace {

// The overlay on screen, if any: the class-wide flag, which cannot outlive
// the overlay it names.
std::weak_ptr<DailyGiftView>& showingDaily()
{
    // Held weakly, so the flag does not keep a closed overlay alive, and lock() gives null once
    // the overlay is gone.
    static std::weak_ptr<DailyGiftView> showing;
    return showing;
}

// The word is a part of the button picture names, so it must match the file names. Null marks an
// unknown type, and callers test for it.
const char* giftWord(std::int32_t type)
{
    switch (type) {
    case DailyGiftView::kGiftShields:
        return "shield";
    case DailyGiftView::kGiftCash:
        return "cash";
    case DailyGiftView::kGiftBoost:
        return "boost";
    case DailyGiftView::kGiftEquipment:
        return "equipment";
    default:
        return nullptr;
    }
}

// A picture name from its format: each "%@" or "%d" takes the next value.
std::string fillName(std::string_view format, std::initializer_list<std::string> values)
{
    std::string name;
    auto value = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A placeholder is replaced only while values remain; after that it is copied as it
        // stands. "personalizada.btn_gold_%@_%d.png" with "shield" and "7" becomes
        // "personalizada.btn_gold_shield_7.png".
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == '@' || format[i + 1] == 'd') &&
            value != values.end()) {
            name += *value++;
            ++i;
            continue;
        }
        name += format[i];
    }
    return name;
}

// Both 0 and 99 count as success; any other status makes bonusReceived stop before it refills or
// stamps.
bool isSuccess(const Json& answer)
{
    const int status = VSMSafeAccess::vsm_intForKey(answer, "status");
    return status == 0 || status == 99;
}

} // namespace

// The view is filled but not shown: the caller still has to call show(), which also registers it
// for isSomeDailyShowing.
std::shared_ptr<DailyGiftView> DailyGiftView::makeDailyViewWithDictionary(const Json& daily, const std::string& nibName)
{
    auto view = Kolvane::makeWideViewWithNibName<DailyGiftView>(nibName);
    view->fillViewWithBonus(vsm_arrayValueForKey(daily, "bonus"), vsm_intForKey(daily, "day_inRow"));
    return view;
}

bool DailyGiftView::isSomeDailyShowing()
{
    auto showing = showingDaily().lock();
    return showing && showing->isShowing();
}

void DailyGiftView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgDailyAnimation", imgDailyAnimation_);
    nib.outlet("imgCollected", imgCollected_);
    nib.outlet("imgBackDays", imgBackDays_);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtSubTitle", txtSubTitle_);
    nib.outlet("txtDesc", txtDesc_);
    nib.outlet("btnClickHere", btnClickHere_);
    nib.outlet("txtClickHere", txtClickHere_);
    // The order of this collection is the order of the days: button i stands for entry i of
    // arrayDaily_, and the index is also what comes back with a downloaded picture.
    nib.outletCollection("arrayBtnDays", arrayBtnDays_);
    nib.outlet("btnContinuar", btnContinuar_);
    nib.outlet("containerView", containerView_);
    nib.action("receiveBonus", [this] { receiveBonus(); });
    nib.action("continueTapped", [this] { continueTapped(); });
    nib.action("changeDay", [this](ui::Control& sender) {
        if (auto* button = dynamic_cast<ui::Button*>(&sender))
            changeDay(*button);
    });
}

void DailyGiftView::show()
{
    ScreenOverlay::show();
    showingDaily() = base::sharedSelf(this);
}

void DailyGiftView::hide()
{
    // Clears the flag only if it names this overlay, so hiding an older one does not unregister
    // another shown after it.
    if (showingDaily().lock().get() == this)
        showingDaily().reset();
    ScreenOverlay::hide();
}

// Gives -1 for an empty row. The size is cast to a signed type before the subtraction, which would
// otherwise wrap round.
std::int32_t DailyGiftView::lastIndex() const { return std::int32_t(arrayDaily_.size()) - 1; }

// Guards each use of a day as an index. With an empty row the upper bound is -1, so no day passes.
bool DailyGiftView::isInRow(std::int32_t day) const { return day >= 0 && day <= lastIndex(); }

// ---- filling

void DailyGiftView::fillViewWithBonus(const Json& bonus, std::int32_t dayInRow)
{
    dayInRow_ = dayInRow;
    // Anything but an array becomes an empty row: every button is then locked and the branch for
    // an unknown today runs.
    arrayDaily_ = bonus.is_array() ? bonus : Json::array();
    shownDay_ = -1;

    txtTitle_->setText(I18nManager::getTextWithSection("daily", "titulo"));
    txtSubTitle_->setText(I18nManager::getTextWithSection("daily", "subtitulo"));
    txtClickHere_->setText(I18nManager::getTextWithSection("daily", "recoge_ahora"));
    btnContinuar_->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "continuar")));
    ui::outlets::hideView(btnContinuar_, true);
    ui::outlets::hideView(containerView_, true);
    // The strip has a picture per day of a full row.
    const std::int32_t stripDay = std::clamp<std::int64_t>(std::int64_t(dayInRow) + 1, 1, std::max(1, lastIndex() + 1));
    // In a row of 7, index 2 gives "daily_day3.png", while -1 is held at 1 and 9 at 7. The sum is
    // made in 64 bits so that the largest index cannot overflow, and the inner max keeps the
    // clamp's bounds in order when the row is empty.
    imgBackDays_->setImageNamed(fillName("daily_day%d.png", {std::to_string(stripDay)}));

    // Emptied before the loop, because setDayButtonImage writes into it by index. It also makes
    // imageManager drop late pictures asked for by an earlier fill, unless the new fill expects
    // the same URL.
    expectedURLs_.assign(arrayBtnDays_.size(), std::string());
    for (std::size_t i = 0; i < arrayBtnDays_.size(); ++i) {
        const auto day = std::int32_t(i);
        // A row shorter than the buttons leaves the extra ones locked.
        if (!isInRow(day)) {
            arrayBtnDays_[i]->setEnabled(false);
            setDayButtonImage(i, {fillName("btn_gray_%@.png", {std::to_string(day + 1)}), std::nullopt});
            continue;
        }
        const Json& entry = arrayDaily_[i];
        // Past days, today and the final prize can be opened. In a row of 7 with today at index 2,
        // buttons 0, 1, 2 and 6 are enabled and 3 to 5 are not.
        arrayBtnDays_[i]->setEnabled(day <= dayInRow || day == lastIndex());
        setDayButtonImage(i, getImageForGiftType(vsm_intForKey(entry, "tipo"), day,
                                                 vsm_intForKey(entry, "recogido") != 0));
        if (day == dayInRow)
            fillViewWithDaysInARow(day);
    }
    if (!isInRow(dayInRow)) {
        // Which day is today is unknown, but the server knows: collecting
        // stays possible.
        std::clog << "[DailyGift] today's index " << dayInRow << " is outside a row of " << arrayDaily_.size()
                  << " days\n";
        txtDesc_->setText("");
        setCollectNowShown(true);
        imgCollected_->setHidden(true);
    }

    // The header slides in only while it is still hidden, so the refill after collecting does not
    // play the entrance again.
    if (imgDailyAnimation_->isHidden())
        headerTimer_.start(base::Duration(kHeaderDelay),
                           base::bindWeak(this, [](DailyGiftView& view) { view.animateHeaderImage(); }));
}

// The button and its caption are separate views and must change together. hideView takes the
// hidden state, hence the negation.
void DailyGiftView::setCollectNowShown(bool shown)
{
    ui::outlets::hideView(btnClickHere_, !shown);
    ui::outlets::hideView(txtClickHere_, !shown);
}

// Starts by hiding the gift, the prompt and the stamp, so each case below only turns on what it
// needs and an invalid day shows none of them. A collected day shows stamp and gift; an
// uncollected one shows the prompt, except a final day that is not today, which shows its gift as
// a preview.
void DailyGiftView::fillViewWithDaysInARow(std::int32_t day)
{
    ui::outlets::hideView(containerView_, true);
    setCollectNowShown(false);
    ui::outlets::hideView(imgCollected_, true);
    if (!isInRow(day))
        return;
    shownDay_ = day;
    const Json& entry = arrayDaily_[std::size_t(day)];
    const std::int32_t collected = vsm_intForKey(entry, "recogido");

    bool giftShown = false;
    if (collected == 1) {
        ui::outlets::hideView(imgCollected_, false);
        giftShown = showGift(entry);
    } else if (day != lastIndex() || day == dayInRow_) {
        setCollectNowShown(true);
    } else {
        // The big prize at the end of the row can always be previewed.
        ui::outlets::hideView(imgCollected_, collected == 0);
        giftShown = showGift(entry);
    }
    // The container is made visible at zero alpha and then faded in. When showGift placed nothing
    // it stays hidden.
    if (giftShown) {
        containerView_->setHidden(false);
        containerView_->setAlpha(0);
        auto container = containerView_;
        ui::View::animate(kGiftFadeDuration, 0, ui::AnimationOptions::CurveLinear, [container] { container->setAlpha(1); });
    }
    txtDesc_->setText(vsm_stringForKey(entry, "desc").value_or(""));
}

// Returns whether a gift view was placed, which decides if the container is revealed. Two "tipo"
// values are involved: the one inside "datos" is looked at first and picks an item view, and only
// when it names no item does the entry's own one pick the shields or cash view.
bool DailyGiftView::showGift(const Json& entry)
{
    // Whatever the day, the previous day's gift must not stay on show.
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(containerView_->subviews()))
        subview->removeFromSuperview();

    const Json& item = vsm_dictRefForKey(entry, "datos");
    const std::int32_t itemType = vsm_intForKey(item, "tipo");
    if (itemType == ShopItem::kTypeGeneral || itemType == ShopItem::kTypeEquipment) {
        auto view = BonusEquipmtBoostView::make();
        view->fillWithEquipment(ShopItem::initWithDictionary(item, itemType), true, false);
        ViewFit::fitInto(*view, containerView_->bounds(), ViewFit::kGrow);
        containerView_->addSubview(view);
        return true;
    }
    const std::int32_t type = vsm_intForKey(entry, "tipo");
    if (type == kGiftShields || type == kGiftCash) {
        auto view = BonusShieldCash::make();
        view->fillBonusWithAmount(vsm_intForKey(entry, "cantidad"), type);
        view->fitInto(*containerView_);
        containerView_->addSubview(view);
        return true;
    }
    // Boost and equipment entries without a usable item are known types, so they return false
    // without a log line.
    if (!giftWord(type))
        std::clog << "[DailyGift] Unknown gift type " << type << "\n";
    return false;
}

void DailyGiftView::changeDay(const ui::Button& button)
{
    // The day is found by the button's identity, not by a tag or title; a button outside the
    // collection changes nothing.
    for (std::size_t i = 0; i < arrayBtnDays_.size(); ++i)
        if (arrayBtnDays_[i].get() == &button)
            fillViewWithDaysInARow(std::int32_t(i));
}

// ---- day-button pictures

DailyGiftView::DayButtonImage DailyGiftView::getImageForGiftType(std::int32_t type, std::int32_t day,
                                                                  bool collected) const
{
    // Numbers on the buttons start at 1, and the 64-bit sum keeps the largest day from
    // overflowing.
    const std::string n = std::to_string(std::int64_t(day) + 1);
    const char* word = giftWord(type);
    if (!word) {
        std::clog << "[DailyGift] Unknown gift type " << type << "\n";
        return {fillName("btn_gray_%@.png", {n}), std::nullopt};
    }
    const bool last = day == lastIndex();
    // Only shields have a network picture. For cash on the third day of a longer row the names are
    // "btn_gray_3.png" before collecting and "btn_green_cash.png" after; on the last day they are
    // "btn_gray_cash.png" and "btn_gold_cash.png", so the final prize shows its kind from the
    // start.
    if (type != kGiftShields) {
        if (last)
            return {fillName(collected ? "btn_gold_%@.png" : "btn_gray_%@.png", {word}), std::nullopt};
        return {collected ? fillName("btn_green_%@.png", {word}) : fillName("btn_gray_%@.png", {n}), std::nullopt};
    }
    const std::string club = std::to_string(UserManager::sharedManager().idTeam());
    if (last && collected)
        return {fillName("btn_gold_%@.png", {word}), fillName("personalizada.btn_gold_%@_%d.png", {word, club})};
    if (last)
        return {fillName("btn_gray_%@.png", {word}), fillName("personalizada.btn_gray_%@_%d.png", {word, club})};
    if (collected)
        return {fillName("btn_green_%@.png", {word}), fillName("personalizada.btn_green_%@_%@.png", {word, club})};
    // The plain numbered button: its content-network name has no club.
    return {fillName("btn_gray_%@.png", {n}), fillName("btn_gray_%@_%@.png", {n, ""})};
}

void DailyGiftView::setDayButtonImage(std::size_t index, const DayButtonImage& picture)
{
    // Drawn as the background, so that a picture of any size fills the
    // button.
    const auto& button = arrayBtnDays_[index];
    // The bundled picture goes on first, so the button has a face while the network one loads, or
    // when there is no URL to ask for.
    button->setBackgroundImage(gfx::Image::named(picture.resource));
    if (!picture.network)
        return;
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(*picture.network));
    if (!url)
        return;
    // Must be set before the request, since imageManager compares the URL it is given with this
    // entry.
    expectedURLs_[index] = *url;
    std::weak_ptr<VSMImageManagerDelgate> delegate = base::weakSelf(this);
    // The index travels as std::int32_t, and imageManager casts to exactly that type; another
    // integer type here would make it ignore every answer.
    if (auto cached = VSMImageManager::imageWithURL(*url, delegate, std::int32_t(index), true))
        button->setBackgroundImage(cached);
}

void DailyGiftView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                 const std::any& userInfo)
{
    const auto* day = std::any_cast<std::int32_t>(&userInfo);
    if (!image || !day || *day < 0 || std::size_t(*day) >= arrayBtnDays_.size())
        return;
    // A picture asked for an earlier state of this button, such as before the gift was collected,
    // must not cover the current one.
    if (expectedURLs_.size() > std::size_t(*day) && expectedURLs_[std::size_t(*day)] != url)
        return;
    arrayBtnDays_[std::size_t(*day)]->setBackgroundImage(image);
}

// ---- animations

void DailyGiftView::animateHeaderImage()
{
    auto header = imgDailyAnimation_;
    const double height = header->frame().height();
    // Offsets are relative to the header's place in the layout: with a height of 120 it starts 120
    // above it and comes to rest 120 below it. The move up comes before the header is unhidden, so
    // it does not flash in place.
    header->setTransform(gfx::AffineTransform::translation(0, -height));
    ui::View::animate(
        0.5,
        [header, height] {
            header->setHidden(false);
            header->setTransform(gfx::AffineTransform::translation(0, height));
        },
        base::bindWeak(this, [](DailyGiftView& view, bool) { view.bounceHeader(); }));
}

void DailyGiftView::bounceHeader()
{
    auto header = imgDailyAnimation_;
    const double height = header->frame().height();
    const double bounce = VSMUserInterfaceIdiom::vsm_isIPadDevice() ? kHeaderBounceTablet : kHeaderBouncePhone;
    // Moves to the bounce offset and then back to one height down, the same rest position as the
    // slide. The second step reads the header from the view, which the weak binding provides only
    // while it is alive.
    ui::View::animate(
        0.1, [header, bounce] { header->setTransform(gfx::AffineTransform::translation(0, bounce)); },
        base::bindWeak(this, [height](DailyGiftView& view, bool) {
            auto settled = view.imgDailyAnimation_;
            ui::View::animate(0.1, [settled, height] {
                settled->setTransform(gfx::AffineTransform::translation(0, height));
            });
        }));
}

void DailyGiftView::playStamp()
{
    auto stamp = imgCollected_;
    // Starts five times too large and fully transparent, then shrinks to normal size while fading
    // in, like a stamp coming down. Alpha is zeroed before unhiding so the large picture is not
    // seen at once.
    stamp->setTransform(gfx::AffineTransform::scale(5, 5));
    stamp->setAlpha(0);
    stamp->setHidden(false);
    ui::View::animate(
        0.3, 0.1, ui::AnimationOptions::None,
        [stamp] {
            stamp->setAlpha(1);
            stamp->setTransform(gfx::AffineTransform::identity());
        },
        base::bindWeak(this, [](DailyGiftView& view, bool) { view.bounceStamp(); }));
}

void DailyGiftView::bounceStamp()
{
    auto stamp = imgCollected_;
    // A short swell to 1.4 and back; it must end at identity, or the stamp would stay enlarged for
    // later days.
    ui::View::animate(
        0.08, [stamp] { stamp->setTransform(gfx::AffineTransform::scale(1.4, 1.4)); },
        base::bindWeak(this, [](DailyGiftView& view, bool) {
            auto settled = view.imgCollected_;
            ui::View::animate(0.08, [settled] { settled->setTransform(gfx::AffineTransform::identity()); });
        }));
}

// ---- collecting

void DailyGiftView::receiveBonus()
{
    // The request names no day, so which gift is collected is left to the server.
    collecting_.requestToPHPNameWithArgs(kScript, VSMRequestArgs{{"op", "recoger"}}, true, base::sharedSelf(this),
                                         &DailyGiftView::bonusReceived);
}

void DailyGiftView::bonusReceived(const Json& answer)
{
    // The overlay's only way out.
    ui::outlets::hideView(btnContinuar_, false);
    // On failure the row, the detail area and the prompt are left as they were, with the continue
    // button now available.
    if (!isSuccess(answer)) {
        std::clog << "[DailyGift] the gift was not collected (status " << vsm_intForKey(answer, "status") << ")\n";
        return;
    }
    const Json& daily = vsm_dictRefForKey(vsm_dictRefForKey(answer, "datos"), "daily");
    if (daily.is_object()) {
        fillViewWithBonus(vsm_arrayValueForKey(daily, "bonus"), vsm_intForKey(daily, "day_inRow"));
        // Needed a second time, because fillViewWithBonus hides the continue button again.
        ui::outlets::hideView(btnContinuar_, false);
    }
    // Runs after the refill, so the event is read from the row the server sent back, if it sent
    // one. The stamp also has to wait, as the refill may hide it, and the prompt is hidden last
    // because the refill may have turned it on.
    recordCollectedGift();
    playStamp();
    setCollectNowShown(false);
}

void DailyGiftView::recordCollectedGift()
{
    // With today outside the row there is no entry to read the amount from, so no event is sent.
    if (!isInRow(dayInRow_))
        return;
    const Json& entry = arrayDaily_[std::size_t(dayInRow_)];
    const std::int32_t itemType = vsm_intForKey(vsm_dictRefForKey(entry, "datos"), "tipo");
    // Items are left out, in the same order of tests as showGift; only shields and cash have an
    // amount to report. A "cantidad" of 5 shields is sent as "Shields:Daily" with the value 5.
    if (itemType == ShopItem::kTypeGeneral || itemType == ShopItem::kTypeEquipment)
        return;
    const std::int32_t type = vsm_intForKey(entry, "tipo");
    if (type != kGiftShields && type != kGiftCash)
        return;
    services::GameAnalytics::shared().addDesignEvent(type == kGiftShields ? "Shields:Daily" : "Cash:Daily",
                                                     double(vsm_intForKey(entry, "cantidad")));
}
