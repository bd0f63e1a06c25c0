#pragma once

#include "platform/net/HttpClient.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A page request a web view loads: GET by default, or a POST with a body.
struct WebRequest {
    std::string url;
    std::string method = "GET";
    std::vector<net::Header> headers; // sent as given, before the cookies
    std::string body;
    double timeout = 0; // seconds; 0: the HTTP client's default

    static WebRequest get(std::string url)
    {
        WebRequest request;
        request.url = std::move(url);
        return request;
    }
    static WebRequest post(std::string url, std::string body, std::vector<net::Header> headers = {})
    {
        WebRequest request;
        request.url = std::move(url);
        request.method = "POST";
        request.body = std::move(body);
        request.headers = std::move(headers);
        return request;
    }
};

// One response the web view received: a page, or a redirect on the way to
// one. Header names are compared without regard to case.
struct WebResponse {
    std::string url;
    int status = 0;
    std::vector<net::Header> headers;

    // The first header of that name ("x-vsm_account" finds "X-vsm_account").
    std::optional<std::string> header(std::string_view name) const;
};

// Why a load starts, as the delegate is told.
enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

} // namespace ui
