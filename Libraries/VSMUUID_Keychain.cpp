/*
 * Hands out an identifier that outlives the process by keeping it in a keychain item. UUID() tries
 * the run's cache, then the keychain, and goes on to storeUUID only when no item exists. The
 * queries share one account, service and access group; changing the group changes which item they
 * address, but an identifier already cached is still returned until reset().
 */
#include "Libraries/VSMUUID_Keychain.h"

#include "platform/base/Shared.h"
#include "platform/base/Uuid.h"
#include "platform/device/Keychain.h"

#include <cstdio>

namespace {

// The identifier read or stored once this run; dropped (SharedRegistry) as a
// new start of the process would.
struct Cache {
    std::optional<std::string> identifier;
};
constinit base::Shared<Cache> cache{"VSMUUID_Keychain", {base::SharedBand::Library, 6}};
std::optional<std::string> sharedAccessGroup;

device::KeychainQuery identifierQuery()
{
    return {VSMUUID_Keychain::kAccount, VSMUUID_Keychain::kService, sharedAccessGroup};
}

long statusCode(device::KeychainStatus status) { return static_cast<long>(status); }

} // namespace

std::optional<std::string> VSMUUID_Keychain::UUID()
{
    if (cache.ref().identifier)
        return cache.ref().identifier;
    device::Keychain& keychain = device::Keychain::shared();
    const device::KeychainQuery query = identifierQuery();
    // The first call asks only whether the item is there; the second fetches its data, and its
    // status replaces the first one for the checks further down.
    device::KeychainStatus status = keychain.copyMatching(query);
    if (status == device::KeychainStatus::Success) {
        std::string data;
        status = keychain.copyMatching(query, &data);
        if (status == device::KeychainStatus::Success) {
            if (data.empty()) // an item without data gives no identifier
                return std::nullopt;
            cache.ref().identifier = data;
            return cache.ref().identifier;
        }
    }
    // Only a missing item leads to a new identifier. Other errors end in nullopt, so an item that
    // merely could not be read is not replaced.
    if (status == device::KeychainStatus::ItemNotFound)
        return storeUUID(false);
    std::fprintf(stderr, "UUID+Llavero Unhandled Keychain Error %ld\n", statusCode(status));
    return std::nullopt;
}

std::string VSMUUID_Keychain::generateUUID() { return base::makeUuidString(); }

std::optional<std::string> VSMUUID_Keychain::storeUUID(bool update)
{
    std::string identifier = generateUUID();
    device::Keychain& keychain = device::Keychain::shared();
    device::KeychainStatus status =
        update ? keychain.update(identifierQuery(), identifier) : keychain.add(identifierQuery(), identifier);
    if (status != device::KeychainStatus::Success) {
        std::fprintf(stderr, "UUID+Llavero Keychain Save Error: %ld\n", statusCode(status));
        // An identifier that was not stored is withheld, since a later start could not read it
        // back.
        return std::nullopt;
    }
    return identifier;
}

void VSMUUID_Keychain::reset()
{
    // The cache is dropped first, so if the removal fails the next UUID() reads the old identifier
    // from the keychain again.
    cache.ref().identifier.reset();
    device::Keychain& keychain = device::Keychain::shared();
    const device::KeychainQuery query = identifierQuery();
    if (keychain.copyMatching(query) != device::KeychainStatus::Success)
        return;
    device::KeychainStatus status = keychain.remove(query);
    if (status != device::KeychainStatus::Success)
        std::fprintf(stderr, "UUID+Llavero Keychain Delete Error: %ld\n", statusCode(status));
}

std::optional<std::string> VSMUUID_Keychain::accessGroup() { return sharedAccessGroup; }

void VSMUUID_Keychain::setAccessGroup(std::optional<std::string> group) { sharedAccessGroup = std::move(group); }
