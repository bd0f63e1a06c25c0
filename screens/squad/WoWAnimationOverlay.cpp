/*
 * Plays a welcome sequence in three acts: a greeting, a strip of pages with the new squad, cash
 * and shields, and a congratulation. showWithFootballersList() fills all the acts at once, the two
 * continue actions move from one to the next, and a timer turns the pages until the last one hands
 * control to the user. Scrolling drives the titles and icons through scrollViewDidScroll(). Club
 * pictures come from askForPicture() at once or later through imageManager(), matched by a key.
 * Desktop reloads stay cancelled from the show until hide(), which also runs the caller's action.
 */
#include "screens/squad/WoWAnimationOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/PageControl.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/FootballersList.h"

#include <cmath>
#include <iostream>

namespace {

// Distance between the centres of neighbouring cards in a line.
constexpr double kPhoneStep = 100;
constexpr double kTabletStep = 200;

std::string animationText(const char* reference) { return I18nManager::getTextWithSection("animacion", reference); }

void setViewAlpha(const std::shared_ptr<ui::View>& view, double alpha)
{
    if (view)
        view->setAlpha(alpha);
}

// The search goes on behind the inserted text, so a replacement that contains the mark is not
// replaced again, which would never end. The mark must not be empty.
std::string replaced(std::string text, const std::string& mark, const std::string& with)
{
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
        text.replace(at, mark.size(), with);
    return text;
}

} // namespace

std::shared_ptr<WoWAnimationOverlay> WoWAnimationOverlay::make()
{
    return Kolvane::makeViewWithNibName<WoWAnimationOverlay>(kNibName);
}

void WoWAnimationOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("dastrelView", dastrelView_);
    nib.outlet("imgHeader", imgHeader_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgBackground2", imgBackground2_);
    nib.outlet("imgStadium", imgStadium_);
    nib.outlet("txtDescription", txtDescription_);
    nib.outlet("btnContinue", btnContinue_);
    nib.outlet("btnContinue2", btnContinue2_);
    nib.outlet("imgPosition", imgPosition_);
    nib.outlet("txtPositionTitle", txtPositionTitle_);
    nib.outlet("txtEndAnimation", txtEndAnimation_);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
    nib.outlet("btnPlay", btnPlay_);
    nib.outlet("viewCash", viewCash_);
    nib.outlet("lblCash", lblCash_);
    nib.outlet("imgCash", imgCash_);
    nib.outlet("viewShield", viewShield_);
    nib.outlet("lblShield", lblShield_);
    nib.outlet("imgShield", imgShield_);
    nib.outletCollection("arrayTeam", arrayTeam_);
    nib.outletCollection("arrayCoach", arrayCoach_);
    nib.action("continueToAnimation", [this] { continueToAnimation(); });
    nib.action("continueToEndScreen", [this] { continueToEndScreen(); });
    nib.action("hide", [this] { hide(); });
}

// ---- the lines of a position page

WoWAnimationOverlay::Lines WoWAnimationOverlay::linesForCards(int count)
{
    // The first three cards form the middle line, and the rest alternate between front and back.
    // Seven cards give middle 0, 1, 2, front 3, 5 and back 4, 6.
    Lines lines;
    for (int i = 0; i < count; ++i) {
        if (i < 3)
            lines.middle.push_back(i);
        else if ((i - 3) % 2 == 0)
            lines.front.push_back(i);
        else
            lines.back.push_back(i);
    }
    // This happens with exactly five cards: instead of one card alone in front and one behind, 3
    // and 4 stand together in front.
    if (lines.back.size() == 1 && lines.front.size() == 1) {
        lines.front.push_back(lines.back.front());
        lines.back.clear();
    }
    return lines;
}

// From three cards up the line starts half a step further left. With the phone step of 100, two
// cards stand at 100 and 200, and three at 50, 150 and 250, so both lines share the middle 150.
std::vector<double> WoWAnimationOverlay::lineCentres(int count, bool tablet)
{
    const double step = tablet ? kTabletStep : kPhoneStep;
    std::vector<double> centres;
    double x = count >= 3 ? -step / 2 : 0;
    for (int i = 0; i < count; ++i) {
        x += step;
        centres.push_back(x);
    }
    return centres;
}

