/*
 * Runs a match day's points as a timed sequence on one overlay object, which also feeds the views
 * it animates. It is both data source and delegate for the results table and answers the card
 * grid's requests for items, so table and grid pull their content from the overlay. The running
 * step is kept in step_, and section_ and row_ keep the place in the results. Two footballer lists
 * serve the later steps, one for numbers that rose and one for numbers that fell. Delayed work is
 * held in calls_, while kCancel_ is a plain flag that callers raise and read. The points come in
 * through showWithDictionary, so it has to be called before the steps have anything to show.
 */
#pragma once

#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/gfx/Color.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>
#include <vector>

// These types are only named here because the class holds them through shared pointers or takes
// them by reference. Json and DelayedCalls are members held by value, so their full headers must
// stay included above.
class Footballer;
class FootballersList;
class NewPointsHeaderView;
class VSMScrollView;

namespace ui {
class Button;
class CountingLabel;
class ImageView;
class Label;
} // namespace ui

// The match day's points, in three steps the user ends with Continue: the
// results league by league, a line every half second; then the footballers
// whose numbers went up, one featured card counting from the old values to
// the new before the whole group flies in as small cards; then those whose
// numbers went down. Skip ends the running step's animation at once. Opened
// by the home with its answer's "ptos". Main thread only.
class NewPointsAnimationOverlay : public ScreenOverlay,
                                  public VSMScrollViewDelegate,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "NewPointsAnimationOverlay";
    static constexpr const char* kBigCardNibName = "FootballerCardPointsBig";
    static constexpr const char* kSmallCardNibName = "FootballerCardPointsSmall";
    // In seconds per result line, so a league with six lines needs about three seconds to play
    // out.
    static constexpr double kLineInterval = 0.5;
    static constexpr double kHeaderSlideDelay = 0.1;
    static constexpr double kCountDuration = 2.0;
    static constexpr double kGrowDuration = 1.0;
    static constexpr double kFlyDuration = 0.6;
    static constexpr double kGridDuration = 0.5;
    static constexpr double kFeaturedShowDelay = 0.9;
    static constexpr double kSmallCardDelay = 1.0;
    static constexpr double kOtherCardsScale = 0.8;

    // Increase, decrease, unchanged; the second step's heading.
    static gfx::Color colourIncrease();
    static gfx::Color colourDecrease();
    static gfx::Color colourUnchanged();
    // The new value comes first. Both arguments are plain ints, so swapping them still compiles
    // but turns a rise from 60 to 65 into a fall.
    static gfx::Color colourFor(int now, int before);

    static std::shared_ptr<NewPointsAnimationOverlay> make();

    // The argument is a reference that is only sure to last for this call. Whatever the delayed
    // steps need later has to be kept in members.
    void showWithDictionary(const Json& points);
    void nextStep();
    void checkStep();
    void stepFinished();
    void animateOneMinute();
    void tableAnimationWithResult(const std::string& result, const std::string& leagueName);
    void animationFinished();
    void skipAnimation();
    // Only raises the flag that isCancelled() reports. This call itself drops no pending call and
    // removes no card.
    void stopLoadingAnimations() { kCancel_ = true; }
    void clearScroll();
    void showViewAgain(const std::shared_ptr<ui::View>& view);
    void cardTouchDown(const std::shared_ptr<Footballer>& footballer);

    int numberOfSectionsInTableView(ui::TableView& table) override;
    // A section number is not a league number. If only leagues 0 and 2 have lines, section 1 shows
    // league 2, so the league has to be looked up through sectionLeagues_.
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;

    int step() const { return step_; }
    int section() const { return section_; }
    int row() const { return row_; }
    bool isCancelled() const { return kCancel_; }
    const std::vector<std::vector<std::string>>& arrayAnimation() const { return arrayAnimation_; }
    const std::shared_ptr<FootballersList>& footballersListUP() const { return footballersListUP_; }
    const std::shared_ptr<FootballersList>& footballersListDOWN() const { return footballersListDOWN_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Button>& btnSkip() const { return btnSkip_; }
    const std::shared_ptr<ui::Button>& btnContinue() const { return btnContinue_; }
    const std::shared_ptr<ui::ImageView>& imgHeadPoints() const { return imgHeadPoints_; }
    const std::shared_ptr<ui::Label>& lblHeadPoints() const { return lblHeadPoints_; }
    const std::shared_ptr<ui::Label>& lblHeadDate() const { return lblHeadDate_; }
    // The cards of the running card sequence (null when none).
    const std::shared_ptr<ui::View>& featuredCard() const { return featuredCard_; }
    // The getter returns a reference to the member, which becomes null when the sequence has no
    // card. Copy the pointer to keep the card beyond that.
    const std::shared_ptr<ui::View>& smallCard() const { return smallCard_; }
    const std::shared_ptr<ui::CountingLabel>& attackCounter() const { return attackCounter_; }
    const std::shared_ptr<ui::CountingLabel>& defenseCounter() const { return defenseCounter_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    // Returns a reference, so it must refer to something that outlives the call, such as one of
    // the two list members, and not to a local pointer.
    const std::shared_ptr<FootballersList>& currentList() const;
    gfx::Color stepColour() const;
    int leagueCount() const;
    std::vector<std::string> leagueLines(int league) const;
    void showAllLines();
    void startCardSequence(const std::shared_ptr<Footballer>& featured);
    std::shared_ptr<ui::CountingLabel> counterOver(ui::View& card, const std::shared_ptr<ui::Label>& label, int value);
    void shrinkCounters();
    void flyToGrid();
    void showSmallCard();
    void showFullGrid();
    void finishCardSequence();
    void removeCards();

    int section_ = 0;
    int row_ = 0;
    int totalItemsSection_ = 0;
    int step_ = 0;
    bool kCancel_ = false;
    // Starts as an empty array instead of a null value, so its size can be asked before any points
    // have arrived.
    Json arrayLeagueMatches_ = Json::array();
    std::vector<std::vector<std::string>> arrayAnimation_;
    // The league each table section shows (leagues without lines have none).
    std::vector<int> sectionLeagues_;
    // A header view remembers that it has slid in and will not do so twice. Reusing the same
    // object keeps its strip in place, while a newly made one would have to slide in again.
    std::vector<std::shared_ptr<NewPointsHeaderView>> viewsForSectionHeaders_;
    std::shared_ptr<FootballersList> footballersListUP_, footballersListDOWN_;
    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::View> backgroundView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> txtTitle_;
    std::shared_ptr<ui::Button> btnSkip_, btnContinue_;
    std::shared_ptr<ui::ImageView> imgHeadPoints_;
    std::shared_ptr<ui::Label> lblHeadPoints_, lblHeadDate_;
    std::shared_ptr<ui::View> featuredCard_, smallCard_;
    std::shared_ptr<ui::CountingLabel> attackCounter_, defenseCounter_;
    std::shared_ptr<Footballer> featured_;
    // Being the last member, it is destroyed first, while the views and lists above it still
    // exist.
    base::DelayedCalls calls_;
};
