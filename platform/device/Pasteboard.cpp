/*
 * Routes one text to memory or to an installed backend. The mutex covers only the choice: a
 * backend's read and write run after it is released, through a local shared_ptr that keeps the
 * backend alive if setBackend() replaces it meanwhile.
 */
#include "platform/device/Pasteboard.h"

#include <cstdio>
#include <memory>

namespace device {

constinit base::Shared<Pasteboard> Pasteboard::general_{"Pasteboard", {base::SharedBand::Platform, 5}};

Pasteboard& Pasteboard::general() { return general_.ref(); }

std::optional<std::string> Pasteboard::string() const
{
    std::shared_ptr<Backend> backend;
    {
        std::lock_guard lock(mutex_);
        if (!backend_)
            return memory_;
        backend = backend_;
    }
    return backend->read();
}

bool Pasteboard::setString(const std::string& text)
{
    // The limit is inclusive: 262144 bytes pass, 262145 are refused before the stored text is
    // touched.
    if (text.size() > kMaxBytes) {
        std::fprintf(stderr, "[Pasteboard] a text of %zu bytes refused (at most %zu)\n", text.size(), kMaxBytes);
        return false;
    }
    std::shared_ptr<Backend> backend;
    {
        std::lock_guard lock(mutex_);
        if (!backend_) {
            memory_ = text;
            return true;
        }
        backend = backend_;
    }
    if (backend->write(text))
        return true;
    std::fprintf(stderr, "[Pasteboard] the clipboard did not take the text\n");
    return false;
}

void Pasteboard::setBackend(std::shared_ptr<Backend> backend)
{
    std::lock_guard lock(mutex_);
    backend_ = std::move(backend);
    // Cleared on every change, so text from before a backend was installed does not reappear when
    // it is removed.
    memory_.reset();
}

std::shared_ptr<Pasteboard::Backend> Pasteboard::backend() const
{
    std::lock_guard lock(mutex_);
    return backend_;
}

} // namespace device