int WoWAnimationOverlay::pageIndexForOffset(double offsetX, double pageWidth)
{
    if (pageWidth <= 0)
        return 0;
    // Rounds to the nearest page: at width 320, offset 159 gives 0 and 160 gives 1. std::floor
    // matters at offset 0, where -0.5 must become -1 to give page 0; a plain cast would give page
    // 1. The clamp covers offsets pulled beyond either end.
    const int index = int(std::floor((offsetX - pageWidth / 2) / pageWidth)) + 1;
    return std::clamp(index, 0, kPages - 1);
}

// ---- the welcome act

void WoWAnimationOverlay::showWithFootballersList(std::shared_ptr<FootballersList> list, std::function<void()> action)
{
    UserManager& user = UserManager::sharedManager();
    // Paired with the reset in hide(); an overlay that went away without hide() would leave the
    // reloads cancelled.
    user.setCancelReloadDesktop(true);
    // A null list becomes an empty one, so the pages can still be built, just without cards.
    footballersList_ = list ? std::move(list) : std::make_shared<FootballersList>();

    txtDescription_->setText(replaced(animationText("bienvenido"), "$$$", user.name().value_or("")));
    const std::string next = I18nManager::getTextWithSection("comun", "continuar");
    btnContinue_->setTitle(next);
    btnContinue2_->setTitle(next);
    setViewAlpha(btnContinue2_, 0);
    setViewAlpha(pageControl_, 0);

    txtEndAnimation_->setText(animationText("enhorabuena"));
    btnPlay_->setTitle(animationText("jugar"));
    setViewAlpha(txtEndAnimation_, 0);
    setViewAlpha(btnPlay_, 0);
    setViewAlpha(imgStadium_, 0);

    // The opening state is set without fades: the coach group shows and the team group waits for
    // continueToAnimation().
    setArrayCoachViewHidden(false, false);
    setArrayTeamViewHidden(true, false);

    show();
    action_ = std::move(action);

    // Until the club's own arrives, the file's league background shows.
    if (auto background = askForPicture("personalizada.background_league2_%d.jpg", kBackgroundUserInfo))
        imgBackground_->setImage(background);
    if (auto ribbon = askForPicture("personalizada.ribbon_club_%d.png", kHeaderUserInfo); ribbon)
        imgHeader_->setImage(ribbon);
    if (auto face = askForPicture("personalizada.button_login_%d.png", kButtonUserInfo))
        for (const auto& button : {btnContinue_, btnContinue2_, btnPlay_})
            if (button)
                button->setBackgroundImage(face);

    prepareAnimationWithFootballers(*footballersList_);
}

// Puts the team's id into the name and asks for the picture. A null result means there is no
// address or the image is not there yet; callers then keep what they show, or use a bundled
// picture. The format must contain "%d", as replacing at a position not found throws.
gfx::ImageRef WoWAnimationOverlay::askForPicture(const char* format, const char* userInfo)
{
    std::string name = format;
    name.replace(name.find("%d"), 2, std::to_string(UserManager::sharedManager().idTeam()));
    const auto url = AppConfigManager::CDNBaseURLWithImageName(name);
    if (!url) {
        std::clog << "[WoWAnimationOverlay] no content network for " << name << "\n";
        return nullptr;
    }
    // The image manager gets only a weak reference, so a pending download does not keep a closed
    // overlay alive. The key travels as std::string because imageManager() casts it back to
    // exactly that type.
    auto self = std::dynamic_pointer_cast<WoWAnimationOverlay>(shared_from_this());
    return VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(userInfo),
                                         true);
}

// ---- the pages

