#pragma once

#include "Libraries/RequestManagerErrorHandlerProtocol.h"
#include "Libraries/RequestManagerLoadingHandlerProtocol.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class LoadingOverlay;

// The server status policy and the spinner: the request manager's error and
// loading handler. For every answer with default handling it decides from
// "status" whether the caller's callback runs (on the request's worker), and
// does what the user must see on the main thread, in the call that then
// delivers the answer: the publications (kept by the publication manager),
// the message overlays, the maintenance and obsolete-version panels and
// session regeneration (the application delegate's, through ScreenHost).
// What the answer changes (the user record) the request manager has applied
// before. An answer taken without default handling comes back through
// checkAnswer, which has the request manager apply it first. It shows one
// spinner while downloads run, and reports transport failures to the server
// ("error_guarda_log") at most once per 10 s.
class KLRequestHandler final : public RequestManagerErrorHandlerProtocol,
                               public RequestManagerLoadingHandlerProtocol,
                               public std::enable_shared_from_this<KLRequestHandler> {
public:
    static constexpr const char* kLogScript = "error_guarda_log";
    static constexpr const char* kPHPErrorType = "KL_ERROR_PHP";
    static constexpr double kLogWindowSeconds = 10.0;
    static constexpr double kSpinnerHideDelay = 0.5;

    // The one handler, made on first use (the request manager holds it
    // weakly, hence the shared pointer).
    static std::shared_ptr<KLRequestHandler> sharedHandler();

    // ---- status policy
    // An answer its caller took without default handling, handed back on the
    // main thread: the request manager applies what it changes, then the
    // policy judges and shows it as it would have. True when the caller must
    // not act on it.
    static bool checkAnswer(const Json& answer);
    // True when the answer must not reach the caller. Any thread: on the
    // main thread (a screen handing an answer to the policy itself) it also
    // does the visible part at once; on a worker it only judges.
    bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json& response) override;
    // True for the statuses whose answers reach the caller: 0, 99, 100 and
    // 601 to 607.
    static bool shouldProcessRequestWithErrorType(std::int32_t status);
    // The visible part of an answer judged on a worker (main thread).
    void requestManagerErrorHandlerShouldProcessResponse(const Json& response) override;
    // A transport or parse failure: one report and one generic message per
    // 10 s.
    void requestManagerFoundErrorInRequest(const net::Error& error) override;
    // Posts "error_guarda_log" and clears the throttle 10 s later.
    void sendErrorToKLLog(const std::string& type, const std::optional<std::string>& description,
                          std::int32_t code);
    void enableLogsAgain() { sendedLog_ = false; }
    bool sendedLog() const { return sendedLog_; }

    // ---- spinner
    void requestManagerWillBeginDownloadingDataOfRequestPHPName(const std::string& phpName) override;
    void requestManagerDidEndDownloadingDataOfRequestPHPName(const std::string& phpName) override;
    // Worker thread: keeps the last request and answer for crash reports.
    void requestManagerFinishedProcessingRequest(const std::string& request, const std::string& response) override;
    // The next download of that script shows no spinner.
    void dontShowSpinnerOnNextRequest(const std::string& phpName);
    // Builds the spinner once and shows it unless it is showing.
    void drawLoadingOverlay();
    // Hides a showing spinner 0.5 s later.
    void hideLoadingOverlay();

    bool showLoadingOverlay() const { return showLoadingOverlay_; }
    void setShowLoadingOverlay(bool show) { showLoadingOverlay_ = show; }
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return loadingOverlay_; }
    // Null: the next spinner is built afresh (the window was rebuilt).
    void setLoadingOverlay(std::shared_ptr<LoadingOverlay> overlay);

    // Readable from any thread (a crash report may read them at any moment).
    std::optional<std::string> lastRequest() const;
    void setLastRequest(std::optional<std::string> request);
    std::optional<std::string> lastResponse() const;
    void setLastResponse(std::optional<std::string> response);

    std::vector<std::string> arrayRequestsWithoutSpinner() const;

    KLRequestHandler(const KLRequestHandler&) = delete;
    KLRequestHandler& operator=(const KLRequestHandler&) = delete;

private:
    friend class base::Shared<KLRequestHandler>;
    KLRequestHandler() = default;
    static base::Shared<KLRequestHandler> shared_;

    // The visible part, on the main thread.
    void showAnswer(const Json& response, std::int32_t status);
    void storePublications(const Json& response);
    void showStatus(const Json& response, std::int32_t status);
    void showGenericMessage(const Json& response);
    static std::int32_t readStatus(const Json& response);

    bool showLoadingOverlay_ = false;
    std::atomic<bool> sendedLog_{false};
    std::shared_ptr<LoadingOverlay> loadingOverlay_;

    mutable std::mutex mutex_; // the two texts and the no-spinner list
    std::optional<std::string> lastRequest_;
    std::optional<std::string> lastResponse_;
    std::vector<std::string> arrayRequestsWithoutSpinner_;

    base::DelayedCalls delayedCalls_; // main thread
};
