/*
 * Plays a points update as steps in one overlay: match results added line by line to a table, then
 * the "up" players, then the "down" ones, each of these two steps led by a big card that counts to
 * its new values and flies into a grid. showWithDictionary loads the data and nextStep advances
 * step_, on which the page, the current list and the colours depend. Timed calls in calls_ and
 * animation completions carry a step to stepFinished, which offers the continue button. Skipping
 * jumps to a step's end state, and in the card steps kCancel_ then stops the chain of animations.
 */
#include "screens/leagues/NewPointsAnimationOverlay.h"

#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMItemScrollView.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/NewPointsHeaderView.h"
#include "screens/leagues/PointsMatchResultCell.h"
#include "screens/squad/records/Footballer.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/framework/ScreenText.h"

#include <iostream>

using namespace VSMSafeAccess;

namespace {

constexpr const char* kCountFormat = "%d%";

// Null when the key holds no object. amountOf reads null as zero players, so a missing group makes
// its step pass on to the next. The weight order also decides who stands at position 0, the player
// the step features.
std::shared_ptr<FootballersList> listFrom(const Json& points, const char* key)
{
    const Json& group = vsm_dictRefForKey(points, key);
    if (!group.is_object())
        return nullptr;
    return FootballersList::initWithFootballersDictionary(group, Footballer::kTypeOwnSquad,
                                                          FootballersList::kOrderByWeight);
}

int amountOf(const std::shared_ptr<FootballersList>& list) { return list ? list->amountOfFootballers() : 0; }

} // namespace

gfx::Color NewPointsAnimationOverlay::colourIncrease() { return VSMConvert::vsm_colorWithHexString("#66cc66"); }
gfx::Color NewPointsAnimationOverlay::colourDecrease() { return VSMConvert::vsm_colorWithHexString("#cc6666"); }
gfx::Color NewPointsAnimationOverlay::colourUnchanged() { return VSMConvert::vsm_colorWithHexString("#cccccc"); }

// Compares one value with the same value before the points: 82 after 80 gives the increase colour,
// 78 after 80 the decrease colour, and 80 after 80 the grey one.
gfx::Color NewPointsAnimationOverlay::colourFor(int now, int before)
{
    if (now > before)
        return colourIncrease();
    if (now < before)
        return colourDecrease();
    return colourUnchanged();
}

std::shared_ptr<NewPointsAnimationOverlay> NewPointsAnimationOverlay::make()
{
    return Kolvane::makeViewWithNibName<NewPointsAnimationOverlay>(kNibName);
}

// The outlets bound here are later used without a null check, some as early as awakeFromNib, so an
// outlet renamed in the interface file has to be renamed here too.
void NewPointsAnimationOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("backgroundView", backgroundView_);
    nib.outlet("tableView", tableView_);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("btnSkip", btnSkip_);
    nib.outlet("btnContinue", btnContinue_);
    nib.outlet("imgHeadPoints", imgHeadPoints_);
    nib.outlet("lblHeadPoints", lblHeadPoints_);
    nib.outlet("lblHeadDate", lblHeadDate_);
    nib.action("skipAnimation", [this] { skipAnimation(); });
    nib.action("nextStep", [this] { nextStep(); });
}

void NewPointsAnimationOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // Index 0 puts the moving backdrop behind whatever else backgroundView_ holds. The overlay
    // works without it when the view can't be made.
    if (auto motion = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", 1))
        backgroundView_->insertSubview(motion, 0);
    btnContinue_->setTitle(text("comun", "continuar"));
    btnSkip_->setTitle(text("comun", "saltar"));
    scrollView_->setNumberOfVisibleRows(2);
    scrollView_->setNumberOfVisibleColumns(3);
    scrollView_->setIsHorizontal(false);
    scrollView_->setScrollRecycling(false);
    scrollView_->setPagingEnabled(false);
    scrollView_->setScrollOffset(20);
    // The x given here is the grid's own width, so the origin lies on its right edge, 20 points
    // down. The width is read once, at load time.
    scrollView_->setOriginOfViewsInReload({scrollView_->frame().width(), 20});
}

// ---- the steps

