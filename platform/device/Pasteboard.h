#pragma once

#include "platform/base/Shared.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace device {

// The general pasteboard: one text shared with other programs. It keeps the
// text in memory unless a backend is installed (the shell installs the
// desktop's clipboard while its window is open). Texts above kMaxBytes are
// refused with a log line: a clipboard is no place for bulk data, and some
// desktop transports cannot carry it. Safe from any thread.
class Pasteboard {
public:
    static constexpr std::size_t kMaxBytes = 256 * 1024;

    // Where the text really lives.
    class Backend {
    public:
        virtual ~Backend() = default;
        // Empty when it holds no text (or cannot say).
        virtual std::optional<std::string> read() = 0;
        // False when the text could not be stored.
        virtual bool write(const std::string& text) = 0;
    };

    // Dropped (SharedRegistry), the next one is empty and in memory.
    static Pasteboard& general();

    // Empty when there is no text.
    std::optional<std::string> string() const;
    // False (and a log line) when refused or not stored.
    bool setString(const std::string& text);

    // Null goes back to memory (empty).
    void setBackend(std::shared_ptr<Backend> backend);
    std::shared_ptr<Backend> backend() const;

private:
    static base::Shared<Pasteboard> general_;
    mutable std::mutex mutex_;
    std::optional<std::string> memory_;
    std::shared_ptr<Backend> backend_;
};

} // namespace device
