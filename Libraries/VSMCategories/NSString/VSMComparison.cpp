#include "Libraries/VSMCategories/NSString/VSMComparison.h"

namespace VSMComparison {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view takeDigits(std::string_view text, std::size_t& position)
{
    std::size_t start = position;
    while (position < text.size() && isDigit(text[position]))
        ++position;
    std::string_view digits = text.substr(start, position - start);
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

} // namespace

std::strong_ordering vsm_compareByIntValue(std::string_view text, std::string_view other)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < text.size() && j < other.size()) {
        if (isDigit(text[i]) && isDigit(other[j])) {
            // Without leading zeros, a longer run is a larger number; runs of
            // the same length compare digit by digit. No overflow on long runs.
            std::string_view a = takeDigits(text, i);
            std::string_view b = takeDigits(other, j);
            if (a.size() != b.size())
                return a.size() <=> b.size();
            if (auto order = a.compare(b); order != 0)
                return order <=> 0;
            continue;
        }
        auto a = static_cast<unsigned char>(text[i++]);
        auto b = static_cast<unsigned char>(other[j++]);
        if (a != b)
            return a <=> b;
    }
    return (text.size() - i) <=> (other.size() - j);
}

} // namespace VSMComparison
