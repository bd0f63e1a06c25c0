/*
 * Judges each server answer by its "status" and turns it into what the user sees, and also runs
 * the download spinner and the failure reports. An answer is looked at twice when it arrives on a
 * worker: the check there returns just the verdict, and
 * requestManagerErrorHandlerShouldProcessResponse later reads the status again on the main thread
 * and goes through showAnswer. When the check itself runs on the main thread, both happen in one
 * call. Transport failures take a separate path, throttled by sendedLog_. One mutex guards the
 * no-spinner list and the last request and answer texts, while the overlay pointer has no lock and
 * belongs to the main thread.
 */
#include "screens/framework/KLRequestHandler.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/ScreenHost.h"
#include "screens/squad/records/Footballer.h"

#include <algorithm>
#include <cstdio>

using namespace VSMSafeAccess;

namespace {

void handlerLog(const std::string& line)
{
    std::fprintf(stderr, "[KLRequestHandler] %s\n", line.c_str());
}

bool onMainThread()
{
    return base::RunLoop::main().isMainThread();
}

std::shared_ptr<ErrorMessageOverlay> makeMessageOverlay()
{
    return ErrorMessageOverlay::make();
}

} // namespace

// constinit makes this a constant initialisation, done before any dynamic one, so other static
// objects can reach the handler whatever the order in which their files are initialised.
constinit base::Shared<KLRequestHandler> KLRequestHandler::shared_{"KLRequestHandler",
                                                                   {base::SharedBand::Application, 1}};

std::shared_ptr<KLRequestHandler> KLRequestHandler::sharedHandler() { return shared_.get(); }

// ---- status policy

bool KLRequestHandler::shouldProcessRequestWithErrorType(std::int32_t status)
{
    // Verdict and display are separate decisions: a status accepted here may still put up a
    // message in showStatus. For example 99 and 605 show one and reach the caller, 2 shows one and
    // is held back, and -1000 is held back with nothing shown. A status added here needs a
    // matching case in showStatus, or it falls to the generic message there.
    return status == 0 || status == 99 || status == 100 || (status >= 601 && status <= 607);
}

// Logs what is odd about the status without changing how it is read. A missing status counts as 0,
// which is an accepted one, so such an answer still goes to the caller. A boolean is taken as a
// number without a log line.
std::int32_t KLRequestHandler::readStatus(const Json& response)
{
    auto it = response.find("status");
    if (it == response.end())
        handlerLog("answer without \"status\": read as 0");
    else if (!it->is_number() && !it->is_boolean())
        handlerLog("answer whose \"status\" is not a number (" + base::dumpJsonLossy(*it) + "): read as " +
            std::to_string(vsm_intForKey(response, "status")));
    return vsm_intForKey(response, "status");
}

bool KLRequestHandler::checkAnswer(const Json& answer)
{
    // The order matters: the answer's changes are applied before the policy runs, so that whatever
    // the policy shows already finds the updated data.
    VSMRequestManager::sharedManager().applyAnswer(answer);
    return sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
}

bool KLRequestHandler::requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json& response)
{
    // Without a dictionary there is no status to read, so the answer is refused here and neither
    // publications nor a message are handled.
    if (!response.is_object()) {
        handlerLog("answer is not a dictionary: not handed to the caller");
        return true;
    }
    const std::int32_t status = readStatus(response);
    // On the worker only the verdict: the request manager has the visible
    // part applied on the main thread right before it delivers the answer.
    if (onMainThread())
        showAnswer(response, status);
    // The result is the inverse of the policy: status 100 gives false and the caller goes on,
    // status 3 gives true and the caller must stop.
    return !shouldProcessRequestWithErrorType(status);
}

void KLRequestHandler::requestManagerErrorHandlerShouldProcessResponse(const Json& response)
{
    // The check on the worker logged what is odd about the answer already.
    if (response.is_object())
        showAnswer(response, vsm_intForKey(response, "status"));
}

void KLRequestHandler::showAnswer(const Json& response, std::int32_t status)
{
    // Publications are stored whatever the status, so a refused answer can still carry some. They
    // are stored before the status is shown.
    storePublications(response);
    showStatus(response, status);
}

void KLRequestHandler::storePublications(const Json& response)
{
    // A "publicar" that yields no array ends the method here. Otherwise its entries are handed
    // over one at a time, in the order the server sent them.
    const Json publications = vsm_arrayValueForKey(response, "publicar");
    if (!publications.is_array())
        return;
    for (const Json& publication : publications)
        KLFacebookManager::sharedManager().storeLastResponseInfo(publication);
}

