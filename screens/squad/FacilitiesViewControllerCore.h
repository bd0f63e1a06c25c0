#pragma once

#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"
#include "screens/squad/records/Facility.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The engine of a facilities screen: asks "instalaciones" at each
// appearance (and when the application returns) and reads the sixteen
// facilities. No edition draws it and nothing opens it. Main thread only.
class FacilitiesViewControllerCore : public KLViewController {
public:
    static constexpr int kSelection = 1;
    static constexpr const char* kScriptName = "instalaciones";
    static constexpr int kTipsSection = 12;

    explicit FacilitiesViewControllerCore(std::string nibName = {}) : KLViewController(std::move(nibName)) {}

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The sixteen facilities of an answer; nothing (with a log line) when
    // "instalaciones" is not exactly sixteen lists or a level 0 is in a
    // state other than 2 or 4.
    static std::optional<std::vector<std::shared_ptr<Facility>>> facilitiesFromAnswer(const Json& answer);

    void requestFacilities();
    void fillControllerWithDictionary(const Json& answer);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::vector<std::shared_ptr<Facility>>& facilities() const { return facilities_; }

private:
    std::vector<std::shared_ptr<Facility>> facilities_;
    base::Subscription foreground_;
};
