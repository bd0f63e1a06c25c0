#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>

// The application's information property list: "Info.plist" in the resources
// folder, facts of the build read by key (the help desk's host "ZDURL" and
// ticket tag "ZDTAG", the languages the application speaks
// "CFBundleLocalizations" and its own "CFBundleDevelopmentRegion"). Read at each call, as it is asked rarely and a test
// may point the resources elsewhere. A missing file reads as empty; one that
// is not a property list of a dictionary too, with a log line.
namespace base {

Json infoDictionary();
// The key's value when it is a text; empty otherwise (missing, a number).
std::optional<std::string> infoDictionaryString(const std::string& key);

} // namespace base
