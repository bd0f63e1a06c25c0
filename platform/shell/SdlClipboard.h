#pragma once

#include "platform/device/Pasteboard.h"

namespace shell {

// The desktop's clipboard through SDL, for the device pasteboard while a
// desktop window is open (SDL's video subsystem must be running). Main
// thread only, as SDL's clipboard is.
class SdlClipboard : public device::Pasteboard::Backend {
public:
    std::optional<std::string> read() override;
    bool write(const std::string& text) override;
};

} // namespace shell
