/*
 * Reads a list of excused layout faults and answers which entry, if any, lets a given fault stand.
 * fromFile() hands the file's text to parse(), which keeps the entries in the order of their
 * lines; find() then takes the first entry that matches and sets its used flag. used(), unused()
 * and stale() only read that flag, so they mean something once the faults have gone through
 * find(). The entry pointers handed out point into the list's own vector and must not outlive the
 * list.
 */
#include "platform/shell/layout/LayoutExceptions.h"

#include "platform/shell/layout/LayoutFault.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace shell {
namespace {

// The parts point into the caller's text, which must outlive them. An empty path gives one empty
// part, not an empty vector.
std::vector<std::string_view> segments(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        // On the last part `slash` is npos; the count is then far too large and substr() cuts it
        // to what remains.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

// "Label[*]" matches a Label at any index; other segments match themselves.
bool segmentMatches(std::string_view pattern, std::string_view segment)
{
    if (pattern.ends_with("[*]")) {
        // Only "*]" is removed: "Label[*]" becomes "Label[", which matches "Label[3]" but not
        // "LabelView[3]".
        pattern.remove_suffix(2);
        return segment.starts_with(pattern) && segment.ends_with("]");
    }
    return pattern == segment;
}

// "**" stands for any number of steps (none too).
bool stepsMatch(const std::vector<std::string_view>& pattern, std::size_t p, const std::vector<std::string_view>& path,
                std::size_t s)
{
    if (p == pattern.size())
        return s == path.size();
    if (pattern[p] == "**")
        return stepsMatch(pattern, p + 1, path, s) || (s < path.size() && stepsMatch(pattern, p, path, s + 1));
    return s < path.size() && segmentMatches(pattern[p], path[s]) && stepsMatch(pattern, p + 1, path, s + 1);
}

bool whereMatches(const std::string& pattern, const std::string& where)
{
    return pattern == where || (pattern == "live:*" && where.starts_with("live:"));
}

} // namespace

bool LayoutExceptions::pathMatches(const std::string& pattern, const std::string& path)
{
    return stepsMatch(segments(pattern), 0, segments(path), 0);
}

LayoutExceptions LayoutExceptions::parse(const std::string& text, std::vector<std::string>& problems)
{
    LayoutExceptions list;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // "\r" counts as blank because fromFile() reads in binary, where a CRLF file keeps it at
        // the end of each line.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // The first " -- " splits the line, so a reason may hold another one.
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
        // The path is read last, so it is empty when any of the four words is missing; `extra`
        // catches a fifth, such as a path with a space in it.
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
    for (const auto& entry : entries_)
        if (whereMatches(entry.where, where) && (entry.device == "*" || entry.device == device) &&
            entry.check == fault.check && pathMatches(entry.path, fault.path)) {
            // Only the first match is marked: a later entry covering the same fault stays unused
            // unless another fault reaches it. `used` is mutable so that this const lookup can set
            // it.
            entry.used = true;
            return &entry;
        }
    return nullptr;
}

std::vector<const LayoutExceptions::Entry*> LayoutExceptions::unused(const std::string& wherePrefix) const
{
    return withUse(false, wherePrefix);
}

std::vector<const LayoutExceptions::Entry*> LayoutExceptions::used(const std::string& wherePrefix) const
{
    return withUse(true, wherePrefix);
}

std::vector<const LayoutExceptions::Entry*> LayoutExceptions::withUse(bool used, const std::string& wherePrefix) const
{
    std::vector<const Entry*> found;
    for (const auto& entry : entries_)
        if (entry.used == used && entry.where.starts_with(wherePrefix))
            found.push_back(&entry);
    return found;
}

std::vector<const LayoutExceptions::Entry*>
LayoutExceptions::stale(const std::string& device, const std::function<bool(const std::string& where)>& checked) const
{
    std::vector<const Entry*> found;
    // `checked` gets WHERE as the list writes it, so it must also give an answer for "live:*".
    for (const auto& entry : entries_)
        if (!entry.used && (entry.device == "*" || entry.device == device) && checked(entry.where))
            found.push_back(&entry);
    return found;
}

std::string LayoutExceptions::describe(const Entry& entry)
{
    return "line " + std::to_string(entry.line) + " (" + entry.where + " " + entry.device + " " + entry.check + " " +
           entry.path + ")";
}

std::string LayoutExceptions::line(const std::string& where, const std::string& device, const LayoutFault& fault)
{
    return where + " " + device + " " + fault.check + " " + fault.path + " -- " + fault.detail;
}

} // namespace shell