void NewPointsAnimationOverlay::showWithDictionary(const Json& points)
{
    // Anything but an array becomes an empty one. leagueCount() is then 0, and step 1 finishes
    // after its first delay with an empty table.
    arrayLeagueMatches_ = vsm_arrayValueForKey(points, "partidos_ligas");
    if (!arrayLeagueMatches_.is_array())
        arrayLeagueMatches_ = Json::array();
    footballersListUP_ = listFrom(points, "up");
    footballersListDOWN_ = listFrom(points, "down");
    lblHeadDate_->setText(vsm_stringForKey(points, "partidos_fecha").value_or(""));
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));
    scrollView_->setAutocompleteScrollDelegate(base::weakSelf(this));
    // nextStep increments before it looks, so 0 leads to step 1. The first page is laid out before
    // show() is called.
    step_ = 0;
    nextStep();
    show();
}

// Step 1 is the results, 2 the "up" list, 3 the "down" list, and the next call hides the overlay.
// Besides the nib action, animateOneMinute calls this when a list is empty: with both lists empty,
// leaving step 1 runs through 2 and 3 and closes.
void NewPointsAnimationOverlay::nextStep()
{
    ++step_;
    switch (step_) {
    case 1:
        tableView_->setHidden(false);
        scrollView_->setHidden(true);
        imgHeadPoints_->setHidden(true);
        lblHeadPoints_->setHidden(true);
        break;
    case 2:
    case 3: {
        // step_ is already 3, so currentList() answers with the "down" list while the grid still
        // holds cards made for the "up" list. They have to go before the grid is loaded again.
        if (step_ == 3)
            clearScroll();
        const bool up = step_ == 2;
        tableView_->setHidden(true);
        scrollView_->setHidden(false);
        imgHeadPoints_->setImage(gfx::Image::named(up ? "head_pointsup.png" : "head_pointsdown.png"));
        imgHeadPoints_->setHidden(false);
        lblHeadPoints_->setText(text("puntos", up ? "ptos_arriba" : "ptos_abajo"));
        lblHeadPoints_->setTextColor(up ? VSMConvert::vsm_colorWithHexString("#99cc99") : colourDecrease());
        lblHeadPoints_->setHidden(false);
        break;
    }
    // Leaving by return keeps checkStep() from scheduling work for a step that has no page.
    default:
        hide();
        return;
    }
    // A skip in the previous card step leaves this true. It must be false again for the new step,
    // or the animation chain would stop at its first check and the grid would show its first card
    // too early.
    kCancel_ = false;
    btnContinue_->setHidden(true);
    btnSkip_->setHidden(false);
    checkStep();
}

// Each step starts through animateOneMinute: the results after one line interval, the cards with a
// zero delay. The call is bound weakly, so it does nothing once the overlay is gone.
void NewPointsAnimationOverlay::checkStep()
{
    auto next = base::bindWeak(this, &NewPointsAnimationOverlay::animateOneMinute);
    if (step_ == 1) {
        txtTitle_->setText(text("puntos", "tit_actualizacion_ptos"));
        calls_.performAfter("animateOneMinute", base::Duration(kLineInterval), next);
        tableView_->reloadData();
        return;
    }
    txtTitle_->setText(text("puntos", "tit_actualizacion_players"));
    calls_.performAfter("animateOneMinute", base::Duration(0), next);
}

// The hidden state of btnContinue_ doubles as the "still animating" flag:
// tableViewViewForHeaderInSection reads it to decide whether a new header slides in.
void NewPointsAnimationOverlay::stepFinished()
{
    btnContinue_->setHidden(false);
    btnSkip_->setHidden(true);
}

// ---- step 1: the results

int NewPointsAnimationOverlay::leagueCount() const { return int(arrayLeagueMatches_.size()); }

// Gives an empty list for an index out of range or a league without a match array, and drops
// entries that can't be read as text. Row counts must therefore come from this result and not from
// the size of the raw array.
std::vector<std::string> NewPointsAnimationOverlay::leagueLines(int league) const
{
    std::vector<std::string> lines;
    if (league < 0 || league >= leagueCount())
        return lines;
    const Json matches = vsm_arrayValueForKey(arrayLeagueMatches_[std::size_t(league)], "partidos");
    if (!matches.is_array())
        return lines;
    for (const Json& line : matches)
        if (auto result = vsm_stringValue(line))
            lines.push_back(*result);
    return lines;
}

