#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <string>
#include <vector>

namespace standin {

// The fixture folder of this source tree (server/fixtures).
std::string defaultFixturesDir();

// True for names safe to use as one file name inside a fixture folder:
// letters, digits, "_", "-" and ".", not starting with ".".
bool isSafeFileName(const std::string& name);

// The answer server/fixtures/<script>.json holds for an "op": the file is a
// JSON object keyed by op value; "*" (or "default") answers any other op and
// requests without one. The text "{{base_url}}" in the file stands for the
// server's own base URL (content-network bases, links). An entry keyed
// "<op>/<tipo>" answers that op when the request's "tipo" has that value
// (the shields and the cash packs of one script, say). An entry keyed
// "<op>/<name>=<value>" answers that op when the request's argument <name>
// has that value (the tournaments of one pack, one tournament's play); it
// comes before the others, and of several such entries that match, the first
// in key order answers.
struct FixtureAnswer {
    enum class State { Found, NoFile, NoEntry, Broken };
    State state = State::NoFile;
    Json answer;         // when Found
    std::string problem; // when Broken: what is wrong with the file
};

// A request's argument by name; empty when it has none.
using FixtureField = std::function<std::string(const std::string& name)>;

FixtureAnswer lookUpFixture(const std::string& fixturesDir, const std::string& script, const std::string& op,
                            const std::string& baseUrl, const FixtureField& field = {});
// The same for a request whose only argument that matters is its "tipo".
FixtureAnswer lookUpFixture(const std::string& fixturesDir, const std::string& script, const std::string& op,
                            const std::string& baseUrl, const std::string& tipo);

// A variant may name several folders of server/fixtures/variants/, separated
// by commas ("league-vacancies,rich"): a script answers from the first that
// has its file. The names in order; empty for an empty list.
std::vector<std::string> variantFolders(const std::string& variant);
// True when every name of the list is a safe file name.
bool isSafeVariant(const std::string& variant);

// A variant's login answer holds only what it changes: it takes every key of
// the plain one it lacks, and every key of the plain user record ("usuario")
// and of its "datos" that its own lacks (the richer player of a variant
// names only his balances).
void inheritLogin(Json& variantLogin, const Json& plainLogin);

// A variant's configuration answer takes every key of the plain one that it
// does not have itself (the automatic "login"), every value of its "config"
// and its texts ("textos") by section and reference: a variant holds only
// what it changes, and no text goes missing.
void inheritConfiguration(Json& variantConfiguration, const Json& plainConfiguration);

// The whole content of a file, or false when it cannot be read.
bool readFile(const std::string& path, std::string& content);

} // namespace standin
