/*
 * Reads and writes one connected socket under time limits, with a small buffer on the reading
 * side, until takeOverAndClose sends its own bytes and shuts the socket down. From then on the
 * takenOver_ flag makes reads, writes and both readiness checks fail, so later writes through the
 * stream never reach the client. A thread-local pointer gives code on the same thread access to
 * the stream set for it.
 */
#include "server/ConnectionStream.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace standin {

namespace {

thread_local ConnectionStream* currentStream = nullptr;

// An error or hang-up also counts as ready, so the recv or send that follows reports it. A signal
// restarts the wait with the full timeout, which can make it longer than timeoutMs.
bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready == 1;
}

void describe(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

ConnectionStream::ConnectionStream(int fd, int readTimeoutMs, int writeTimeoutMs)
    : fd_(fd), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs)
{
}

ConnectionStream* ConnectionStream::current()
{
    return currentStream;
}

void ConnectionStream::setCurrent(ConnectionStream* stream)
{
    currentStream = stream;
}

bool ConnectionStream::is_readable() const
{
    // Bytes already in the buffer are unknown to poll, so they are checked first; otherwise a
    // request received whole would seem to stall.
    return !takenOver_ && (begin_ < end_ || waitFor(fd_, POLLIN, readTimeoutMs_));
}

bool ConnectionStream::is_writable() const
{
    return !takenOver_ && waitFor(fd_, POLLOUT, writeTimeoutMs_);
}

ssize_t ConnectionStream::read(char* ptr, std::size_t size)
{
    if (takenOver_)
        return -1;
    if (begin_ == end_) {
        if (!waitFor(fd_, POLLIN, readTimeoutMs_))
            return -1;
        ssize_t got;
        do {
            got = ::recv(fd_, buffer_, sizeof buffer_, 0);
        } while (got < 0 && errno == EINTR);
        // 0 means the peer closed its side and -1 an error; both are passed on and leave the
        // buffer empty.
        if (got <= 0)
            return got;
        begin_ = 0;
        end_ = static_cast<std::size_t>(got);
    }
    // With 3000 bytes received and 1000 asked for, 2000 stay for the next calls, which touch the
    // socket again only once these are used up.
    std::size_t count = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, count);
    begin_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, std::size_t size)
{
    if (takenOver_ || !waitFor(fd_, POLLOUT, writeTimeoutMs_))
        return -1;
    ssize_t sent;
    do {
        sent = ::send(fd_, ptr, size, MSG_NOSIGNAL); // a client that hung up must not kill the process
    } while (sent < 0 && errno == EINTR);
    // This may be less than size, as the socket takes what it has room for.
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        describe(address, ip, port);
}

bool ConnectionStream::sendAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        if (!waitFor(fd_, POLLOUT, writeTimeoutMs_))
            return false;
        ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        // After a partial send the loop goes on with the rest; the timeout applies to each wait,
        // not to the whole.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void ConnectionStream::takeOverAndClose(std::string_view bytes)
{
    if (takenOver_)
        return;
    sendAll(bytes);
    // Set whether or not everything was sent, since the connection ends either way.
    takenOver_ = true;
    ::shutdown(fd_, SHUT_RDWR);
}

} // namespace standin
