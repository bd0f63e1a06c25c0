// Interface files of any shape (resources/interfaces/<Name>.json): the loader
// builds the views they describe or refuses the file with a logic_error, as
// it promises; nothing else is thrown, nothing overflows (the sanitizers
// watch).
#include "fuzz/FuzzSetup.h"

#include "platform/ui/NibLoader.h"
#include "platform/ui/View.h"

#include <stdexcept>

namespace {

struct Setup : fuzz::ManualLoop {
    Setup() { ui::NibLoader::setExtraDirectories({scratch.path()}); }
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
