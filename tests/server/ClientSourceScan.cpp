/*
 * Scans a client's C++ sources as plain text to find which script names its requests send and
 * which (section, reference) text pairs it asks for. readClientSources loads the files and strips
 * their comments, and its result feeds both scriptsSent and textsAskedFor, which share no state
 * beyond that list. Both make one pass over all the files to gather names, then another to match
 * calls against them, because a constant or section may stand in a later file than its use. The
 * matching rests on small position-based helpers that skip spaces, cut out a literal or identifier
 * and find calls; there is no real parsing, so results depend on how the code is spelled.
 */
#include "tests/server/ClientSourceScan.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace client_scan {

namespace {

namespace fs = std::filesystem;

// The code without // and /* */ comments; string and character literals kept.
std::string withoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Literals are copied whole so that a "//" inside one, as in a URL, is not taken for a
        // comment. The inner loop steps over a backslash and the character after it, so an escaped
        // quote does not end the literal.
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\')
                    ++i;
            // The loop stops on the closing quote, hence the + 1. For an unterminated literal
            // append cuts the count at the end of the text.
            out.append(text, start, i - start + 1);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            // The loop above stops on the newline and the outer ++i then skips it, so it is
            // written here to keep the lines apart.
            out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            // end + 1 is the closing slash, which the outer ++i passes. An unclosed comment
            // swallows the rest of the text.
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            out += c;
        }
    }
    return out;
}

// The cast is needed because std::isalnum is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::size_t skipSpaces(const std::string& code, std::size_t at)
{
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])))
        ++at;
    return at;
}

// The string literal starting at `at` (after spaces) and where it ends.
std::optional<std::pair<std::string, std::size_t>> literalAt(const std::string& code, std::size_t at)
{
    at = skipSpaces(code, at);
    if (at >= code.size() || code[at] != '"')
        return std::nullopt;
    // The second member of the result is the position just past the closing quote, so a caller can
    // go on scanning from there.
    const std::size_t end = code.find('"', at + 1);
    if (end == std::string::npos)
        return std::nullopt;
    return std::make_pair(code.substr(at + 1, end - at - 1), end + 1);
}

// The identifier (with "::") starting at `at` (after spaces).
std::string identifierAt(const std::string& code, std::size_t at)
{
    at = skipSpaces(code, at);
    std::size_t end = at;
    while (end < code.size() && (isIdentifierChar(code[end]) || code[end] == ':'))
        ++end;
    // Empty when something other than an identifier stands there. The start must not lie beyond
    // the end of the code, or substr throws.
    return code.substr(at, end - at);
}

// Tells a text reference from other literals: "menu_title" passes, while "menu.png", "#ff0000" and
// the empty string do not.
bool isReference(const std::string& word)
{
    if (word.empty())
        return false;
    for (char c : word)
        if (!isIdentifierChar(c))
            return false;
    return true;
}

// Every position just after `word(` in the code, `word` standing alone.
std::vector<std::size_t> callsOf(const std::string& code, const std::string& word)
{
    std::vector<std::size_t> calls;
    // The parenthesis is part of the search, so looking for requestToPHPName does not hit
    // requestToPHPNameWithArgs. Declarations match as well as calls, and callers have to sort them
    // out.
    const std::string opening = word + "(";
    for (std::size_t at = code.find(opening); at != std::string::npos; at = code.find(opening, at + 1)) {
        if (at > 0 && isIdentifierChar(code[at - 1]))
            continue;
        calls.push_back(at + opening.size());
    }
    return calls;
}

// "static constexpr const char* kScript = "x";" and the like, by name.
std::map<std::string, std::string> constantsIn(const std::string& code)
{
    std::map<std::string, std::string> constants;
    // at is the space and at + 1 the k, so the name starts without a gap and its size gives the
    // position after it. For * kScript = "x" this stores kScript -> x. A comparison with == drops
    // out, since the second = is not a literal.
    for (std::size_t at = code.find(" k"); at != std::string::npos; at = code.find(" k", at + 1)) {
        const std::string name = identifierAt(code, at + 1);
        std::size_t after = skipSpaces(code, at + 1 + name.size());
        if (after < code.size() && code[after] == '=') {
            if (auto value = literalAt(code, after + 1))
                constants.emplace(name, value->first);
        }
    }
    return constants;
}

// Keeps the folder, so a .cpp and its .h give the same value but files of the same name in
// different folders do not.
std::string stem(const std::string& path)
{
    return fs::path(path).replace_extension().string();
}

// Drops the folder too; this is the key under which the constants and bases of a header and its
// source file are joined.
std::string className(const std::string& path)
{
    return fs::path(path).stem().string();
}

} // namespace

