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
    // on the worker thread that runs the request.
    virtual bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json& response) = 0;
    // Called on the main thread, just before the answer reaches the caller
    // (unless it was an error); the worker does not wait.
    virtual void requestManagerErrorHandlerShouldProcessResponse(const Json& response) = 0;
    // A transport failure or an unreadable answer. Called on the main thread;
    // the worker does not wait.
    virtual void requestManagerFoundErrorInRequest(const net::Error& error) = 0;
};