// One tick of the current step. In a card step it starts the sequence with the first player of the
// list. In step 1 it adds a single line, and animationFinished calls it again after the interval.
// Leagues with 2, 0 and 3 lines give five ticks with a line, then a sixth that finds no league
// left and finishes the step.
void NewPointsAnimationOverlay::animateOneMinute()
{
    if (step_ == 2 || step_ == 3) {
        const auto& list = currentList();
        if (amountOf(list) == 0) {
            nextStep();
            return;
        }
        startCardSequence(list->allFootballers().front());
        return;
    }
    if (step_ != 1)
        return;
    // A league without results has no line to add: it gets no section.
    while (section_ < leagueCount() && leagueLines(section_).empty())
        ++section_;
    if (section_ >= leagueCount()) {
        stepFinished();
        return;
    }
    // row_ is in range here: animationFinished sets it back to 0 whenever it moves to another
    // league, and stops short of totalItemsSection_ within one.
    const auto lines = leagueLines(section_);
    totalItemsSection_ = int(lines.size());
    const Json& league = arrayLeagueMatches_[std::size_t(section_)];
    tableAnimationWithResult(lines[std::size_t(row_)], vsm_stringForKey(league, "nombre").value_or(""));
}

void NewPointsAnimationOverlay::tableAnimationWithResult(const std::string& result, const std::string& /*leagueName*/)
{
    // The first line of a league opens a table section, later ones add rows to the last section.
    // The arrays are changed before the table is told, because the table asks its data source for
    // counts, cells and headers while inserting.
    if (row_ == 0) {
        arrayAnimation_.push_back({result});
        sectionLeagues_.push_back(section_);
        tableView_->insertSections({int(arrayAnimation_.size()) - 1}, ui::TableViewRowAnimation::None);
    } else {
        arrayAnimation_.back().push_back(result);
        tableView_->insertRowsAtIndexPaths({ui::IndexPath::forRow(row_, int(arrayAnimation_.size()) - 1)},
                                           ui::TableViewRowAnimation::Right);
    }
    tableView_->scrollToRowAtIndexPath(ui::IndexPath::forRow(row_, int(arrayAnimation_.size()) - 1),
                                       ui::TableViewScrollPosition::Bottom, true);
    calls_.performAfter("animationFinished", base::Duration(kLineInterval),
                        base::bindWeak(this, &NewPointsAnimationOverlay::animationFinished));
}

// Moves the position on and asks for the next line. In a league of two lines row_ goes from 0 to 1
// and stays in the league; the next call makes it 2, which equals totalItemsSection_, so section_
// advances and row_ returns to 0.
void NewPointsAnimationOverlay::animationFinished()
{
    ++row_;
    if (row_ >= totalItemsSection_) {
        ++section_;
        row_ = 0;
    }
    animateOneMinute();
}

// Rebuilds both arrays from the start instead of adding the lines still to come, so it doesn't
// matter how far the animation got. Empty leagues are left out as in the animated path, which
// keeps the section numbers, and with them the stored headers, the same.
void NewPointsAnimationOverlay::showAllLines()
{
    arrayAnimation_.clear();
    sectionLeagues_.clear();
    for (int league = 0; league < leagueCount(); ++league) {
        auto lines = leagueLines(league);
        if (lines.empty())
            continue;
        arrayAnimation_.push_back(std::move(lines));
        sectionLeagues_.push_back(league);
    }
    // Puts the position past the last league, so another tick of step 1 would only finish the
    // step.
    section_ = leagueCount();
    row_ = 0;
    tableView_->reloadData();
}

int NewPointsAnimationOverlay::numberOfSectionsInTableView(ui::TableView& /*table*/)
{
    // Counts the sections shown so far, not the leagues received; the table grows as
    // arrayAnimation_ does.
    return int(arrayAnimation_.size());
}

int NewPointsAnimationOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section)
{
    return section >= 0 && section < int(arrayAnimation_.size()) ? int(arrayAnimation_[std::size_t(section)].size())
                                                                 : 0;
}

