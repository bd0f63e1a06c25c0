#pragma once

#include <optional>
#include <string>
#include <string_view>

// Links that open the application: a partner's fan code to invite
// ("...fb...kl_fan_code=CODE?...") or a newspaper action ("...periodico_N").
// Pure functions; the application delegate keeps the decoded link until the
// loading or the next good session check, then acts on it.
namespace OpenedLinks {

inline constexpr std::string_view kFanCodePrefix = "kl_fan_code=";
inline constexpr std::string_view kNewspaperPrefix = "periodico_";

// The link's text with every "+" turned into a space, then percent-unescaped;
// nullopt when the unescaped bytes are not UTF-8 text.
std::optional<std::string> stringByDecodingURLFormatFromString(std::string_view link);

// The partner code of a social-network link: the text after "kl_fan_code="
// up to the first "?". Nullopt unless the link holds both "fb" and the
// prefix.
std::optional<std::string> partnerCode(std::string_view link);

// The newspaper action of a link holding "periodico_": the leading integer
// after the prefix (0 when none stands there, clamped to the int range). A
// link holding "fb" is never a newspaper link.
std::optional<int> newspaperAction(std::string_view link);

} // namespace OpenedLinks
