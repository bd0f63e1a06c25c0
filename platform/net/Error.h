#pragma once

#include <string>

namespace net {

// Failures of the transport, as the layers above see them: a domain, a stable
// code and a text for logs and error messages. HTTP statuses (4xx, 5xx) are
// never errors here: they arrive as the response's status.
struct Error {
    std::string domain;
    int code = 0;
    std::string description;
};

// The domain of every error the HTTP client reports.
inline constexpr const char* kErrorDomain = "net.curl";

// Stable codes, independent of the libcurl version. The values follow the
// URL-loading codes that callers written against the device platform know.
namespace ErrorCode {
inline constexpr int Unknown = -1;
inline constexpr int Cancelled = -999;
inline constexpr int BadURL = -1000;
inline constexpr int TimedOut = -1001;
inline constexpr int UnsupportedURL = -1002;
inline constexpr int CannotFindHost = -1003;
inline constexpr int CannotConnectToHost = -1004;
inline constexpr int NetworkConnectionLost = -1005; // closed before the headers, or mid-body
inline constexpr int BadServerResponse = -1011;
inline constexpr int CannotDecodeContent = -1016;
inline constexpr int DataLengthExceedsMaximum = -1103;
} // namespace ErrorCode

} // namespace net
