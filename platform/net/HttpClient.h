#pragma once

#include "platform/net/Error.h"
#include "platform/net/TransferCancellation.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// Prepares libcurl for the process. Safe to call any number of times from any
// thread; HttpClient calls it itself, and programs may call it early in main()
// before they start threads.
void initialize();

// From now on, for the whole process, a request to a host given by name
// (neither an address nor localhost) fails at once with CannotFindHost and
// the name is never looked up. Test programs call it first: their servers
// are on loopback, and a look-up that a transfer left behind when it timed
// out or was cancelled runs on in libcurl's own thread, past the program's
// end.
void refuseHostNameLookups();

// How many requests the HTTP clients are sending or waiting on an answer
// for, on every thread: a script waits for the pictures a screen is still
// fetching before it judges how the screen reads.
int transfersInFlight();

using Header = std::pair<std::string, std::string>; // name, value

struct HttpRequest {
    std::string method = "GET"; // "GET", "POST", or another verb sent as is
    std::string url;
    std::vector<Header> headers; // sent in this order
    std::string body;            // bytes; sent for every method but GET and HEAD

    // Seconds; 0 takes the defaults. The whole exchange must finish within
    // `timeout` (60 s by default); the connection must be up within
    // `connectTimeout` (the smaller of 30 s and `timeout` by default).
    double timeout = 0;
    double connectTimeout = 0;

    // Bodies larger than this fail with DataLengthExceedsMaximum instead of
    // exhausting memory.
    std::size_t maxBodyBytes = 64u * 1024 * 1024;

    // A web view follows redirects itself, to see each response's headers
    // and cookies.
    bool followRedirects = true;

    // Set: the transfer fails with ErrorCode::Cancelled as soon as this is
    // cancelled.
    std::shared_ptr<TransferCancellation> cancellation;
};

struct HttpResponse {
    int status = 0;              // the HTTP status; 0 when none was received
    std::vector<Header> headers; // of the final response, in arrival order
    std::string body;            // decoded (gzip, deflate) bytes
    std::optional<Error> error;  // set when the transport failed

    bool ok() const { return !error.has_value(); }

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

// A blocking HTTP client. Each perform() uses its own connection, so one
// client (or many) may be used from any number of threads at once. It never
// raises signals, follows redirects, decodes compressed bodies whatever
// Accept-Encoding the caller sent, and reports HTTP statuses, 4xx and 5xx
// included, as responses rather than errors.
class HttpClient {
public:
    static constexpr double kDefaultTimeout = 60.0;
    static constexpr double kDefaultConnectTimeout = 30.0;

    HttpResponse perform(const HttpRequest& request) const;

private:
    // Drives one prepared libcurl handle to its end; a CURLcode.
    static int drive(void* easy, TransferCancellation* cancellation);
};

} // namespace net
