#pragma once

#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>

class Footballer;
class FootballersList;
class SimulateImprovementViewController;

// The player-improvement screen's engine: the squad split into the
// footballers free for improvement and those improving, the preview request
// ("mejorar_jugador" "simula_mejora") that opens the preview screen, and the
// finish-now request ("termina"). Main thread only.
class ImprovementViewControllerCore : public KLViewController, public AskUserDelegate {
public:
    static constexpr int kSelection = 1;
    static constexpr const char* kScript = "mejorar_jugador";
    static constexpr int kTipsSection = 6;
    static constexpr int kLevelCapStatus = 607;
    static constexpr int kLevelCapAskType = 25;

    explicit ImprovementViewControllerCore(std::string nibName);

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The status policy first; status 0 or 605 rebuilds the lists from the
    // squad; any status then redraws.
    void fillControllerWithDictionary(const Json& answer);
    void refreshController();
    void simulateImproveFootballer(const std::shared_ptr<Footballer>& footballer);
    void simulateImprovementWithDictionary(const Json& answer);
    void forzeTerminateTraining(const Footballer& footballer);
    // The level-cap question: the employee screen, the overlays closed.
    void userSaidYes() override;

    const std::shared_ptr<FootballersList>& userFootballers() const { return userFootballers_; }
    const std::shared_ptr<FootballersList>& improvementFootballers() const { return improvementFootballers_; }
    const std::shared_ptr<SimulateImprovementViewController>& simulateController() const { return simulateController_; }
    const std::shared_ptr<Footballer>& footballerSimulate() const { return footballerSimulate_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

protected:
    // Opens club child `child` and closes every overlay.
    void openClubChild(int child);
    // The last question's ask type.
    int type_ = 0;

private:
    void rebuild();

    std::shared_ptr<FootballersList> userFootballers_;
    std::shared_ptr<FootballersList> improvementFootballers_;
    std::shared_ptr<SimulateImprovementViewController> simulateController_;
    std::shared_ptr<Footballer> footballerSimulate_;
    base::Subscription foregroundObservation_;
};
