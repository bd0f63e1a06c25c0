/*
 * Compares two version texts by taking one dotted part off each at a time, until a pair differs or
 * both texts run out.
 */
#include "platform/base/VersionCompare.h"

#include <cstddef>

namespace base {
namespace {

// Splits the next part off the front of `version`.
std::string_view nextPart(std::string_view& version)
{
    size_t dot = version.find('.');
    std::string_view part = version.substr(0, dot);
    // Without a dot the whole text was the part, so nothing remains and the caller's loop can end.
    version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
    return part;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Digit runs compare by value without converting, so no length overflows.
int compareDigits(std::string_view a, std::string_view b)
{
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    // An empty run counts as zero: it comes from a part without leading digits or from a version
    // that ran out.
    if (a.empty())
        a = "0";
    if (b.empty())
        b = "0";
    // With leading zeros gone, the longer run is the larger number, so "10" beats "9"; runs of
    // equal length order as text.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

size_t digitCount(std::string_view part)
{
    size_t n = 0;
    while (n < part.size() && part[n] >= '0' && part[n] <= '9')
        ++n;
    return n;
}

int compareParts(std::string_view a, std::string_view b)
{
    size_t aDigits = digitCount(a);
    size_t bDigits = digitCount(b);
    if (int byNumber = compareDigits(a.substr(0, aDigits), b.substr(0, bDigits)))
        return byNumber;
    return sign(a.substr(aDigits).compare(b.substr(bDigits)));
}

} // namespace

int compareVersions(std::string_view a, std::string_view b)
{
    while (!a.empty() || !b.empty()) {
        if (int result = compareParts(nextPart(a), nextPart(b)))
            return result;
    }
    return 0;
}

} // namespace base