void WoWAnimationOverlay::prepareAnimationWithFootballers(const FootballersList& list)
{
    pages_.clear();
    // Position 1 becomes page 0, and so on up to position 4. The order must match the titles in
    // loadTextForIndexPage().
    for (int position = 1; position <= 4; ++position)
        pages_.push_back(createViewWithFootballersList(list, position));

    const UserManager& user = UserManager::sharedManager();
    lblCash_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(user.budget()));
    lblShield_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(user.shields()));
    if (auto shield = askForPicture("personalizada.shield_inicio_%d.png", kShieldStartUserInfo); shield)
        imgShield_->setImage(shield);

    // The first title is set by hand, as no scroll has happened yet to set it.
    loadTextForIndexPage(1);

    const gfx::Rect bounds = scrollView_->bounds();
    const double width = bounds.width();
    // Puts a view in its slot of the strip: at width 320, slot 4 starts at 1280. Views already in
    // the strip are moved and not added again.
    auto place = [&](const std::shared_ptr<ui::View>& page, int slot) {
        if (!page)
            return;
        page->setFrame({slot * width, 0, width, bounds.height()});
        page->setHidden(false);
        page->setAlpha(1);
        if (page->superview() != scrollView_)
            scrollView_->addSubview(page);
    };
    for (int k = 0; k < 4; ++k)
        place(pages_[std::size_t(k)], k);
    // Cash and shields come from the interface file, so they are moved into the strip behind the
    // four built pages.
    place(viewCash_, 4);
    place(viewShield_, 5);
    scrollView_->setContentSize({kPages * width, bounds.height()});
    // Connected last, so that on a first show the layout above cannot set off
    // scrollViewDidScroll().
    scrollView_->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
}

std::shared_ptr<ui::View> WoWAnimationOverlay::createViewWithFootballersList(const FootballersList& list, int position)
{
    const gfx::Size size = scrollView_->bounds().size;
    auto page = ui::View::make({0, 0, size.width, size.height});
    std::vector<std::shared_ptr<FootballerCardView>> cards;
    for (const auto& footballer : list.allFootballers()) {
        // Keeps one position only. The indexes from linesForCards() count within these cards, not
        // within the whole list, and a position without footballers gives a blank page.
        if (!footballer || footballer->position() != position)
            continue;
        auto card = FootballerCardView::makeWithNibName(kCardNibName);
        card->fillWithFootballer(footballer);
        card->startLoadingFace();
        // No upper view: touching a card here does nothing.
        cards.push_back(std::move(card));
    }
    const Lines lines = linesForCards(int(cards.size()));
    auto pick = [&](const std::vector<int>& indexes) {
        std::vector<std::shared_ptr<FootballerCardView>> line;
        for (int i : indexes)
            line.push_back(cards[std::size_t(i)]);
        return line;
    };
    // Back first, so the front line is drawn over the others.
    addLineInView(*page, pick(lines.back), 0.8, 1);
    addLineInView(*page, pick(lines.middle), 0.9, 2);
    addLineInView(*page, pick(lines.front), 1.0, 3);
    return page;
}

void WoWAnimationOverlay::addLineInView(ui::View& page, const std::vector<std::shared_ptr<FootballerCardView>>& cards,
                                        double scale, int line)
{
    const double y = page.bounds().height() * 0.25 * line;
    const auto centres = lineCentres(int(cards.size()), VSMUserInterfaceIdiom::vsm_isIPadDevice());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i]->setCenter({centres[i], y});
        cards[i]->setTransform(gfx::AffineTransform::scale(scale, scale));
        page.addSubview(cards[i]);
    }
}

// ---- the squad act

void WoWAnimationOverlay::continueToAnimation()
{
    imgBackground2_->setImageNamed("background_inicio1.jpg");
    // The user cannot swipe while the timer turns the pages; loadTextForIndexPage() gives touch
    // back on the last page.
    scrollView_->setUserInteractionEnabled(false);
    startTeamAnimation();
}

void WoWAnimationOverlay::startTeamAnimation()
{
    pageControl_->setNumberOfPages(kPages);
    pageControl_->setCurrentPage(0);
    pageControl_->setAlpha(0);
    setArrayCoachViewHidden(true, true);
    setArrayTeamViewHidden(false, true);
    setViewAlpha(btnContinue2_, 0);
    // Page 0 is already in view, so the first timed move goes to page 1. The weak reference keeps
    // a waiting timer from holding the overlay.
    scrollTimer_.start(base::Duration(kFirstScrollDelay), [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<WoWAnimationOverlay>(weak.lock()))
            self->startScrollAnimation(1);
    });
}

