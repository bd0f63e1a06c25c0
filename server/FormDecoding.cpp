/*
 * Turns a form body into named fields in one pass. Pairs are split at "&" and "=" before anything
 * is decoded, so an escaped "%26" or "%3D" stays inside its name or value. A malformed pair does
 * not stop the pass: the first one sets the error, and later pairs are still read.
 */
#include "server/FormDecoding.h"

#include "platform/base/Hex.h"

namespace standin {

std::optional<std::string> decodeFormComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        if (c != '%') {
            out += c;
            continue;
        }
        // Both digits must lie inside the text: "%41" has size 3 and passes with i + 2 = 2, then
        // gives 4 * 16 + 1 = 65, "A".
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = base::hexDigitValue(text[i + 1]);
        int low = base::hexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

DecodedForm decodeForm(std::string_view body)
{
    DecodedForm form;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty())
            continue;
        std::size_t equals = pair.find('=');
        std::string_view rawName = pair.substr(0, equals);
        std::string_view rawValue = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        auto name = decodeFormComponent(rawName);
        auto value = decodeFormComponent(rawValue);
        if (!name || !value) {
            if (form.error.empty())
                form.error = "malformed percent escape in \"" + std::string(pair) + "\"";
            // Only the half that failed stays raw: "a+b=%G1" is stored under "a b" with the value
            // "%G1".
            form.fields[std::string(name ? *name : std::string(rawName))] = value ? *value : std::string(rawValue);
            continue;
        }
        form.fields[*name] = *value;
    }
    return form;
}

} // namespace standin
