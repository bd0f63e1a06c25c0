#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <stdlib.h>
#include <unistd.h>

// What the fuzz targets share: a check that survives NDEBUG, and a private
// folder for the decoders that read files.

// A broken promise of the decoder under test: print it and abort, so libFuzzer
// keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)

namespace fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process under the system's temporary folder, emptied
// before each input so one input's files (or the copies a decoder moved
// aside) never reach the next. Removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string templ = (baseFolder() / "kolvane-fuzz-XXXXXX").string();
        if (!::mkdtemp(templ.data()))
            std::abort();
        path_ = templ;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    // Empties the folder and writes `bytes` into <folder>/<relativePath>.
    std::filesystem::path freshFile(const std::filesystem::path& relativePath, std::string_view bytes)
    {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
        std::filesystem::path file = path_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    const std::filesystem::path& path() const { return path_; }

private:
    // Memory-backed when there is one: the decoders sync their files to disk,
    // which would make each input take milliseconds.
    static std::filesystem::path baseFolder()
    {
        if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0)
            return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
};

inline std::string readWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace fuzz