std::vector<SourceFile> readClientSources(const std::string& sourceRoot)
{
    std::vector<SourceFile> sources;
    for (const char* folder : {"Libraries", "Managers", "screens", "app"}) {
        // The iterator throws if one of these folders does not exist, so sourceRoot must hold all
        // four.
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(sourceRoot) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            // Paths are stored relative to the root because scriptsSent compares them with paths
            // such as "Libraries/VSMRequestManager.cpp".
            sources.push_back({fs::relative(entry.path(), sourceRoot).string(), withoutComments(text.str())});
        }
    }
    return sources;
}

Scripts scriptsSent(const std::vector<SourceFile>& sources)
{
    // Constants by class (the file pair of a class) and the base classes named in headers.
    std::map<std::string, std::map<std::string, std::string>> constantsByClass;
    std::map<std::string, std::vector<std::string>> basesByClass;
    for (const auto& file : sources) {
        for (const auto& [name, value] : constantsIn(file.code))
            constantsByClass[className(file.path)].emplace(name, value);
        // The 7 is the length of "public " with its space. The access label "public:" does not
        // match.
        for (std::size_t at = file.code.find("public "); at != std::string::npos; at = file.code.find("public ", at + 1))
            basesByClass[className(file.path)].push_back(identifierAt(file.code, at + 7));
    }
    // Looks in the owner first, then climbs through the first recorded base of each class. The
    // limit of four classes, the owner and three ancestors, also ends the walk if the recorded
    // bases form a circle. A class is found by its file name, so the two must agree.
    const auto resolve = [&](std::string owner, const std::string& constant) -> std::optional<std::string> {
        for (int depth = 0; depth < 4 && !owner.empty(); ++depth) {
            auto known = constantsByClass.find(owner);
            if (known != constantsByClass.end())
                if (auto found = known->second.find(constant); found != known->second.end())
                    return found->second;
            auto bases = basesByClass.find(owner);
            owner = bases == basesByClass.end() || bases->second.empty() ? std::string() : bases->second.front();
        }
        return std::nullopt;
    };
    // Helpers that hand their first argument on as the script.
    const std::set<std::string> forwarders = {"sendAccountChange"};

    Scripts scripts;
    for (const auto& file : sources) {
        // Comparing stems leaves out both the .h and the .cpp of each.
        if (stem(file.path) == stem("Libraries/VSMRequestManager.cpp") ||
            stem(file.path) == stem("Libraries/RequestInFlightGuard.h"))
            continue; // the request manager itself, and the guard that hands its calls on
        for (const char* call : {"requestToPHPName", "requestToPHPNameWithArgs"}) {
            for (std::size_t at : callsOf(file.code, call)) {
                if (auto literal = literalAt(file.code, at)) {
                    scripts.names.emplace(literal->first, file.path);
                    continue;
                }
                // Not a literal, so it is a constant, a variable or, in a declaration, the start
                // of the parameter's type: "const std::string& name" gives "const".
                const std::string argument = identifierAt(file.code, at);
                if (argument.empty() || argument == "const" || argument == "std::string_view" ||
                    argument == "std::string" || forwarders.count(argument))
                    continue; // a declaration
                // Foo::kScript splits into owner Foo and constant kScript; a bare kScript is
                // looked up in the class named after the current file.
                const auto colons = argument.rfind("::");
                const std::string owner = colons == std::string::npos ? className(file.path) : argument.substr(0, colons);
                const std::string constant = colons == std::string::npos ? argument : argument.substr(colons + 2);
                if (auto value = resolve(owner, constant)) {
                    scripts.names.emplace(*value, file.path);
                } else {
                    // An unresolved argument may be the parameter of a forwarding helper, whose
                    // literal is picked up at the helper's own calls below. It is therefore
                    // reported only if the file mentions no forwarder.
                    bool forwarded = false;
                    for (const auto& helper : forwarders)
                        forwarded = forwarded || file.code.find(helper) != std::string::npos;
                    if (!forwarded)
                        scripts.unresolved.push_back(file.path + ": " + argument);
                }
            }
        }
        for (const auto& helper : forwarders)
            for (std::size_t at : callsOf(file.code, helper))
                if (auto literal = literalAt(file.code, at))
                    scripts.names.emplace(literal->first, file.path);
    }
    return scripts;
}