std::shared_ptr<ui::TableViewCell> NewPointsAnimationOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                             ui::IndexPath indexPath)
{
    auto cell =
        std::dynamic_pointer_cast<PointsMatchResultCell>(table.dequeueReusableCell(PointsMatchResultCell::kNibName));
    if (!cell) {
        cell = PointsMatchResultCell::make();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    // at() throws for a section that isn't in arrayAnimation_, so the array must not shrink
    // without the table being reloaded, as showAllLines does.
    const auto& lines = arrayAnimation_.at(std::size_t(indexPath.section));
    if (indexPath.row < int(lines.size()))
        cell->fillWithMatch(lines[std::size_t(indexPath.row)]);
    return cell;
}

double NewPointsAnimationOverlay::tableViewHeightForHeaderInSection(ui::TableView& table, int /*section*/)
{
    return table.sectionHeaderHeight();
}

// Headers are made once per table section and kept in viewsForSectionHeaders_, so a header that
// scrolls back into view doesn't slide in a second time. Name and flag are set again on each
// request, from the league that sectionLeagues_ gives for the section.
std::shared_ptr<ui::View> NewPointsAnimationOverlay::tableViewViewForHeaderInSection(ui::TableView& /*table*/,
                                                                                     int section)
{
    if (section < 0 || section >= int(sectionLeagues_.size()))
        return nullptr;
    if (int(viewsForSectionHeaders_.size()) <= section)
        viewsForSectionHeaders_.resize(std::size_t(section) + 1);
    auto& header = viewsForSectionHeaders_[std::size_t(section)];
    if (!header) {
        header = NewPointsHeaderView::make();
        if (!header)
            return nullptr;
        // A header made while the lines come slides in.
        if (btnContinue_->isHidden() && header->subViewHeader()) {
            auto strip = header->subViewHeader();
            gfx::Rect frame = strip->frame();
            // Moves the strip one full width to the left: 320 wide at x 0, it starts at -320. The
            // section number in the call's name below gives each header a name of its own, as
            // several may be waiting at once.
            frame.origin.x -= frame.width();
            strip->setFrame(frame);
            std::weak_ptr<NewPointsHeaderView> weak = header;
            calls_.performAfter("animateHeaderView" + std::to_string(section), base::Duration(kHeaderSlideDelay),
                                [weak] {
                                    if (auto made = weak.lock())
                                        made->animateHeaderView();
                                });
        }
    }
    const Json& league = arrayLeagueMatches_[std::size_t(sectionLeagues_[std::size_t(section)])];
    if (header->lblHeader())
        header->lblHeader()->setText(vsm_stringForKey(league, "nombre").value_or(""));
    // An abbreviation "abc" gives "leagues_flags_abc.png". Without a URL for it the header keeps
    // the image it has.
    const std::string flag = "leagues_flags_" + vsm_stringForKey(league, "abreviatura").value_or("") + ".png";
    if (auto url = AppConfigManager::CDNBaseURLWithImageName(Json(flag)))
        header->setImgHeaderWithName(*url);
    return header;
}

// ---- steps 2 and 3: the cards

const std::shared_ptr<FootballersList>& NewPointsAnimationOverlay::currentList() const
{
    // The function returns a reference, so the "no list" answer needs an object that outlives the
    // call.
    static const std::shared_ptr<FootballersList> none;
    if (step_ == 2)
        return footballersListUP_;
    if (step_ == 3)
        return footballersListDOWN_;
    return none;
}

// Depends on the step alone, for the featured player's changed values. The grid's cards compare
// each value by itself through colourFor.
gfx::Color NewPointsAnimationOverlay::stepColour() const { return step_ == 2 ? colourIncrease() : colourDecrease(); }

// Lays a counting label over a card's own label, with its font and its place in the card's
// coordinates. As a subview of the card it is scaled and moved along with it. Without a label it
// falls back to a 40 by 20 frame in the card's corner.
std::shared_ptr<ui::CountingLabel> NewPointsAnimationOverlay::counterOver(ui::View& card,
                                                                           const std::shared_ptr<ui::Label>& label,
                                                                           int value)
{
    gfx::Rect frame{0, 0, 40, 20};
    if (label)
        frame = label->convertRectToView(label->bounds(), &card);
    auto counter = ui::CountingLabel::make(frame);
    if (label)
        counter->setFont(label->font());
    counter->setBackgroundColor(gfx::Color::clear());
    counter->setTextAlignment(gfx::TextAlignment::Center);
    counter->setTextColor(colourUnchanged());
    counter->setMethod(ui::CountingLabel::Method::EaseInOut);
    counter->setFormat(kCountFormat);
    // Start and end are equal and the duration is 0, so the old value is shown at once and
    // countFromCurrentValueTo has a number to start from.
    counter->countFrom(value, value, 0);
    card.addSubview(counter);
    return counter;
}

// Head of a chain in which each animation's completion starts the next: shrinkCounters, flyToGrid,
// showSmallCard and, after a delay, finishCardSequence. The three that follow an animation check
// kCancel_ first, which is how a skip ends the chain. The completions are bound weakly and don't
// keep the overlay alive.
void NewPointsAnimationOverlay::startCardSequence(const std::shared_ptr<Footballer>& featured)
{
    featured_ = featured;
    auto weakSelf = base::weakSelf(this);
    // The overlay owns the card, so a strong reference in the card's callback would let the two
    // keep each other alive.
    featuredCard_ = CardMakers::makeCard(kBigCardNibName, featured, [weakSelf, featured] {
        if (auto overlay = weakSelf.lock())
            overlay->cardTouchDown(featured);
    });
    if (!featuredCard_) {
        // Without cards there is nothing to animate: the grid at once.
        showFullGrid();
        stepFinished();
        return;
    }
    const auto labels = CardMakers::readCardLabels(*featuredCard_);
    for (const auto& label : {labels.attack, labels.defense})
        if (label) {
            label->setTextColor(colourUnchanged());
            // The counters take the place of these labels; with both visible the old and new
            // numbers would overlap.
            label->setHidden(true);
        }
    featuredCard_->setCenter(scrollView_->center());
    // The counters are placed while the card still has its full size. After the 0.1 scale below,
    // the label's position would be measured on a transformed card.
    attackCounter_ = counterOver(*featuredCard_, labels.attack, featured->attackBeforePoints());
    defenseCounter_ = counterOver(*featuredCard_, labels.defense, featured->defenseBeforePoints());
    if (contentView())
        contentView()->addSubview(featuredCard_);
    featuredCard_->setTransform(gfx::AffineTransform::scale(0.1, 0.1));
    auto card = featuredCard_;
    ui::View::beginAnimations(ScreenOverlay::kShowAnimationName);
    ui::View::setAnimationDuration(0.2);
    card->setTransform(gfx::AffineTransform::identity());
    ui::View::commitAnimations();

    const gfx::Color colour = stepColour();
    auto attack = attackCounter_, defense = defenseCounter_;
    // Only a value that changed grows, takes the step's colour and counts. With attack 80 to 83
    // and defence still 70, the defence counter stays grey and still. The completion runs the
    // chain on in either case.
    const bool attackChanged = featured->attack() != featured->attackBeforePoints();
    const bool defenseChanged = featured->defense() != featured->defenseBeforePoints();
    ui::View::animate(
        kGrowDuration,
        [=] {
            if (attackChanged) {
                attack->setTransform(gfx::AffineTransform::scale(2, 2));
                attack->setTextColor(colour);
                attack->countFromCurrentValueTo(featured->attack(), kCountDuration);
            }
            if (defenseChanged) {
                defense->setTransform(gfx::AffineTransform::scale(2, 2));
                defense->setTextColor(colour);
                defense->countFromCurrentValueTo(featured->defense(), kCountDuration);
            }
        },
        base::bindWeak(this, [](NewPointsAnimationOverlay& overlay, bool) { overlay.shrinkCounters(); }));
}

// Brings both counters back to normal size. An untouched counter already has the identity
// transform, so there is no need to know which one grew.
void NewPointsAnimationOverlay::shrinkCounters()
{
    if (kCancel_)
        return;
    auto attack = attackCounter_, defense = defenseCounter_;
    ui::View::animate(
        kGrowDuration,
        [=] {
            if (attack)
                attack->setTransform(gfx::AffineTransform::identity());
            if (defense)
                defense->setTransform(gfx::AffineTransform::identity());
        },
        base::bindWeak(this, [](NewPointsAnimationOverlay& overlay, bool) { overlay.flyToGrid(); }));
}

void NewPointsAnimationOverlay::flyToGrid()
{
    if (kCancel_ || !featuredCard_)
        return;
    auto grid = scrollView_;
    auto card = featuredCard_;
    // The grid must be loaded first, so that the view at position 0 exists and can give the
    // landing place. Without such a view the card stays where it is and only shrinks.
    grid->reloadData();
    gfx::Rect target = card->frame();
    if (auto first = grid->isDisplayingViewWithPosition(0)) {
        // The view's frame is relative to the grid, the flying card's is not, so the grid's origin
        // is added. A view at (10, 20) sized 80 by 100 in a grid at (0, 100) gives (10, 120), and
        // the card's centre goes to (50, 170).
        target = first->frame();
        target.origin.y += grid->frame().y();
        target.origin.x += grid->frame().x();
    }
    ui::View::animate(
        kFlyDuration,
        [=] {
            // The grid fades out during the flight; showSmallCard loads it again and fades it back
            // in.
            grid->setAlpha(0);
            card->setTransform(gfx::AffineTransform::scale(0.5, 0.5));
            card->setCenter({target.x() + target.width() / 2, target.y() + target.height() / 2});
        },
        base::bindWeak(this, [](NewPointsAnimationOverlay& overlay, bool) { overlay.showSmallCard(); }));
}

void NewPointsAnimationOverlay::showSmallCard()
{
    if (kCancel_ || !featured_)
        return;
    auto featured = featured_;
    auto weakSelf = base::weakSelf(this);
    smallCard_ = CardMakers::makeCard(kSmallCardNibName, featured, [weakSelf, featured] {
        if (auto overlay = weakSelf.lock())
            overlay->cardTouchDown(featured);
    });
    // Read before the big card is released, since its centre is where the small one has to appear.
    gfx::Point centre = featuredCard_ ? featuredCard_->center() : scrollView_->center();
    if (featuredCard_)
        featuredCard_->removeFromSuperview();
    featuredCard_.reset();
    attackCounter_.reset();
    defenseCounter_.reset();
    if (smallCard_) {
        const auto labels = CardMakers::readCardLabels(*smallCard_);
        const gfx::Color colour = stepColour();
        if (labels.attack) {
            labels.attack->setText(std::to_string(featured->attack()));
            labels.attack->setTextColor(featured->attack() != featured->attackBeforePoints() ? colour
                                                                                              : colourUnchanged());
        }
        if (labels.defense) {
            labels.defense->setText(std::to_string(featured->defense()));
            labels.defense->setTextColor(featured->defense() != featured->defenseBeforePoints() ? colour
                                                                                                 : colourUnchanged());
        }
        smallCard_->setCenter(centre);
        if (contentView())
            contentView()->addSubview(smallCard_);
    }
    auto grid = scrollView_;
    ui::View::beginAnimations("scroll");
    ui::View::setAnimationDuration(kGridDuration);
    grid->reloadData();
    grid->setAlpha(1);
    grid->setHidden(false);
    // The featured player's card at position 0 keeps its full size; the others are reduced.
    for (const auto& item : grid->visibleViews())
        if (item && item->positionInScroll() != 0)
            item->setTransform(gfx::AffineTransform::scale(kOtherCardsScale, kOtherCardsScale));
    ui::View::commitAnimations();
    if (auto first = grid->isDisplayingViewWithPosition(0)) {
        // Held weakly because the grid may drop the view before the delay is over; the call then
        // does nothing.
        std::weak_ptr<ui::View> weakFirst = first;
        calls_.performAfter("showViewAgain", base::Duration(kFeaturedShowDelay),
                            base::bindWeak(this, [weakFirst](NewPointsAnimationOverlay& overlay) {
                                if (auto view = weakFirst.lock())
                                    overlay.showViewAgain(view);
                            }));
    }
    calls_.performAfter("finishCardSequence", base::Duration(kSmallCardDelay),
                        base::bindWeak(this, &NewPointsAnimationOverlay::finishCardSequence));
}

// Normal end of a card step: by now the grid's own first card is the one that stays, so the copy
// above it goes.
void NewPointsAnimationOverlay::finishCardSequence()
{
    if (smallCard_) {
        smallCard_->setAlpha(0);
        smallCard_->removeFromSuperview();
        smallCard_.reset();
    }
    stepFinished();
}

void NewPointsAnimationOverlay::showViewAgain(const std::shared_ptr<ui::View>& view)
{
    if (view)
        view->setHidden(false);
}

// Takes both loose cards off the screen. Animation blocks hold their own references to cards and
// counters, so clearing the members here doesn't pull objects from under a running animation.
void NewPointsAnimationOverlay::removeCards()
{
    for (auto* card : {&featuredCard_, &smallCard_})
        if (*card) {
            (*card)->removeFromSuperview();
            card->reset();
        }
    attackCounter_.reset();
    defenseCounter_.reset();
}

// Shows the end state of a card step without the sequence. The grid is emptied first, so that
// cards with an earlier hidden state aren't reused, and the alpha is restored in case flyToGrid
// had faded it out.
void NewPointsAnimationOverlay::showFullGrid()
{
    clearScroll();
    scrollView_->setHidden(false);
    scrollView_->setAlpha(1);
    scrollView_->reloadData();
    for (const auto& item : scrollView_->visibleViews())
        if (item && item->positionInScroll() != 0)
            item->setTransform(gfx::AffineTransform::scale(kOtherCardsScale, kOtherCardsScale));
}

// Visible cards are first moved to the recycled store, then the store is drained until it returns
// nothing, which lets the grid let go of both kinds.
void NewPointsAnimationOverlay::clearScroll()
{
    scrollView_->moveAllVisibleToRecycled();
    // The cards are made for one list: none of them is used again.
    while (scrollView_->dequeueRecycledViewWithReuseIdentifier())
        ;
}

// Ends the current step, not the overlay: the user still has to continue from the finished page.
// Outside steps 1 to 3 it does nothing.
void NewPointsAnimationOverlay::skipAnimation()
{
    if (step_ == 1) {
        // Waiting line calls are dropped before the table is filled, so the line-by-line run
        // doesn't go on over the finished list.
        calls_.cancelAll();
        showAllLines();
        stepFinished();
        return;
    }
    if (step_ != 2 && step_ != 3)
        return;
    removeCards();
    // Has to be set before showFullGrid(): getViewForScroll hides the card at position 0 while
    // this is false, and the skipped sequence won't come to show it.
    kCancel_ = true;
    showFullGrid();
    stepFinished();
}

void NewPointsAnimationOverlay::cardTouchDown(const std::shared_ptr<Footballer>& footballer)
{
    if (footballer)
        Navigator::shared().showFootballerBigCard(footballer);
}

// ---- the grid

int NewPointsAnimationOverlay::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    // Follows step_ through currentList(), so the same grid serves both lists and has to be
    // reloaded after a step change.
    return amountOf(currentList());
}

