#pragma once

#include "Libraries/RequestInFlightGuard.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

class SprintRound;
class VSMScrollView;

namespace ui {
class PageControl;
}

// The sprint competition, on the home tab: its rounds as horizontal pages
// (asked for on every appearance), where the user enrols in a round, goes to
// play its opponents, opens its prizes and collects the prize earned. The
// first answer brings the last running round into view; every return to the
// foreground redraws the pages, so the start clocks show the true time left.
// Main thread only.
class SprintViewController : public KLViewController, public VSMScrollViewDelegate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "SprintViewController";
    static constexpr const char* kScript = "sprints";

    explicit SprintViewController(const std::string& nibName = kNibName);
    ~SprintViewController() override;

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bindOutlets(ui::NibBinder& nib) override;

    void requestSprintRounds();
    // A "dame_datos" (or enrolment) answer: the pages anew.
    void fillSprintWithDictionary(const Json& answer);

    // The actions of a page, each with the page's round.
    void inscriptionTapped(const std::shared_ptr<SprintRound>& round);
    void playTapped(const std::shared_ptr<SprintRound>& round);
    void awardTapped(const std::shared_ptr<SprintRound>& round);
    void collectTapped(const std::shared_ptr<SprintRound>& round);

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;
    void scrollView(VSMScrollView& grid, const std::shared_ptr<VSMItemScrollView>& item) override;

    const std::vector<std::shared_ptr<SprintRound>>& dataSource() const { return dataSource_; }
    bool firstLoad() const { return firstLoad_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }

private:
    // A page's "Jugar" (enrolling, paid in energy) and "Recoger" act once
    // until their answer comes.
    RequestInFlightGuard pageAction_;
    // Fills the pages from an answer; the index of the last running round.
    int readRounds(const Json& answer);
    void enrolled(const Json& answer, int roundId);
    void collected(const Json& answer, const std::shared_ptr<SprintRound>& round);

    std::vector<std::shared_ptr<SprintRound>> dataSource_;
    bool firstLoad_ = true;
    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    base::Subscription pageObservation_;
    base::Subscription becameActive_;
};
