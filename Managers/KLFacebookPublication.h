#pragma once

#include "platform/base/Json.h"

#include <cstdint>
#include <optional>
#include <string>

// One prepared social-network post, read from an entry of an answer's
// "publicar" list.
class KLFacebookPublication {
public:
    static KLFacebookPublication initWithDictionary(const Json& entry);

    const std::optional<std::string>& imageName() const { return imageName_; }
    const std::optional<std::string>& message() const { return message_; }
    const std::optional<std::string>& title() const { return title_; }
    // "concept" is a keyword of the language.
    const std::optional<std::string>& conceptText() const { return concept_; }
    const std::optional<std::string>& description() const { return description_; }
    std::int32_t type() const { return type_; }

private:
    std::optional<std::string> imageName_, message_, title_, concept_, description_;
    std::int32_t type_ = 0;
};