void KLRequestHandler::showStatus(const Json& response, std::int32_t status)
{
    // The cases fall into silent statuses, messages with the server's text, messages the overlay
    // knows by number, and statuses that change the whole screen. Returning silently does not mean
    // accepted: -1000 ends here without a message, yet shouldProcessRequestWithErrorType refuses
    // it.
    switch (status) {
    case 0:
    case 100:
    case 601:
    case 602:
    case 603:
    case 606:
    case 607:
    case -1000:
        return;
    case 99:
    case 1:
        // Without "mensaje" the message shows no text.
        makeMessageOverlay()->showWithType(status, vsm_stringForKey(response, "mensaje").value_or(""));
        return;
    case 2:
    case 3:
    case 4:
    case 22:
    case -4:
        // Refusals the message overlay has its own picture and text for.
        makeMessageOverlay()->showWithType(status);
        return;
    case 5:
        // A refusal too, but the message overlay has nothing of its own for
        // it: the user still needs to be told that the action failed.
        handlerLog("status 5 has no message of its own: the generic message is shown");
        showGenericMessage(response);
        return;
    case 605: {
        // The player sits two levels down, at "datos" then "jugador", and is built as one of the
        // user's own squad. The answer also goes on to the caller, since 605 lies in the accepted
        // range.
        const Json player = vsm_dictValueForKey(vsm_dictValueForKey(response, "datos"), "jugador");
        ErrorCustomMessageOverlay::make()->showWithType(
            605, vsm_stringForKey(response, "mensaje").value_or(""),
            Footballer::makeFootballerWithDictionary(player, Footballer::kTypeOwnSquad));
        return;
    }
    case -1:
        ScreenHost::shared().InMaintenenceMsg(response);
        return;
    case -5:
        // Background execution off first, so the regeneration is not cut
        // short by a trip to the background.
        AppConfigManager::sharedManager().setAllowBackgroundExecution(false);
        ScreenHost::shared().regenerateSession();
        return;
    case -6:
        // The loading view is put up first and its spinner stopped after, which leaves a still
        // view covering the screen.
        ScreenHost::shared().showLoadingFakeViewWithoutAnimation();
        ScreenHost::shared().stopSpinnerOfLoadingFakeView();
        return;
    case -7:
        ScreenHost::shared().obsoleteMessage(response);
        return;
    default:
        // Any other status (604 included, whose answer still reaches the
        // caller).
        showGenericMessage(response);
        return;
    }
}

void KLRequestHandler::showGenericMessage(const Json& response)
{
    // The server's own text wins, and the translated generic text stands in just when "mensaje"
    // gives none. Either way the overlay is shown as type 1, the same type a plain status 1 uses.
    auto message = vsm_stringForKey(response, "mensaje");
    if (!message)
        message = I18nManager::getTextWithSection("error", "error_generico");
    makeMessageOverlay()->showWithType(1, *message);
}

// ---- failures and their report

void KLRequestHandler::requestManagerFoundErrorInRequest(const net::Error& error)
{
    // The flag is tested and set before anything is sent, so a further failure that arrives while
    // the report is under way is only logged locally. With failures at 0, 4 and 12 seconds, the
    // first is reported and shown, the second is logged, and the third is reported again because
    // the flag was cleared at about 10.
    if (sendedLog_) {
        handlerLog("request failure within the report window: not shown (" + error.description + ")");
        return;
    }
    sendedLog_ = true;
    sendErrorToKLLog(kPHPErrorType, error.description, error.code);
    makeMessageOverlay()->showWithType(1, I18nManager::getTextWithSection("error", "error_generico"));
}

// Does not look at sendedLog_ itself: the throttle is in requestManagerFoundErrorInRequest, so a
// direct call posts each time, and also schedules the clearing of the flag.
void KLRequestHandler::sendErrorToKLLog(const std::string& type, const std::optional<std::string>& description,
                                        std::int32_t code)
{
    const Json appInfo = AppConfigManager::appInfo();
    const Json deviceInfo = AppConfigManager::deviceInfo();
    const UserManager& user = UserManager::sharedManager();

    VSMRequestArgs args;
    // A value that is absent leaves its key out of the request altogether. The two identifiers
    // that fall back to empty text below are different: their keys are sent in any case.
    auto addWhenPresent = [&args](const char* key, const std::optional<std::string>& value) {
        if (value)
            args.emplace_back(key, *value);
    };
    args.emplace_back("tipo_error", type);
    addWhenPresent("descripcion", description);
    addWhenPresent("aplicacion", vsm_stringForKey(appInfo, "appname"));
    addWhenPresent("version", vsm_stringForKey(appInfo, "appversion"));
    addWhenPresent("id_usuario", user.userId());
    addWhenPresent("idioma", user.lang());
    args.emplace_back("deviceuid", AppConfigManager::deviceUDID().value_or(""));
    addWhenPresent("vendorID", AppConfigManager::vendorID());
    args.emplace_back("llaveroUUID", AppConfigManager::keyChainUUID().value_or(""));
    addWhenPresent("deviceversion", vsm_stringForKey(deviceInfo, "deviceversion"));
    args.emplace_back("codigo_error", std::to_string(code));

    // The answer to the report is dropped by the empty callback, as there is nothing to do with
    // it.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(kLogScript, std::move(args), false,
                                                                [](const Json&) {});

    // Weak: workers share the handler, so its last holder may let go off the
    // main thread.
    delayedCalls_.performAfter("enableLogsAgain", base::Duration(kLogWindowSeconds),
                               base::bindWeak(this, &KLRequestHandler::enableLogsAgain));
}

