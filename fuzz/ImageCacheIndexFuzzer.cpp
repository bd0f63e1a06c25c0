// The image cache's index ("Cache.plist") as it may be found on disk. The
// manager starts on any index; what it keeps names only plain files of the
// cache folder; a new image never takes the file of another image, in this
// session or the next; and the next session finds every image it saved.
#include "fuzz/FuzzSetup.h"

#include "Libraries/VSMImageManager.h"
#include "platform/base/Paths.h"

#include <set>

namespace {

bool isReserved(const std::string& key)
{
    return key == VSMImageManager::kNextImageNameKey || key == VSMImageManager::kLastImageIndexKey;
}

bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

// The entries that map an image's URL to its file, without the counters.
Json imageEntries(const Json& index)
{
    Json entries = Json::object();
    for (const auto& [url, name] : index.items()) {
        if (!isReserved(url))
            entries[url] = name;
    }
    return entries;
}

// Saves an image for `url` and checks that its file was nobody else's.
void saveTakesFreeFile(VSMImageManager& manager, const std::string& url)
{
    std::set<std::string> otherFiles;
    const Json before = imageEntries(manager.dicCache());
    for (const auto& [indexed, name] : before.items()) {
        if (indexed != url)
            otherFiles.insert(name.get<std::string>());
    }
    FUZZ_CHECK(manager.saveImageDataInCache("not really an image", url, std::nullopt));
    const Json saved = manager.dicCache();
    FUZZ_CHECK(saved.contains(url) && saved[url].is_string());
    FUZZ_CHECK(otherFiles.count(saved[url].get<std::string>()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ScratchData setup;
    fuzz::ScratchFolder& folder = setup.scratch;
    const std::filesystem::path relativeIndex = std::filesystem::relative(
        base::cachesDirectory() / VSMImageManager::kCacheFolderName / VSMImageManager::kIndexFileName, folder.path());
    folder.freshFile(relativeIndex, fuzz::asText(data, size));

    auto manager = VSMImageManager::make();
    const Json loaded = manager->dicCache();
    FUZZ_CHECK(loaded.is_object());
    FUZZ_CHECK(loaded.contains(VSMImageManager::kNextImageNameKey));
    FUZZ_CHECK(loaded.contains(VSMImageManager::kLastImageIndexKey));
    const Json entries = imageEntries(loaded);
    for (const auto& [url, name] : entries.items()) {
        FUZZ_CHECK(name.is_string() && isPlainFileName(name.get<std::string>()));
        FUZZ_CHECK(manager->loadImageFromCacheOfURL(url) == nullptr); // no image file exists
    }
    saveTakesFreeFile(*manager, "fuzz://first-image");
    const Json saved = imageEntries(manager->dicCache());
    manager.reset();

    // A second session finds every image where the first left it, and its
    // next image too takes a free file.
    auto reread = VSMImageManager::make();
    FUZZ_CHECK(imageEntries(reread->dicCache()) == saved);
    saveTakesFreeFile(*reread, "fuzz://second-image");
    return 0;
}
