// The keychain file as it may be found on disk. Reading answers a known
// status; a file that is not a keychain is never written over; a healthy one
// keeps its items when a new one is added.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Json.h"
#include "platform/device/Keychain.h"

using device::KeychainQuery;
using device::KeychainStatus;

namespace {

// The first item's account and service when the file names them, so the
// look-up finds something in most healthy files.
KeychainQuery firstItemQuery(std::string_view bytes)
{
    Json root = base::tryParseJson(bytes);
    if (root.is_object() && root.contains("items") && root["items"].is_array() && !root["items"].empty()) {
        const Json& first = root["items"][0];
        return {base::jsonValueOr<std::string>(first, "account", ""),
                base::jsonValueOr<std::string>(first, "service", ""), std::nullopt};
    }
    return {"account", "service", std::nullopt};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ScratchFolder folder;
    std::string_view bytes = fuzz::asText(data, size);
    const std::filesystem::path file = folder.freshFile("keychain.json", bytes);
    device::Keychain keychain(file);

    const KeychainQuery existing = firstItemQuery(bytes);
    std::string found;
    KeychainStatus status = keychain.copyMatching(existing, &found);
    FUZZ_CHECK(status == KeychainStatus::Success || status == KeychainStatus::ItemNotFound
               || status == KeychainStatus::Decode);

    const KeychainQuery added{"fuzz-account-\x01", "fuzz-service", std::string("fuzz-group")};
    KeychainStatus addStatus = keychain.add(added, std::string_view("secret\0bytes", 12));
    if (status == KeychainStatus::Decode) {
        FUZZ_CHECK(addStatus == KeychainStatus::Decode);
        FUZZ_CHECK(fuzz::readWholeFile(file) == bytes);
        return 0;
    }
    FUZZ_CHECK(addStatus == KeychainStatus::Success || addStatus == KeychainStatus::DuplicateItem);

    std::string secret;
    FUZZ_CHECK(keychain.copyMatching(added, &secret) == KeychainStatus::Success);
    if (addStatus == KeychainStatus::Success)
        FUZZ_CHECK(secret == std::string_view("secret\0bytes", 12));

    if (existing.account == added.account && existing.service == added.service)
        return 0; // the look-up may now find the item just added
    std::string foundAgain;
    FUZZ_CHECK(keychain.copyMatching(existing, &foundAgain) == status);
    FUZZ_CHECK(foundAgain == found);
    return 0;
}