// ---- spinner

void KLRequestHandler::requestManagerWillBeginDownloadingDataOfRequestPHPName(const std::string& phpName)
{
    // The flag starts as false, so no spinner appears until setShowLoadingOverlay(true) is called.
    if (!showLoadingOverlay_)
        return;
    {
        // The mark is looked up but not removed, because the end of the download needs it to know
        // that it must leave the spinner alone. The inner block releases the mutex before the
        // overlay is drawn, so no interface code runs under the lock.
        std::lock_guard lock(mutex_);
        if (std::find(arrayRequestsWithoutSpinner_.begin(), arrayRequestsWithoutSpinner_.end(), phpName) !=
            arrayRequestsWithoutSpinner_.end())
            return;
    }
    drawLoadingOverlay();
}

void KLRequestHandler::requestManagerDidEndDownloadingDataOfRequestPHPName(const std::string& phpName)
{
    if (!showLoadingOverlay_)
        return;
    {
        // A marked script leaves the spinner as it is: another request may
        // have shown it.
        std::lock_guard lock(mutex_);
        // Drops all entries equal to the name, so marking a script twice before its download is
        // used up by one finished download. When nothing matched, remove returns the end of the
        // list and the method goes on to hide the spinner.
        auto removed = std::remove(arrayRequestsWithoutSpinner_.begin(), arrayRequestsWithoutSpinner_.end(), phpName);
        if (removed != arrayRequestsWithoutSpinner_.end()) {
            arrayRequestsWithoutSpinner_.erase(removed, arrayRequestsWithoutSpinner_.end());
            return;
        }
    }
    hideLoadingOverlay();
}

void KLRequestHandler::dontShowSpinnerOnNextRequest(const std::string& phpName)
{
    std::lock_guard lock(mutex_);
    arrayRequestsWithoutSpinner_.push_back(phpName);
}

std::vector<std::string> KLRequestHandler::arrayRequestsWithoutSpinner() const
{
    // Returns a copy made under the lock, so the caller can walk through it while workers change
    // the list.
    std::lock_guard lock(mutex_);
    return arrayRequestsWithoutSpinner_;
}

void KLRequestHandler::drawLoadingOverlay()
{
    // The overlay is kept after it is hidden and shown again the next time; it is built anew only
    // after setLoadingOverlay cleared the pointer.
    if (!loadingOverlay_)
        loadingOverlay_ = LoadingOverlay::make();
    if (!loadingOverlay_->isShowing())
        loadingOverlay_->show();
}

void KLRequestHandler::hideLoadingOverlay()
{
    if (!loadingOverlay_ || !loadingOverlay_->isShowing())
        return;
    // The delayed hide is tied to the overlay showing now and does not keep it alive. If the
    // overlay is replaced and released within the half second, lock() gives null and nothing
    // happens, and the new overlay is not touched.
    std::weak_ptr<LoadingOverlay> overlay = loadingOverlay_;
    delayedCalls_.performAfter("hideLoadingOverlay", base::Duration(kSpinnerHideDelay), [overlay] {
        if (auto spinner = overlay.lock())
            spinner->hide();
    });
}

void KLRequestHandler::setLoadingOverlay(std::shared_ptr<LoadingOverlay> overlay)
{
    loadingOverlay_ = std::move(overlay);
}

// ---- last request and answer

void KLRequestHandler::requestManagerFinishedProcessingRequest(const std::string& request,
                                                               const std::string& response)
{
    // Both texts change under one lock, so they belong to the same request. The getters lock
    // separately, so a reader that calls one after the other may get texts from two different
    // requests.
    std::lock_guard lock(mutex_);
    lastRequest_ = request;
    lastResponse_ = response;
}

std::optional<std::string> KLRequestHandler::lastRequest() const
{
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void KLRequestHandler::setLastRequest(std::optional<std::string> request)
{
    std::lock_guard lock(mutex_);
    lastRequest_ = std::move(request);
}

std::optional<std::string> KLRequestHandler::lastResponse() const
{
    std::lock_guard lock(mutex_);
    return lastResponse_;
}

void KLRequestHandler::setLastResponse(std::optional<std::string> response)
{
    std::lock_guard lock(mutex_);
    lastResponse_ = std::move(response);
}
