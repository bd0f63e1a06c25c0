#include "platform/net/HttpClient.h"
#include "platform/base/AsciiCase.h"
#include "platform/net/ExchangeLog.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace net {

void initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("[HttpClient] curl_global_init failed");
    });
}

namespace {

// Runs before main(), so libcurl is ready before any thread exists in
// programs that link the client.
const bool initializedAtStart = (initialize(), true);

std::atomic<bool> hostNameLookupsRefused{false};
std::atomic<int> inFlight{0};

// Counts a transfer in flight for as long as it lives.
struct InFlight {
    InFlight() { inFlight.fetch_add(1); }
    ~InFlight() { inFlight.fetch_sub(1); }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Whether reaching the URL's host means looking its name up: true for a
// name, false for an address (IPv4, or IPv6 in brackets) or localhost, which
// libcurl answers itself, and for a URL libcurl cannot read (it fails as a
// bad URL before any look-up).
bool needsNameLookup(const std::string& address)
{
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return false;
    char* part = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK || !part)
        return false;
    std::string host(part);
    curl_free(part);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (base::equalsIgnoringAsciiCase(host, "localhost"))
        return false;
    in6_addr binary{};
    return ::inet_pton(AF_INET, host.c_str(), &binary) != 1 && ::inet_pton(AF_INET6, host.c_str(), &binary) != 1;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

struct Transfer {
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.bodyTooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

size_t onHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto& headers = static_cast<Transfer*>(user)->response.headers;
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    // A status line starts the headers of a new response (after a redirect or
    // an interim 100): only the final response's headers are kept.
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return bytes;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return bytes;
    headers.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
    return bytes;
}

int errorCodeFor(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return ErrorCode::TimedOut;
    case CURLE_COULDNT_CONNECT:
        return ErrorCode::CannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ErrorCode::CannotFindHost;
    case CURLE_GOT_NOTHING:   // closed before the headers
    case CURLE_PARTIAL_FILE:  // body shorter than its Content-Length
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return ErrorCode::NetworkConnectionLost;
    case CURLE_URL_MALFORMAT:
        return ErrorCode::BadURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return ErrorCode::UnsupportedURL;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS:
        return ErrorCode::BadServerResponse;
    case CURLE_BAD_CONTENT_ENCODING:
        return ErrorCode::CannotDecodeContent;
    case CURLE_ABORTED_BY_CALLBACK:
        return ErrorCode::Cancelled;
    default:
        return ErrorCode::Unknown;
    }
}

long millis(double seconds)
{
    return static_cast<long>(std::ceil(seconds * 1000.0));
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Longest wait for the network between two looks at the transfer's state;
// a cancellation wakes the wait at once.
constexpr int kLongestPollMillis = 1000;

// One easy handle driven through a multi handle of its own (what
// curl_easy_perform does inside), so that the wait for the network can be
// woken by a cancellation.
class MultiTransfer {
public:
    explicit MultiTransfer(CURL* easy) : easy_(easy), multi_(curl_multi_init())
    {
        if (multi_ && curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
            curl_multi_cleanup(multi_);
            multi_ = nullptr;
        }
    }
    ~MultiTransfer()
    {
        if (!multi_)
            return;
        curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
    }
    MultiTransfer(const MultiTransfer&) = delete;
    MultiTransfer& operator=(const MultiTransfer&) = delete;

    bool ok() const { return multi_ != nullptr; }
    CURLM* multi() const { return multi_; }

    CURLcode run(const TransferCancellation* cancellation)
    {
        while (true) {
            int running = 0;
            if (curl_multi_perform(multi_, &running) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (running == 0)
                return finalResult();
            if (cancellation && cancellation->isCancelled())
                return CURLE_ABORTED_BY_CALLBACK;
            if (curl_multi_poll(multi_, nullptr, 0, kLongestPollMillis, nullptr) != CURLM_OK)
                return CURLE_FAILED_INIT;
        }
    }

private:
    CURLcode finalResult()
    {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_)
                return message->data.result;
        return CURLE_FAILED_INIT;
    }

    CURL* easy_;
    CURLM* multi_;
};

} // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (base::equalsIgnoringAsciiCase(key, name))
            return value;
    return std::nullopt;
}

int HttpClient::drive(void* easy, TransferCancellation* cancellation)
{
    MultiTransfer transfer(static_cast<CURL*>(easy));
    if (!transfer.ok())
        return CURLE_OUT_OF_MEMORY;
    if (cancellation && !cancellation->attach(transfer.multi()))
        return CURLE_ABORTED_BY_CALLBACK;
    const CURLcode result = transfer.run(cancellation);
    if (cancellation)
        cancellation->detach(transfer.multi());
    return result;
}

void refuseHostNameLookups() { hostNameLookupsRefused.store(true); }

int transfersInFlight() { return inFlight.load(); }

HttpResponse HttpClient::perform(const HttpRequest& request) const
{
    const InFlight counted;
    initialize();
    Transfer transfer;
    transfer.maxBodyBytes = request.maxBodyBytes;
    if (hostNameLookupsRefused.load() && needsNameLookup(request.url)) {
        std::fprintf(stderr, "[HttpClient] host name look-ups are refused here: %s\n", request.url.c_str());
        transfer.response.error =
            Error{kErrorDomain, ErrorCode::CannotFindHost, "host name look-ups are refused: " + request.url};
        return transfer.response;
    }

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        transfer.response.error = Error{kErrorDomain, ErrorCode::Unknown, "curl_easy_init failed"};
        return transfer.response;
    }
    CURL* curl = easy.get();

    std::unique_ptr<curl_slist, ListDeleter> headerList;
    auto addHeader = [&](const std::string& line) {
        curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
        if (grown) {
            (void)headerList.release();
            headerList.reset(grown);
        }
    };
    bool callerSetExpect = false;
    for (const auto& [name, value] : request.headers) {
        callerSetExpect = callerSetExpect || base::equalsIgnoringAsciiCase(name, "Expect");
        // "Name;" is libcurl's way to send a header with an empty value.
        addHeader(value.empty() ? name + ";" : name + ": " + value);
    }
    if (!callerSetExpect)
        addHeader("Expect:"); // no 100-continue round trip before large bodies

    double timeout = request.timeout > 0 ? request.timeout : kDefaultTimeout;
    double connectTimeout =
        request.connectTimeout > 0 ? request.connectTimeout : std::min(kDefaultConnectTimeout, timeout);

    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis(timeout));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis(connectTimeout));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // Empty: offer every encoding libcurl can decode, and decode whatever the
    // server sends, also when the caller wrote its own Accept-Encoding.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // The stand-in server and local play run on loopback: never via a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kolvane/1.0 (Linux)");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }

    const auto result = static_cast<CURLcode>(drive(curl, request.cancellation.get()));

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);

    if (result != CURLE_OK) {
        std::string detail = errorText[0] ? errorText : curl_easy_strerror(result);
        int code = transfer.bodyTooLarge ? ErrorCode::DataLengthExceedsMaximum : errorCodeFor(result);
        if (result == CURLE_ABORTED_BY_CALLBACK)
            detail = "cancelled";
        if (transfer.bodyTooLarge)
            detail = "response body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        transfer.response.error =
            Error{kErrorDomain, code, "curl " + std::to_string(static_cast<int>(result)) + ": " + detail};
        transfer.response.body.clear(); // a partial body is no answer
    }
    ExchangeLog::addIfRecording({request.method, request.url, request.body, transfer.response.status});
    return transfer.response;
}

} // namespace net
