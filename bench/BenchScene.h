#pragma once

#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdlib.h>
#include <string>

// The interface files with rendered pictures when there are some (the folder
// KOLVANE_RESOURCES_DIR names, else `built` when its pictures were rendered),
// else `plain`.
inline std::string renderedResourcesOr(const std::string& built, const std::string& plain)
{
    if (const char* chosen = std::getenv("KOLVANE_RESOURCES_DIR"); chosen && *chosen)
        return chosen;
    std::error_code error;
    const std::filesystem::path images = std::filesystem::path(built) / "images";
    const bool rendered = std::filesystem::is_directory(images, error) && !std::filesystem::is_empty(images, error);
    return rendered ? built : plain;
}

// What a screen benchmark stands on: a data folder of its own, the given
// resources, the main loop on a manual clock, a phone or a tablet, and a
// quiet log (the lines screens write are not what is measured). Dropped, it
// lets every shared object go, then the loop and the folder; whatever the
// benchmark built on it must be gone by then.
class BenchScene {
public:
    enum class Idiom { Phone, Pad };

    BenchScene(benchmark::State& state, const std::string& resources, Idiom idiom = Idiom::Phone)
    {
        std::string folder = (std::filesystem::temp_directory_path() / "kolvane-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) {
            state.SkipWithError("no temporary data folder");
            return;
        }
        data_ = folder;
        base::setDataDirectory(data_);
        base::setResourcesDirectory(resources);
        base::RunLoop::installMain(std::make_unique<base::ManualClock>());
        const bool pad = idiom == Idiom::Pad;
        device::Device::setCurrent(device::Device(pad ? device::UserInterfaceIdiom::Pad
                                                      : device::UserInterfaceIdiom::Phone));
        device::Screen::setMain(pad ? device::Screen::pad() : device::Screen::phone());
        console_ = std::clog.rdbuf(quiet_.rdbuf());
    }

    ~BenchScene()
    {
        if (data_.empty())
            return;
        std::clog.rdbuf(console_);
        base::SharedRegistry::resetAll();
        base::RunLoop::resetMain();
        std::filesystem::remove_all(data_);
    }

    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    // False when the benchmark was skipped: there is nothing to stand on.
    bool ready() const { return !data_.empty(); }

    base::ManualClock& clock() { return static_cast<base::ManualClock&>(base::RunLoop::main().clock()); }

    // Forgets what the log took in so far, so a long run does not pile it up.
    void clearLog() { quiet_.str({}); }

private:
    std::string data_;
    std::ostringstream quiet_;
    std::streambuf* console_ = nullptr;
};
