#pragma once

#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLViewController.h"
#include "screens/leagues/SelectionLeagueProtocol.h"

#include <memory>
#include <string>

class LeagueSelectionOverlay;

// The engine of the league screen and of the vacancies screen: it draws from
// the league state the user record last brought (LeagueManager) when that
// state cannot have moved on without the server, and asks "liga" otherwise;
// it repeats the request without a spinner while a round is processed, keeps
// the choice between the career and the premium league, and sends the
// purchase of a vacancy. Subclasses draw in requestFinishedLoading. Every
// answer's user record refills the league state before the answer arrives
// here, so the answer itself is not read. Main thread only.
class LeagueViewControllerCore : public KLViewController,
                                 public SelectionLeagueProtocol,
                                 public HeaderViewDelegate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kScript = "liga";

    explicit LeagueViewControllerCore(std::string nibName);
    ~LeagueViewControllerCore() override;

    int getSelection() const override { return kSelection; }

    // Fills from the stored state at once when it is a running league with
    // its round ready; otherwise asks the server (with the spinner).
    void getLeagueData();
    // The periodic request while a round is processed, without the spinner.
    void refreshLeagueData();
    // refreshLeagueData after `seconds`, replacing one still waiting.
    void scheduleRefresh(double seconds);
    void cancelRefresh();
    bool isRefreshScheduled() const { return refreshTimer_.isRunning(); }

    // The answer of a request (already applied by the status policy): the
    // league choice, then the drawing.
    virtual void fillControllerWithDictionary(const Json& answer);
    // The league to show (0 career, 1 premium), then the drawing.
    void leagueSelectionIndex(int index) override;
    // The selected league's data from the manager, then the drawing.
    void fillController();
    // Buys a place in `division` for `cost` shields; the answer reaches
    // fillControllerWithDictionary whatever its status.
    void buyVacanciesWithDivision(int division, int cost);

    // The selected league's data as last drawn (without its rounds, which
    // the manager keeps), or the data a vacancy purchase brought.
    const Json& dataDictionary() const { return dataDictionary_; }
    void setDataDictionary(Json data) { dataDictionary_ = std::move(data); }
    // The selection overlay this screen showed last, while it lives.
    std::shared_ptr<LeagueSelectionOverlay> selectionOverlay() const { return selectionOverlay_.lock(); }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    // From viewWillDisappear to the next viewWillAppear: a screen that has
    // left schedules no refresh when a late answer draws it.
    bool hasLeft() const { return hasLeft_; }
    // For subclasses that draw before the base's viewWillAppear.
    void markAppearing() { hasLeft_ = false; }
    static void hideHeaderActionButton();

private:
    void showSelectionOverlay();

    Json dataDictionary_ = Json::object();
    base::OneShotTimer refreshTimer_;
    std::weak_ptr<LeagueSelectionOverlay> selectionOverlay_;
    bool hasLeft_ = false;
};
