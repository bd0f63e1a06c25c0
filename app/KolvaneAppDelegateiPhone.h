#pragma once

#include "app/KolvaneAppDelegate.h"

// The edition's side of the start-up: the window, the loading view, the two
// header bars and the hand-over of the login answer to the home screen once
// the loading view has gone.
class KolvaneAppDelegateiPhone : public KolvaneAppDelegate {
public:
    void initializeWindow() override;
    void showLoadingFakeView() override;
    void showLoadingFakeViewWithoutAnimation() override;
    void hideLoadingFakeView() override;
    void establishRootViewControllerWithDictionary(const Json& answer) override;
    void addHeaderView() override;
    void checkHeaderView() override;

    void showHeaderFullView();
    void showHeaderView();

    const std::shared_ptr<ui::View>& headerFullView() const { return headerFullView_; }
    // A login answer waiting until the loading view has gone.
    const Json& dicFromDelegate() const { return dicFromDelegate_; }

private:
    void showLoadingFakeView(bool animated);

    std::shared_ptr<ui::View> headerFullView_;
    Json dicFromDelegate_;
};
