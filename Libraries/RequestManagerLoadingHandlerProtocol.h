#pragma once

#include <string>

// Told when downloads begin and end (the spinner). Held weakly by the request
// manager.
class RequestManagerLoadingHandlerProtocol {
public:
    virtual ~RequestManagerLoadingHandlerProtocol() = default;

    // Main thread; the worker does not wait.
    virtual void requestManagerWillBeginDownloadingDataOfRequestPHPName(const std::string& phpName) = 0;
    // Main thread; the worker does not wait.
    virtual void requestManagerDidEndDownloadingDataOfRequestPHPName(const std::string& phpName) = 0;
    // Optional. Main thread, after an answer was handled (delivered, or
    // reported as an error), with "<url>?<escaped body>" and the answer's
    // body as text.
    virtual void requestManagerFinishedProcessingRequest(const std::string& /*request*/,
                                                         const std::string& /*response*/)
    {
    }
};
