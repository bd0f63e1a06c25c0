#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace device {

// Answers of the keychain; the values are the platform's status codes, which
// callers log.
enum class KeychainStatus : std::int32_t {
    Success = 0,
    IOError = -36,
    Param = -50,
    DuplicateItem = -25299,
    ItemNotFound = -25300,
    Decode = -26275,
};

// A generic-password item is found by account and service, and by access
// group when one is given. A query without an access group matches an item of
// any group; an item added without one belongs to the default group.
struct KeychainQuery {
    std::string account;
    std::string service;
    std::optional<std::string> accessGroup;
};

// The stand-in for the platform keychain: generic-password items kept in one
// file readable only by the user (0600), a base::KeptFile rewritten
// atomically with its second copy on every change. Every operation reads the
// file, so several instances on one file agree. A copy that cannot be read as
// a keychain is set aside (never overwritten) and the items come from the
// other; with neither left the keychain starts empty, and says so in the log
// with the file's name. Safe from any thread.
class Keychain {
public:
    // The process's keychain: "keychain.json" under the data root (see
    // platform/base/Paths.h), resolved at each call so tests can move it.
    static Keychain& shared();

    // A keychain in the data root (as shared()), or in `file`.
    Keychain() = default;
    explicit Keychain(std::filesystem::path file);

    // DuplicateItem when a matching item exists.
    KeychainStatus add(const KeychainQuery& query, std::string_view data);
    // Replaces the data of the first matching item; ItemNotFound when none.
    KeychainStatus update(const KeychainQuery& query, std::string_view data);
    // Success with the item's data in *data (when data is not null), or
    // ItemNotFound.
    KeychainStatus copyMatching(const KeychainQuery& query, std::string* data = nullptr);
    // Deletes every matching item; ItemNotFound when there was none.
    KeychainStatus remove(const KeychainQuery& query);

    std::filesystem::path file() const;

    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

private:
    std::optional<std::filesystem::path> file_;
    std::mutex mutex_;
};

} // namespace device
