#pragma once

#include <optional>
#include <string>

// The device identifier: a UUID kept as a generic-password item of the
// keychain (device::Keychain::shared()), made once and read back on every
// later start. Class-level only; used on the main thread.
class VSMUUID_Keychain {
public:
    // The identifier: the cached one, else the one in the keychain, else a
    // new one stored there (not cached: the next call reads it back).
    // nullopt when the keychain refuses.
    static std::optional<std::string> UUID();

    // A new UUID in canonical upper-case text form.
    static std::string generateUUID();

    // Writes a new identifier: adds the item (update false) or replaces its
    // data (update true). The new identifier, or nullopt when the keychain
    // refuses (logged with its status).
    static std::optional<std::string> storeUUID(bool update);

    // Forgets the cached identifier and deletes the item; the next UUID()
    // makes a new one.
    static void reset();

    static std::optional<std::string> accessGroup();
    static void setAccessGroup(std::optional<std::string> group);

    static constexpr const char* kAccount = "kl_uuid_account";
    static constexpr const char* kService = "kl_uuid_service";

    VSMUUID_Keychain() = delete;
};