std::map<TextKey, std::string> textsAskedFor(const std::vector<SourceFile>& sources,
                                             const std::set<std::string>& knownSections)
{
    // Sections seen as the first literal of a getTextWithSection call in any file join the known
    // ones. This must be complete before the scan below, which recognises a section by its value
    // alone.
    std::set<std::string> sections = knownSections;
    for (const auto& file : sources)
        for (std::size_t at : callsOf(file.code, "getTextWithSection"))
            if (auto section = literalAt(file.code, at))
                sections.insert(section->first);

    std::map<TextKey, std::string> texts;
    // The map keeps the first path for a pair; later uses of the same pair change nothing.
    const auto add = [&texts](const std::string& section, const std::string& reference, const std::string& path) {
        if (isReference(reference))
            texts.emplace(TextKey{section, reference}, path);
    };
    for (const auto& file : sources) {
        const std::string& code = file.code;
        // Literal runs and ternaries that start with a section.
        for (std::size_t at = code.find('"'); at != std::string::npos;) {
            auto literal = literalAt(code, at);
            if (!literal)
                break;
            const std::size_t next = literal->second;
            if (sections.count(literal->first)) {
                std::size_t after = skipSpaces(code, next);
                // With "comun" as a section, "comun", "yes", "no" adds comun/yes and comun/no. The
                // run ends when no comma follows or the next item is not a reference.
                while (after < code.size() && code[after] == ',') {
                    auto reference = literalAt(code, after + 1);
                    if (!reference || !isReference(reference->first))
                        break; // a picture name or a colour ends the run
                    add(literal->first, reference->first, file.path);
                    after = skipSpaces(code, reference->second);
                }
                // A comma left over means the run stopped at something else, such as a condition.
                // In "comun", ok ? "yes" : "no"; both branches are added. The question mark must
                // come before the next ;, { or } so that one from a later statement is not used.
                if (after < code.size() && code[after] == ',') {
                    // A literal ternary as the reference: cond ? "a" : "b".
                    const std::size_t end = code.find_first_of(";{}", after);
                    const std::size_t question = code.find('?', after);
                    if (question != std::string::npos && question < end) {
                        auto first = literalAt(code, question + 1);
                        const std::size_t colon = first ? skipSpaces(code, first->second) : std::string::npos;
                        if (first && colon < code.size() && code[colon] == ':') {
                            if (auto second = literalAt(code, colon + 1)) {
                                add(literal->first, first->first, file.path);
                                add(literal->first, second->first, file.path);
                            }
                        }
                    }
                }
            }
            // Resumes after this literal, not after the run, so that each reference is also tested
            // as a section. Starting past the closing quote keeps opening and closing quotes
            // paired.
            at = code.find('"', next);
        }
        // One-argument helpers of a file that fix the section:
        //   std::string word(const char* reference) { return ...getTextWithSection("comun", reference); }
        for (std::size_t at : callsOf(code, "getTextWithSection")) {
            auto section = literalAt(code, at);
            if (!section)
                continue;
            std::size_t comma = skipSpaces(code, section->second);
            if (comma >= code.size() || code[comma] != ',')
                continue;
            // A literal reference leaves this empty and was already handled by the run scan above;
            // only a named parameter points to a helper.
            const std::string parameter = identifierAt(code, comma + 1);
            if (parameter.empty() || code.compare(skipSpaces(code, comma + 1), 1, "\"") == 0)
                continue;
            // The helper: the nearest "name(const char* parameter" before the call.
            const std::size_t declared = code.rfind("* " + parameter, at);
            const std::size_t viewDeclared = code.rfind("std::string_view " + parameter, at);
            // npos is the largest value, so std::max may be used only when both spellings were
            // found.
            std::size_t best = declared == std::string::npos ? viewDeclared
                               : viewDeclared == std::string::npos ? declared : std::max(declared, viewDeclared);
            // A match more than 400 characters back is taken to belong to some other function.
            if (best == std::string::npos || at - best > 400)
                continue;
            const std::size_t open = code.rfind('(', best);
            if (open == std::string::npos)
                continue;
            // Walks back from the parenthesis over spaces and then over the name: std::string
            // word(const char* reference) gives word. For a lambda the character before the
            // parenthesis is ], so the name comes out empty.
            std::size_t nameEnd = open;
            while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(code[nameEnd - 1])))
                --nameEnd;
            std::size_t nameStart = nameEnd;
            while (nameStart > 0 && isIdentifierChar(code[nameStart - 1]))
                --nameStart;
            std::string helper = code.substr(nameStart, nameEnd - nameStart);
            if (helper.empty() || helper == "getTextWithSection") {
                // A lambda: "auto helper = [...](const char* parameter"
                const std::size_t equals = code.rfind('=', open);
                // The = must lie within 40 characters, room for a short capture list; the lambda's
                // name is then read backwards from it.
                if (equals == std::string::npos || open - equals > 40)
                    continue;
                std::size_t end = equals;
                while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])))
                    --end;
                std::size_t start = end;
                while (start > 0 && isIdentifierChar(code[start - 1]))
                    --start;
                helper = code.substr(start, end - start);
            }
            if (helper.empty())
                continue;
            // The helper's own declaration may match here too, but it starts with a type rather
            // than a literal and so adds nothing. Calls in other files are not searched.
            for (std::size_t call : callsOf(code, helper))
                if (auto reference = literalAt(code, call))
                    add(section->first, reference->first, file.path);
        }
    }
    return texts;
}

} // namespace client_scan
