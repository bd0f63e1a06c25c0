/*
 * Passes the managers' answers and spinner calls to the shared KLRequestHandler. Nothing is kept
 * here, so the spinner the managers draw or hide is the one the handler's other callers work with.
 */
#include "app/AppManagerStatusPolicy.h"

#include "screens/framework/KLRequestHandler.h"

namespace {

std::shared_ptr<ManagerStatusPolicy> makeAppManagerStatusPolicy() { return std::make_shared<AppManagerStatusPolicy>(); }

} // namespace

void AppManagerStatusPolicy::install()
{
    base::Installed<ManagerStatusPolicy>::installMaker(&makeAppManagerStatusPolicy);
}

void AppManagerStatusPolicy::showAnswer(const Json& answer)
{
    KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
}

void AppManagerStatusPolicy::drawLoadingOverlay() { KLRequestHandler::sharedHandler()->drawLoadingOverlay(); }

void AppManagerStatusPolicy::hideLoadingOverlay() { KLRequestHandler::sharedHandler()->hideLoadingOverlay(); }

void AppManagerStatusPolicy::dontShowSpinnerOnNextRequest(const std::string& phpName)
{
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(phpName);
}

// Gives the handler a null overlay; hiding one is the separate hideLoadingOverlay() call.
void AppManagerStatusPolicy::dropCachedSpinner() { KLRequestHandler::sharedHandler()->setLoadingOverlay(nullptr); }
