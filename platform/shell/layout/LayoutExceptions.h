#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shell {

struct LayoutFault;

// The layout faults let stand, each with its reason: one a line,
//   WHERE DEVICE CHECK PATH -- REASON
// WHERE names the interface file, or "live:NAME" for a screen as a script
// left it ("live:*": any such screen); DEVICE is phone, phone-wide, tablet or
// * for all; CHECK and PATH as LayoutFault has them, where a step "Name[*]"
// in PATH matches that class at any index and a step "**" any number of
// steps, for a view that several screens show. "#" starts a comment line. A fault the list names
// is let stand; an entry that matched no fault is stale (the fault is gone,
// or the entry is wrong) and reported, so the list stays honest.
class LayoutExceptions {
public:
    struct Entry {
        std::string where, device, check, path, reason;
        int line = 0;
        mutable bool used = false;
    };

    // Unreadable lines are described in `problems`.
    static LayoutExceptions parse(const std::string& text, std::vector<std::string>& problems);
    static std::optional<LayoutExceptions> fromFile(const std::filesystem::path& file,
                                                    std::vector<std::string>& problems);

    // The entry that lets the fault stand, marked used; null when none.
    const Entry* find(const std::string& where, const std::string& device, const LayoutFault& fault) const;
    // The entries whose WHERE starts with `wherePrefix` no fault used, and
    // those some fault used.
    std::vector<const Entry*> unused(const std::string& wherePrefix = {}) const;
    std::vector<const Entry*> used(const std::string& wherePrefix = {}) const;
    // The stale entries after a check of the places `checked` accepts on
    // `device`: those for that device (or "*") that let no fault stand, as
    // the fault they excuse is gone or they name no view that has it.
    std::vector<const Entry*> stale(const std::string& device,
                                    const std::function<bool(const std::string& where)>& checked) const;
    // "line N (WHERE DEVICE CHECK PATH)": the entry, for a report.
    static std::string describe(const Entry& entry);

    // Whether a PATH as the list writes it names the view at `path`.
    static bool pathMatches(const std::string& pattern, const std::string& path);

    // How a fault is written in the list, for a person to paste.
    static std::string line(const std::string& where, const std::string& device, const LayoutFault& fault);

private:
    std::vector<const Entry*> withUse(bool used, const std::string& wherePrefix) const;

    std::vector<Entry> entries_;
};

} // namespace shell
