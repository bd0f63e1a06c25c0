#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What the client's code asks of the game server, read from its source files:
// the scripts it sends and the texts it shows. The coverage tests compare it
// with what local play answers, so a script or a text the client gains fails
// them until the stand-in server has it.
namespace client_scan {

struct SourceFile {
    std::string path; // relative to the source root
    std::string code; // without comments
};

// Every .cpp and .h of the client's folders (Libraries, Managers, screens, app).
std::vector<SourceFile> readClientSources(const std::string& sourceRoot);

struct Scripts {
    std::map<std::string, std::string> names; // script name to a file sending it
    std::vector<std::string> unresolved;      // "file: expression" of calls the scan cannot name
};

// The first argument of every requestToPHPName...(...) call: a literal, a
// class constant ("kScript", "Class::kScript", inherited ones too) or the
// script of a forwarding helper's literal argument.
Scripts scriptsSent(const std::vector<SourceFile>& sources);

using TextKey = std::pair<std::string, std::string>; // section, reference

// Every (section, reference) written as literals: calls of
// getTextWithSection and of the files' own text helpers, literal pairs and
// runs that start with a known section, both sides of a literal ternary.
// `knownSections` adds the sections of the served texts to those the calls name.
std::map<TextKey, std::string> textsAskedFor(const std::vector<SourceFile>& sources,
                                             const std::set<std::string>& knownSections);

} // namespace client_scan
