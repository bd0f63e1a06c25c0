#pragma once

#include "platform/base/Json.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// One answer the stand-in server gives to one request: a well-formed
// response, or one of the misbehaviours real networks produce. Built with the
// factories below and refined with the with...() copies, e.g.
//   Answer::json({{"status", 0}}).withDelay(0.5)
struct Answer {
    enum class Kind {
        Normal,    // status, headers and body as given
        Drop,      // the connection is closed before any header is sent
        ShortBody, // Content-Length announces more bytes than are sent
    };

    Kind kind = Kind::Normal;
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    double delaySeconds = 0;     // real time waited before answering
    bool gzip = false;           // sent gzip-compressed whatever the client accepts
    std::size_t declaredLength = 0; // ShortBody: the announced Content-Length

    static Answer json(const Json& value, int status = 200);
    static Answer raw(int status, std::string contentType, std::string body);
    static Answer html(int status, std::string body);
    static Answer dropConnection();
    // Announces `declaredLength` bytes, sends `sent`, then closes.
    static Answer shortBody(std::string sent, std::size_t declaredLength);
    // A status-0 JSON answer of about `bytes` bytes (padding in "relleno").
    static Answer large(std::size_t bytes);

    Answer withDelay(double seconds) const;
    Answer withHeader(std::string name, std::string value) const;
    Answer gzipped() const;
};

} // namespace standin
