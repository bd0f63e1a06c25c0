#include "screens/framework/RootViewControllerCore.h"

#include "Managers/UserManager.h"
#include "screens/framework/KLRequestHandler.h"

#include <iostream>

RootViewControllerCore::RootViewControllerCore(std::string nibName) : SubMenuController(std::move(nibName)) {}

void RootViewControllerCore::viewDidLoad()
{
    SubMenuController::viewDidLoad();
    setShowAd(false);
}

void RootViewControllerCore::viewWillDisappear(bool animated)
{
    SubMenuController::viewWillDisappear(animated);
    KLRequestHandler::sharedHandler()->setShowLoadingOverlay(true);
}

void RootViewControllerCore::fillWithDictionary(const Json& answer)
{
    if (!UserManager::sharedManager().name())
        return;
    lastAnswer_ = answer;
    std::clog << "[RootViewController] home answer kept; the home screen's content is not built yet\n";
    requestFinishedLoading();
}

void RootViewControllerCore::fillWithDictionaryFromDelegate(const Json& answer)
{
    fillWithDictionary(answer);
    filledFromDelegate_ = true;
}
