#pragma once

#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace base {

// Small persistent preferences by key, JSON-typed. The values live in memory
// and reach the disk with synchronize() (also done on destruction when there
// are unsaved changes). The file is a KeptFile: written atomically with a
// second copy, a damaged copy set aside (never deleted) and logged, the
// values read from the other; with neither left the defaults start empty.
// Safe to use from any thread.
class UserDefaults {
public:
    // The process-wide defaults, stored in <preferences>/defaults.json under
    // the data root (see Paths.h), loaded on first use.
    // Dropping it (SharedRegistry) saves unsaved changes first; the next
    // standard() reads the current data root again.
    static UserDefaults& standard();

    explicit UserDefaults(std::filesystem::path file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value, else the registered default, else null.
    Json get(const std::string& key) const;
    // Setting null removes the key, as storing nil does on the platform.
    void set(const std::string& key, Json value);
    void remove(const std::string& key);

    // Typed readers with the platform's coercions: numbers, booleans and
    // numeric text convert into one another ("12abc" reads 12; "YES", "true",
    // "1" read true); anything else reads 0 / false / nullopt.
    int64_t integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    std::optional<std::string> stringForKey(const std::string& key) const;

    // Fallback values for keys that were never set; kept in memory only.
    void registerDefaults(const Json& defaults);

    // Writes unsaved changes to the file. True when the file holds every value
    // afterwards (also when nothing had changed).
    bool synchronize();

    // Registered defaults overlaid with the stored values.
    Json dictionaryRepresentation() const;

    const std::filesystem::path& file() const { return file_; }

    // The names the Objective-C code uses.
    Json objectForKey(const std::string& key) const { return get(key); }
    void setObject(Json value, const std::string& key) { set(key, std::move(value)); }
    void setInteger(int64_t value, const std::string& key) { set(key, value); }
    void setBool(bool value, const std::string& key) { set(key, value); }
    void removeObjectForKey(const std::string& key) { remove(key); }

private:
    static Shared<UserDefaults> standard_;
    void loadLocked() const;
    bool saveLocked();
    Json lookupLocked(const std::string& key) const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable Json values_ = Json::object();
    Json registered_ = Json::object();
    bool dirty_ = false;
    // Set when a damaged file could not be moved aside: it is never written
    // over, so whatever it held can still be recovered by hand.
    mutable bool writeBlocked_ = false;
};

} // namespace base