// Shows a page, counted from 0, and then arms the timer for the next. The call past the last page
// returns without arming it, which ends the chain.
void WoWAnimationOverlay::startScrollAnimation(int page)
{
    if (page > kPages - 1)
        return;
    auto strip = scrollView_;
    const gfx::Rect bounds = strip->bounds();
    const gfx::Rect target{page * bounds.width(), 0, bounds.width(), bounds.height()};
    // The scroll itself is asked for without animation, because the surrounding animation block
    // sets its duration.
    ui::View::animate(kFadeDuration, [strip, target] { strip->scrollRectToVisible(target, false); });
    scrollTimer_.start(base::Duration(kPageInterval), [weak = weak_from_this(), page] {
        if (auto self = std::static_pointer_cast<WoWAnimationOverlay>(weak.lock()))
            self->startScrollAnimation(page + 1);
    });
}

int WoWAnimationOverlay::currentPageIndex() const
{
    return pageIndexForOffset(scrollView_->contentOffset().x, scrollView_->bounds().width());
}

void WoWAnimationOverlay::scrollViewDidScroll(ui::ScrollView& /*scrollView*/)
{
    const int index = currentPageIndex();
    // Pages are counted from 0 here but from 1 in loadTextForIndexPage().
    loadTextForIndexPage(index + 1);
    pageControl_->setCurrentPage(index);
}

void WoWAnimationOverlay::loadTextForIndexPage(int page)
{
    // Hidden first for whatever page comes; only the last page shows it again. Swiping back from
    // there therefore hides the button until the user returns.
    setViewAlpha(btnContinue2_, 0);
    struct Look {
        const char* icon;
        const char* title;
    };
    // One entry per page, in the order the strip is filled: positions 1 to 4, cash, shields. A
    // further page needs a further entry, as the range check below knows only kPages.
    static const Look looks[] = {{"ico_gk.png", "tus_porteros"},   {"ico_df.png", "tus_defensas"},
                                 {"ico_md.png", "tus_medios"},     {"ico_fw.png", "tus_delanteros"},
                                 {"ico_budget.png", "cash_ini"},   {"ico_shield.png", "shields_ini"}};
    if (page < 1 || page > kPages)
        return;
    const Look& look = looks[page - 1];
    txtPositionTitle_->setText(animationText(look.title));
    if (page < kPages) {
        imgPosition_->setImageNamed(look.icon);
        return;
    }
    // Each scroll event that lands on the last page asks again. Until the club's icon is there,
    // the bundled one stands in, and imageManager() swaps it later.
    auto icon = askForPicture("personalizada.ico_shield_%d.png", kShieldIconUserInfo);
    if (icon)
        imgPosition_->setImage(icon);
    else
        imgPosition_->setImageNamed(look.icon);
    // Reaching the last page is what unlocks the strip and the way on to the end screen.
    scrollView_->setUserInteractionEnabled(true);
    setViewAlpha(btnContinue2_, 1);
    setViewAlpha(pageControl_, 1);
}

// ---- the congratulations and the close

void WoWAnimationOverlay::continueToEndScreen()
{
    auto stadium = askForPicture("personalizada.stadium_congrats_%d.png", kStadiumUserInfo);
    auto self = base::sharedSelf(this);
    // The block holds the overlay itself, so its views still exist when the block runs.
    ui::View::animate(kFadeDuration, [self, stadium] {
        if (self->imgBackground2_)
            self->imgBackground2_->setImageNamed("background_congrats.jpg");
        if (self->imgStadium_) {
            // The bundled stadium stands in if the club's is not there yet; imageManager() fades
            // in the late one.
            if (stadium)
                self->imgStadium_->setImage(stadium);
            else
                self->imgStadium_->setImageNamed("stadium_congrats.png");
        }
        if (self->imgHeader_)
            self->imgHeader_->setHidden(true);
        setViewAlpha(self->txtEndAnimation_, 1);
        setViewAlpha(self->btnPlay_, 1);
        setViewAlpha(self->imgStadium_, 1);
        setViewAlpha(self->pageControl_, 0);
    });
    setArrayTeamViewHidden(true, true);
}

