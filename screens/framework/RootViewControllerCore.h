#pragma once

#include "platform/base/Json.h"
#include "screens/framework/SubMenuController.h"

#include <string>

// The home screen's engine, the root of the home tab. The application
// delegate fills it once with the login answer when the loading view has
// gone (fillWithDictionaryFromDelegate) and marks the start-up splash as
// shown (checkTolmarView). Leaving it turns the request spinner on. The home
// request, the answer's dispatch and the edition's drawing come with the home
// screen. Main thread.
class RootViewControllerCore : public SubMenuController {
public:
    static constexpr int kSelection = 0;

    explicit RootViewControllerCore(std::string nibName = {});

    int getSelection() const override { return kSelection; }
    // The home screen has no header title.
    std::string getControllerName() const override { return {}; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // A whole server answer ("escritorio", the login answer). Nothing happens
    // while the user record has no manager name.
    virtual void fillWithDictionary(const Json& answer);
    // fillWithDictionary, then filledFromDelegate.
    void fillWithDictionaryFromDelegate(const Json& answer);
    // The start-up splash has been shown.
    void checkTolmarView() { splashAppeared_ = true; }

    bool filledFromDelegate() const { return filledFromDelegate_; }
    void setFilledFromDelegate(bool filled) { filledFromDelegate_ = filled; }
    bool splashAppeared() const { return splashAppeared_; }
    void setSplashAppeared(bool appeared) { splashAppeared_ = appeared; }
    // The answer last given to fillWithDictionary.
    const Json& lastAnswer() const { return lastAnswer_; }

private:
    bool filledFromDelegate_ = false;
    bool splashAppeared_ = false;
    Json lastAnswer_;
};
