#pragma once

#include "platform/base/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One prepared social-network post, read from an entry of an answer's
// "publicar" list.
class KLFacebookPublication {
public:
    // The post's parameters, in the order the network receives them.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Any entry reads: a key that is missing or not a text (or a number)
    // leaves its field unset, a "tipo" that is no number reads 0.
    static KLFacebookPublication initWithDictionary(const Json& entry);

    // The content network's base immediately followed by the name (no device
    // prefix); nullopt without a name or while the base is unknown.
    static std::optional<std::string> CDNFacebookImageName(const std::optional<std::string>& name);

    // "app_id" and "link" of the configuration, then "name", "picture",
    // "caption", "message" and "description" for the fields that are set; a
    // configuration value that is missing is left out too.
    Parameters getPublicationParamethers() const;

    const std::optional<std::string>& imageName() const { return imageName_; }
    void setImageName(std::optional<std::string> value) { imageName_ = std::move(value); }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> value) { message_ = std::move(value); }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> value) { title_ = std::move(value); }
    // "concept" is a keyword of the language.
    const std::optional<std::string>& conceptText() const { return concept_; }
    void setConceptText(std::optional<std::string> value) { concept_ = std::move(value); }
    const std::optional<std::string>& description() const { return description_; }
    void setDescription(std::optional<std::string> value) { description_ = std::move(value); }
    std::int32_t type() const { return type_; }
    void setType(std::int32_t value) { type_ = value; }

private:
    std::optional<std::string> imageName_, message_, title_, concept_, description_;
    std::int32_t type_ = 0;
};
