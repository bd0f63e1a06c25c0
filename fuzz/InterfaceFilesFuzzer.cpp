// Interface files of any shape (resources/interfaces/<Name>.json): the loader
// builds the views they describe or refuses the file with a logic_error, as
// it promises; nothing else is thrown, nothing overflows (the sanitizers
// watch).
#include "fuzz/FuzzSupport.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/View.h"

#include <memory>
#include <stdexcept>

namespace {

struct Setup {
    Setup()
    {
        base::RunLoop::installMain(std::make_unique<base::ManualClock>());
        ui::NibLoader::setExtraDirectories({scratch.path()});
    }
    fuzz::ScratchFolder scratch;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    setup.scratch.freshFile("FuzzedInterface.json", fuzz::asText(data, size));
    try {
        for (const auto& object : ui::NibLoader::load("FuzzedInterface"))
            FUZZ_CHECK(object != nullptr);
    } catch (const std::logic_error&) {
        // a malformed file, refused as promised
    }
    return 0;
}
