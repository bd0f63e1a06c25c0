// The user defaults file as it may be found on disk: truncated, damaged or
// written by another version. Loading never fails, every typed reader
// answers, a damaged file is kept aside byte for byte, and saving afterwards
// keeps both the values that were read and the new one.
#include "fuzz/FuzzSupport.h"
#include "platform/base/UserDefaults.h"

namespace {

constexpr const char* kMarkerKey = "fuzz.marker";

// Any file beside the defaults that holds exactly `bytes`.
bool keptAside(const std::filesystem::path& folder, const std::filesystem::path& file, std::string_view bytes)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path() != file && fuzz::readWholeFile(entry.path()) == bytes)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ScratchFolder folder;
    std::string_view bytes = fuzz::asText(data, size);
    const std::filesystem::path file = folder.freshFile("defaults.json", bytes);

    Json loaded;
    {
        base::UserDefaults defaults(file);
        loaded = defaults.dictionaryRepresentation();
        FUZZ_CHECK(loaded.is_object());
        for (const auto& [key, value] : loaded.items()) {
            FUZZ_CHECK(defaults.get(key) == value);
            (void)defaults.integerForKey(key);
            (void)defaults.doubleForKey(key);
            (void)defaults.boolForKey(key);
            (void)defaults.stringForKey(key);
        }
        if (loaded.empty() && !bytes.empty() && base::tryParseJson(bytes) != Json::object())
            FUZZ_CHECK(keptAside(folder.path(), file, bytes));
        defaults.set(kMarkerKey, 7);
        FUZZ_CHECK(defaults.synchronize());
    }

    base::UserDefaults reread(file);
    FUZZ_CHECK(reread.integerForKey(kMarkerKey) == 7);
    Json expected = loaded;
    expected[kMarkerKey] = 7;
    FUZZ_CHECK(reread.dictionaryRepresentation() == expected);
    return 0;
}