// Builds a new small card on each request, with its touch callback tied to this footballer. It
// returns null for a position outside the list or when the made card isn't a VSMItemScrollView.
std::shared_ptr<VSMItemScrollView> NewPointsAnimationOverlay::getViewForScroll(VSMScrollView& /*grid*/, int position)
{
    const auto& list = currentList();
    if (!list || position < 0 || position >= list->amountOfFootballers())
        return nullptr;
    auto footballer = list->allFootballers()[std::size_t(position)];
    auto weakSelf = base::weakSelf(this);
    auto card = std::dynamic_pointer_cast<VSMItemScrollView>(
        CardMakers::makeCard(kSmallCardNibName, footballer, [weakSelf, footballer] {
            if (auto overlay = weakSelf.lock())
                overlay->cardTouchDown(footballer);
        }));
    if (!card)
        return nullptr;
    const auto labels = CardMakers::readCardLabels(*card);
    if (labels.attack)
        labels.attack->setTextColor(colourFor(footballer->attack(), footballer->attackBeforePoints()));
    if (labels.defense)
        labels.defense->setTextColor(colourFor(footballer->defense(), footballer->defenseBeforePoints()));
    // During the sequence the first place stays empty, as the flying card lands there;
    // showViewAgain uncovers it. After a skip there is no flying card, so it is visible from the
    // start.
    card->setHidden(position == 0 && !kCancel_);
    return card;
}
