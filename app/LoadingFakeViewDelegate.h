#pragma once

// What the loading view asks of the application delegate that shows it: to
// take it away once the user is in, and word that its fade-out has run.
class LoadingFakeViewDelegate {
public:
    virtual ~LoadingFakeViewDelegate() = default;
    // The last loading step has been animated: the delegate hides the view
    // (through LoadingFakeView::hide) and fills the home screen.
    virtual void hideLoadingFakeView() = 0;
    // The fade-out has ended; the view has left the window.
    virtual void loadingViewFinishedAnimation() = 0;
};
