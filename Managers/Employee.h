#pragma once

#include "platform/base/Json.h"

#include <string>

// One of the club's three employees (assistant coach, financial consultant,
// scout) as the server describes it. The employee screens read more of the
// record later; the club menu reads the picture name.
class Employee {
public:
    explicit Employee(Json dictionary);

    // The server's "imagen": a content-network image name (empty when none).
    const std::string& imageName() const { return imageName_; }
    // The whole record as received.
    const Json& dictionary() const { return dictionary_; }

private:
    Json dictionary_;
    std::string imageName_;
};
