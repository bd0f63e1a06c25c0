#pragma once

#include "platform/net/Error.h"
#include "platform/ui/WebRequest.h"

namespace ui {

class WebView;

// Told how a web view's loads go, on the main thread. Every method is
// optional. Each load that started ends with exactly one of
// webViewDidFinishLoad and webViewDidFailLoadWithError.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // Asked before every load and every redirect; false refuses it (a refused
    // redirect fails the load it belongs to).
    virtual bool webViewShouldStartLoadWithRequest(WebView& /*webView*/, const WebRequest& /*request*/,
                                                   WebViewNavigationType /*type*/)
    {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& /*webView*/) {}
    // Each response, redirects included, before the load goes on (the game
    // reads its headers here).
    virtual void webViewDidReceiveResponse(WebView& /*webView*/, const WebResponse& /*response*/) {}
    // The page is shown; webView.response() is its response (an error
    // page, a 404 or a 500, is shown and finishes too).
    virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
    // A transport failure, a refused redirect, or stopLoading (code
    // net::ErrorCode::Cancelled).
    virtual void webViewDidFailLoadWithError(WebView& /*webView*/, const net::Error& /*error*/) {}
};

} // namespace ui
