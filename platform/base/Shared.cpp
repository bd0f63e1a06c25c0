#include "platform/base/Shared.h"

#include <algorithm>

namespace base {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SharedRegistry::Entry> entries; // kept in reset order
};

Registry& registry()
{
    static Registry* registry = new Registry(); // never destroyed: holders may outlive static destruction order
    return *registry;
}

std::vector<SharedRegistry::Entry> snapshot()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.entries;
}

} // namespace

void SharedRegistry::add(Entry entry)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto before = [&entry](const Entry& other) {
        return std::tie(entry.order, entry.name) < std::tie(other.order, other.name);
    };
    r.entries.insert(std::find_if(r.entries.begin(), r.entries.end(), before), std::move(entry));
}

std::vector<std::string> SharedRegistry::resetAll()
{
    // Dropping runs destructors, which may reach other shared objects (and so
    // the registry): nothing is locked while they run.
    const std::vector<Entry> entries = snapshot();
    for (const Entry& entry : entries)
        entry.drop();
    std::vector<std::string> remade;
    for (const Entry& entry : snapshot()) {
        if (entry.existing())
            remade.push_back(entry.name);
    }
    return remade;
}

void SharedRegistry::reset(std::type_index type)
{
    for (const Entry& entry : snapshot()) {
        if (entry.type == type)
            entry.drop();
    }
}

std::shared_ptr<void> SharedRegistry::existing(std::type_index type)
{
    for (const Entry& entry : snapshot()) {
        if (entry.type == type)
            return entry.existing();
    }
    return nullptr;
}

std::vector<std::string> SharedRegistry::order()
{
    std::vector<std::string> names;
    for (const Entry& entry : snapshot())
        names.push_back(entry.name);
    return names;
}

} // namespace base