void WoWAnimationOverlay::hide()
{
    // All page turns share this one timer, so stopping it breaks the chain wherever it stands.
    scrollTimer_.stop();
    UserManager::sharedManager().setCancelReloadDesktop(false);
    // Taken before it runs: a second close (a tap during the zoom out, or a
    // forced close) tells nobody again.
    auto action = std::move(action_);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
    action_ = nullptr;
    // The action may let go of the last outside reference to the overlay, which is still needed
    // for the base class call below.
    auto keep = shared_from_this();
    if (action)
        action();
    ScreenOverlay::hide();
}

// ---- the groups

void WoWAnimationOverlay::setIBOutletCollectionWithArray(const std::vector<std::shared_ptr<ui::View>>& views,
                                                         bool hidden, bool animation)
{
    for (const auto& view : views) {
        if (!view)
            continue;
        // Without animation both properties are set at once. Alpha has to follow too, because an
        // earlier fade may have left it at 0, and the view would stay invisible although not
        // hidden.
        if (!animation) {
            view->setHidden(hidden);
            view->setAlpha(hidden ? 0 : 1);
        } else if (hidden) {
            view->setAlpha(1);
            std::weak_ptr<ui::View> weak = view;
            // Hidden is set only when the fade has ended; set earlier, the view would vanish at
            // once and the fade would not be seen.
            ui::View::animate(kFadeDuration, [view] { view->setAlpha(0); }, [weak](bool) {
                if (auto gone = weak.lock())
                    gone->setHidden(true);
            });
        } else {
            // The view must be unhidden before the fade, or the change of alpha would not show.
            view->setHidden(false);
            view->setAlpha(0);
            ui::View::animate(kFadeDuration, [view] { view->setAlpha(1); });
        }
    }
}

void WoWAnimationOverlay::setArrayCoachViewHidden(bool hidden, bool animation)
{
    setIBOutletCollectionWithArray(arrayCoach_, hidden, animation);
}

void WoWAnimationOverlay::setArrayTeamViewHidden(bool hidden, bool animation)
{
    setIBOutletCollectionWithArray(arrayTeam_, hidden, animation);
}

// ---- late pictures

void WoWAnimationOverlay::fadeIn(const std::shared_ptr<ui::View>& view, const gfx::ImageRef& image)
{
    // Accepts any view but acts only on an image view; null or another kind is ignored. The image
    // is swapped while fully transparent, so the old picture does not jump to the new one.
    auto imageView = std::dynamic_pointer_cast<ui::ImageView>(view);
    if (!imageView)
        return;
    imageView->setAlpha(0);
    imageView->setImage(image);
    ui::View::animate(kFadeDuration, [imageView] { imageView->setAlpha(1); });
}

void WoWAnimationOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                       const std::string& /*url*/, const std::any& userInfo)
{
    const auto* key = std::any_cast<std::string>(&userInfo);
    // A failed picture, or a key that is not a std::string, leaves the current picture in place.
    if (!image || !key)
        return;
    if (*key == kShieldIconUserInfo) {
        // imgPosition_ serves all pages, so a late shield icon is dropped if the user has swiped
        // to another page; otherwise it would stand beside the wrong title.
        if (currentPageIndex() == kPages - 1)
            imgPosition_->setImage(image);
    } else if (*key == kShieldStartUserInfo) {
        fadeIn(imgShield_, image);
    } else if (*key == kBackgroundUserInfo) {
        imgBackground_->setAlpha(1);
        imgBackground_->setImage(image);
    } else if (*key == kStadiumUserInfo) {
        fadeIn(imgStadium_, image);
    } else if (*key == kHeaderUserInfo) {
        fadeIn(imgHeader_, image);
    } else if (*key == kButtonUserInfo) {
        // One picture serves all three buttons, including those still transparent.
        for (const auto& button : {btnContinue_, btnContinue2_, btnPlay_})
            if (button)
                button->setBackgroundImage(image);
    }
}
