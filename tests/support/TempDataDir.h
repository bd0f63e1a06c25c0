#pragma once

#include "platform/base/Paths.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// A fresh, empty data root for one test: documents, caches and preferences
// all land inside it, and it is removed (with the process-wide defaults that
// were read from it) when the object goes away.
class TempDataDir {
public:
    TempDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("could not make a temporary data folder");
        path_ = pattern;
        base::SharedRegistry::reset<base::UserDefaults>();
        base::setDataDirectory(path_);
    }

    ~TempDataDir()
    {
        base::SharedRegistry::reset<base::UserDefaults>();
        base::setDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
