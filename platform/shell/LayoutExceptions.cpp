/*
 * Reads a list of accepted layout faults and matches reported faults against it. fromFile loads
 * the text and hands it to parse, which keeps the well-formed lines and describes the others in
 * `problems`. find marks the entry it matches as used, and unused reads those marks, so it means
 * something only after the faults have been looked up.
 */
#include "platform/shell/LayoutExceptions.h"

#include "platform/shell/LayoutCheck.h"

#include <fstream>
#include <sstream>

namespace shell {

LayoutExceptions LayoutExceptions::parse(const std::string& text, std::vector<std::string>& problems)
{
    LayoutExceptions list;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // The first " -- " ends the fields, so a reason may itself contain one; the 4 below is the
        // separator's length.
        const auto dashes = line.find(" -- ");
        if (dashes == std::string::npos) {
            problems.push_back("line " + std::to_string(number) + ": no \" -- REASON\"");
            continue;
        }
        Entry entry;
        entry.line = number;
        entry.reason = line.substr(dashes + 4);
        std::istringstream words(line.substr(0, dashes));
        words >> entry.where >> entry.device >> entry.check >> entry.path;
        std::string extra;
        // `live:home * cut a/b -- bleeds` fills all four fields; a fifth word before the dashes is
        // refused, so a path cannot contain blanks.
        if (entry.path.empty() || (words >> extra) || entry.reason.find_first_not_of(' ') == std::string::npos) {
            problems.push_back("line " + std::to_string(number) + ": needs WHERE DEVICE CHECK PATH -- REASON");
            continue;
        }
        list.entries_.push_back(std::move(entry));
    }
    return list;
}

std::optional<LayoutExceptions> LayoutExceptions::fromFile(const std::filesystem::path& file,
                                                           std::vector<std::string>& problems)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back("cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), problems);
}

const LayoutExceptions::Entry* LayoutExceptions::find(const std::string& where, const std::string& device,
                                                      const LayoutFault& fault) const
{
    // The first match wins: a later duplicate stays unmarked and turns up in unused. The returned
    // pointer leads into entries_ and lasts no longer than this list.
    for (const auto& entry : entries_)
        if (entry.where == where && (entry.device == "*" || entry.device == device) && entry.check == fault.check &&
            entry.path == fault.path) {
            entry.used = true;
            return &entry;
        }
    return nullptr;
}

std::vector<const LayoutExceptions::Entry*> LayoutExceptions::unused(const std::string& wherePrefix) const
{
    std::vector<const Entry*> stale;
    for (const auto& entry : entries_)
        if (!entry.used && entry.where.starts_with(wherePrefix))
            stale.push_back(&entry);
    return stale;
}

// Writes the form parse reads, with the fault's detail as the reason.
std::string LayoutExceptions::line(const std::string& where, const std::string& device, const LayoutFault& fault)
{
    return where + " " + device + " " + fault.check + " " + fault.path + " -- " + fault.detail;
}

} // namespace shell
