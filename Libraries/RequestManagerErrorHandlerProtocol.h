#pragma once

#include "platform/base/Json.h"
#include "platform/net/Error.h"

// Judges the answers of requests sent with default handling and hears of
// failures. The request manager holds it weakly: a handler that went away is
// no handler.
class RequestManagerErrorHandlerProtocol {
public:
    virtual ~RequestManagerErrorHandlerProtocol() = default;

    // True when the answer is an error that must not reach the caller. Called
    // on the thread that runs the request: a worker, or the main thread for
    // the retry of a 449, where the handler does its main-thread part at once
    // (the call below is then not made).
    virtual bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json& response) = 0;
    // What the answer shows on the main thread (the request manager has
    // applied what it changes just before). Called there for
    // every answer judged on a worker, in the same call that then hands the
    // answer to the caller or drops it as an error, so it always comes first;
    // the worker does not wait.
    virtual void requestManagerErrorHandlerShouldProcessResponse(const Json& response) = 0;
    // A transport failure or an unreadable answer. Called on the main thread;
    // the worker does not wait.
    virtual void requestManagerFoundErrorInRequest(const net::Error& error) = 0;
};
