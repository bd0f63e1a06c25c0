#include "platform/device/Keychain.h"

#include "platform/base/Base64.h"
#include "platform/base/FileUtils.h"
#include "platform/base/Json.h"
#include "platform/base/KeptFile.h"
#include "platform/base/Paths.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace device {
namespace {

constexpr const char* kFileName = "keychain.json";

struct Item {
    std::string account;
    std::string service;
    std::string accessGroup; // empty: the default group
    std::string data;
};

bool matches(const Item& item, const KeychainQuery& query)
{
    return item.account == query.account && item.service == query.service
        && (!query.accessGroup || item.accessGroup == *query.accessGroup);
}

// The items of a keychain file's text; nullopt when it is not one.
std::optional<std::vector<Item>> itemsOf(std::string_view text)
{
    Json root = base::tryParseJson(text);
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array())
        return std::nullopt;
    std::vector<Item> items;
    for (const Json& entry : root["items"]) {
        auto data = base::base64Decode(base::jsonValueOr<std::string>(entry, "data", ""));
        if (!entry.is_object() || !data)
            return std::nullopt;
        items.push_back({base::jsonValueOr<std::string>(entry, "account", ""),
                         base::jsonValueOr<std::string>(entry, "service", ""),
                         base::jsonValueOr<std::string>(entry, "accessGroup", ""), std::move(*data)});
    }
    return items;
}

// Only the user may read the items: both copies are made 0600.
base::KeptFile keptFile(const std::filesystem::path& file)
{
    return {file, "[Keychain]", [](std::string_view text) { return itemsOf(text).has_value(); }, 0600};
}

// Items of the file, else of its second copy: an empty list when neither
// exists, or when both were damaged (set aside and logged); nullopt (with
// the status) when a damaged copy could not be set aside, so nothing may
// be written over it.
std::optional<std::vector<Item>> loadItems(const std::filesystem::path& file, KeychainStatus& status)
{
    const auto contents = keptFile(file).read();
    if (contents.stuck) {
        status = KeychainStatus::IOError;
        return std::nullopt;
    }
    if (!contents.bytes) {
        if (contents.damaged)
            std::fprintf(stderr, "[Keychain] the keychain starts empty\n");
        return std::vector<Item>{};
    }
    return itemsOf(*contents.bytes);
}

KeychainStatus saveItems(const std::filesystem::path& file, const std::vector<Item>& items)
{
    Json list = Json::array();
    for (const Item& item : items) {
        list.push_back({{"account", item.account},
                        {"service", item.service},
                        {"accessGroup", item.accessGroup},
                        {"data", base::base64Encode(item.data)}});
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!keptFile(file).write(base::dumpJsonLossy(Json{{"items", list}}, 1), error)) {
        std::fprintf(stderr, "[Keychain] cannot write %s: %s\n", file.c_str(), error.message().c_str());
        return KeychainStatus::IOError;
    }
    return KeychainStatus::Success;
}

std::vector<Item>::iterator findItem(std::vector<Item>& items, const KeychainQuery& query)
{
    return std::find_if(items.begin(), items.end(), [&](const Item& item) { return matches(item, query); });
}

enum class SaveChanges { No, Yes };

// Loads the file's items and hands them to `use`; when it succeeds and the
// call changes items, the list is written back. A file that cannot be read
// gives its status and `use` is not called.
template <class Use>
KeychainStatus withItems(const std::filesystem::path& path, SaveChanges save, Use use)
{
    KeychainStatus status = KeychainStatus::Success;
    auto items = loadItems(path, status);
    if (!items)
        return status;
    status = use(*items);
    if (status != KeychainStatus::Success || save == SaveChanges::No)
        return status;
    return saveItems(path, *items);
}

} // namespace

Keychain& Keychain::shared()
{
    static Keychain keychain;
    return keychain;
}

Keychain::Keychain(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path Keychain::file() const { return file_ ? *file_ : base::dataDirectory() / kFileName; }

KeychainStatus Keychain::add(const KeychainQuery& query, std::string_view data)
{
    std::lock_guard lock(mutex_);
    return withItems(file(), SaveChanges::Yes, [&](std::vector<Item>& items) {
        // An add names the group it goes into: the default group when none.
        KeychainQuery exact = query;
        exact.accessGroup = query.accessGroup.value_or("");
        if (findItem(items, exact) != items.end())
            return KeychainStatus::DuplicateItem;
        items.push_back({query.account, query.service, *exact.accessGroup, std::string(data)});
        return KeychainStatus::Success;
    });
}

KeychainStatus Keychain::update(const KeychainQuery& query, std::string_view data)
{
    std::lock_guard lock(mutex_);
    return withItems(file(), SaveChanges::Yes, [&](std::vector<Item>& items) {
        auto found = findItem(items, query);
        if (found == items.end())
            return KeychainStatus::ItemNotFound;
        found->data = std::string(data);
        return KeychainStatus::Success;
    });
}

KeychainStatus Keychain::copyMatching(const KeychainQuery& query, std::string* data)
{
    std::lock_guard lock(mutex_);
    return withItems(file(), SaveChanges::No, [&](std::vector<Item>& items) {
        auto found = findItem(items, query);
        if (found == items.end())
            return KeychainStatus::ItemNotFound;
        if (data)
            *data = found->data;
        return KeychainStatus::Success;
    });
}

KeychainStatus Keychain::remove(const KeychainQuery& query)
{
    std::lock_guard lock(mutex_);
    return withItems(file(), SaveChanges::Yes, [&](std::vector<Item>& items) {
        if (std::erase_if(items, [&](const Item& item) { return matches(item, query); }) == 0)
            return KeychainStatus::ItemNotFound;
        return KeychainStatus::Success;
    });
}

} // namespace device
