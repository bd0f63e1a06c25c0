#pragma once

#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>

class Footballer;
class FootballersList;

// The training screen's engine: the squad split into the footballers free
// for training and those in training (most recently started first), and the
// "entrenar" requests that put a footballer into training, finish his
// training at once or take him out. The server owns the state: every answer
// brings the user record, and the lists are rebuilt from the squad it
// refreshes. Main thread only.
class TrainingViewControllerCore : public KLViewController {
public:
    static constexpr int kSelection = 1;
    static constexpr const char* kScript = "entrenar";
    // The tips of training and improvement.
    static constexpr int kTipsSection = 6;

    explicit TrainingViewControllerCore(std::string nibName);

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // Status 0 rebuilds the lists from the squad; any status then reloads.
    void fillControllerWithDictionary(const Json& answer);
    // Rebuilds from the squad without a request.
    void refreshController();

    void trainFootballer(const Footballer& footballer);
    void forzeTerminateTraining(const Footballer& footballer);
    void removePlayerFromTraining(const Footballer& footballer);

    const std::shared_ptr<FootballersList>& userFootballers() const { return userFootballers_; }
    const std::shared_ptr<FootballersList>& trainingFootballers() const { return trainingFootballers_; }
    bool isFinishedForzed() const { return isFinishedForzed_; }
    void setIsFinishedForzed(bool forced) { isFinishedForzed_ = forced; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

protected:
    void send(const char* op, const Footballer& footballer);

    base::Subscription foregroundObservation_;

private:
    void rebuild();

    std::shared_ptr<FootballersList> userFootballers_;
    std::shared_ptr<FootballersList> trainingFootballers_;
    bool isFinishedForzed_ = false;
};
