/*
 * Keeps settings as one JSON object in memory, read from its file on first access and written back
 * by synchronize() or the destructor. Public calls take the mutex, then load; the helpers ending
 * in Locked expect it to be held already. Lookups try the stored values first, then the registered
 * fallbacks, and the typed getters convert whatever they find. Changes only set a dirty flag,
 * which decides whether there is anything to write.
 */
#include "platform/base/UserDefaults.h"

#include "platform/base/KeptFile.h"
#include "platform/base/Paths.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace base {
namespace {


void defaultsLog(const std::string& message) { std::fprintf(stderr, "[UserDefaults] %s\n", message.c_str()); }

std::string_view skipLeadingSpace(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    return text;
}

// Leading integer of a text, as the platform reads "12abc" (12), " -3" (-3) or
// "3.7" (3); clamped at the limits, 0 when there is none.
int64_t integerFromText(std::string_view text)
{
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are taken off first.
    text = skipLeadingSpace(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves the value untouched, so the text's sign picks the limit.
    if (ec == std::errc::result_out_of_range)
        return !text.empty() && text.front() == '-' ? std::numeric_limits<int64_t>::min()
                                                     : std::numeric_limits<int64_t>::max();
    return ec == std::errc() ? value : 0;
}

// Reads a leading number like its integer counterpart, "3.5kg" giving 3.5, but a value out of
// range gives 0 rather than a limit.
double doubleFromText(std::string_view text)
{
    text = skipLeadingSpace(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : 0.0;
}

// True for "YES", "yes", "true", "T", "1", "007": after spaces, an optional
// sign and zeros, the first character is Y, T or a digit 1-9.
bool boolFromText(std::string_view text)
{
    text = skipLeadingSpace(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    // With the zeros gone, "0" is empty and "0.5" starts with a point, so both are false.
    while (!text.empty() && text.front() == '0')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    char c = text.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int64_t integerFromDouble(double value)
{
    if (std::isnan(value))
        return 0;
    // The bound is 2^63. Casting a double outside the int64_t range is undefined, so both ends are
    // clamped before the cast.
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

KeptFile keptFile(const std::filesystem::path& file)
{
    // Only text that parses to a JSON object passes this check; an array or a bare number does
    // not. loadLocked() relies on it and does not check the type again.
    return {file, "[UserDefaults]", [](std::string_view text) { return tryParseJson(text).is_object(); }};
}

} // namespace

// Last of all: the other shared objects may still write to it while they go.
constinit Shared<UserDefaults> UserDefaults::standard_{"UserDefaults", {SharedBand::Platform, 9}, [] {
    // Runs on the first use of standard(), so the directory is not looked up during static
    // initialization.
    return std::make_shared<UserDefaults>(preferencesDirectory() / "defaults.json");
}};

UserDefaults& UserDefaults::standard() { return standard_.ref(); }

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {}

UserDefaults::~UserDefaults()
{
    // Dirty implies loaded, since set() and remove() load first; an object that was never changed
    // leaves the file alone.
    std::lock_guard lock(mutex_);
    if (dirty_)
        saveLocked();
}

void UserDefaults::loadLocked() const
{
    if (loaded_)
        return;
    // Set before reading, so the file is read once per object whatever the outcome. Values start
    // as an empty object, which stays in place when there are no usable bytes.
    loaded_ = true;
    values_ = Json::object();

    const auto contents = keptFile(file_).read();
    if (contents.stuck) {
        // Makes every later saveLocked() refuse, while reads and changes in memory go on working.
        writeBlocked_ = true;
        defaultsLog(file_.string() + " holds damaged data that could not be moved aside: it will not be written over");
    }
    if (contents.bytes) {
        values_ = tryParseJson(*contents.bytes);
        return;
    }
    if (contents.damaged)
        defaultsLog("The defaults start empty");
}

// Needs the lock held and the values loaded, or the file would be overwritten without its earlier
// content. On failure the dirty flag stays set, so the next synchronize() or the destructor tries
// again.
bool UserDefaults::saveLocked()
{
    if (writeBlocked_) {
        defaultsLog("Not saving: " + file_.string() + " holds damaged data that could not be moved aside");
        return false;
    }
    std::string text;
    try {
        text = dumpJson(values_, 1);
    } catch (const JsonError& e) {
        // Text that is not UTF-8 must not cost the user every other value.
        defaultsLog(std::string("Saving with invalid UTF-8 replaced: ") + e.what());
        text = dumpJsonLossy(values_, 1);
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (!keptFile(file_).write(text, ec)) {
        defaultsLog("Could not write " + file_.string() + ": " + ec.message());
        return false;
    }
    dirty_ = false;
    return true;
}

// With 5 registered and 8 set for a key this gives 8; after remove() it gives 5 again. Returns a
// copy, which callers can use once the lock is released.
Json UserDefaults::lookupLocked(const std::string& key) const
{
    loadLocked();
    if (auto it = values_.find(key); it != values_.end())
        return *it;
    if (auto it = registered_.find(key); it != registered_.end())
        return *it;
    return nullptr;
}

Json UserDefaults::get(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    return lookupLocked(key);
}

void UserDefaults::set(const std::string& key, Json value)
{
    // Null means removal. This comes before the lock because remove() takes the mutex itself.
    if (value.is_null() || value.is_discarded()) {
        remove(key);
        return;
    }
    std::lock_guard lock(mutex_);
    loadLocked();
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefaults::remove(const std::string& key)
{
    std::lock_guard lock(mutex_);
    loadLocked();
    // Removing an absent key changes nothing and so causes no write.
    if (values_.erase(key) > 0)
        dirty_ = true;
}

int64_t UserDefaults::integerForKey(const std::string& key) const
{
    Json value = get(key);
    // Unsigned values also count as integers here; those above the int64_t maximum are clamped, as
    // a plain conversion would turn them negative.
    if (value.is_number_integer())
        return value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : value.get<int64_t>();
    if (value.is_number_float())
        return integerFromDouble(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string())
        return integerFromText(value.get_ref<const std::string&>());
    return 0;
}

double UserDefaults::doubleForKey(const std::string& key) const
{
    Json value = get(key);
    if (value.is_number())
        return value.get<double>();
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_string())
        return doubleFromText(value.get_ref<const std::string&>());
    return 0.0;
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    Json value = get(key);
    if (value.is_boolean())
        return value.get<bool>();
    // Any number but zero is true, so a stored 0.5 is true although the text "0.5" is not.
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string())
        return boolFromText(value.get_ref<const std::string&>());
    return false;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const
{
    Json value = get(key);
    if (value.is_string())
        return value.get<std::string>();
    // Booleans become "1" or "0", which boolFromText() reads back as the same value. Arrays,
    // objects and missing keys give no string.
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    if (value.is_number())
        return dumpJson(value);
    return std::nullopt;
}

void UserDefaults::registerDefaults(const Json& defaults)
{
    if (!defaults.is_object())
        return;
    std::lock_guard lock(mutex_);
    // Later registrations replace earlier ones key by key. The dirty flag is left alone because
    // saving writes only the set values, so fallbacks must be registered again for each new
    // object.
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        registered_[it.key()] = it.value();
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(mutex_);
    // Loading first settles whether writing is blocked; with nothing to save, the result tells
    // just that.
    loadLocked();
    return dirty_ ? saveLocked() : !writeBlocked_;
}

Json UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(mutex_);
    loadLocked();
    // Starts from the fallbacks and lays the set values over them, giving the same precedence as a
    // single lookup.
    Json all = registered_;
    for (auto it = values_.begin(); it != values_.end(); ++it)
        all[it.key()] = it.value();
    return all;
}

} // namespace base
