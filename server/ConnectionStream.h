#pragma once

#include <httplib.h>

#include <cstddef>
#include <string_view>

namespace standin {

// The stand-in server's own stream over one accepted socket. The HTTP library
// parses requests and writes ordinary answers through it; an answer the
// library cannot produce (a connection dropped before the headers, a body
// shorter than its Content-Length, exact pre-compressed bytes) takes the
// socket over, writes raw bytes and closes it, after which the library's own
// writes are discarded.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int fd, int readTimeoutMs, int writeTimeoutMs);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

    // Sends `bytes` as they are (empty: nothing) and closes the connection in
    // both directions. The library's answer, written afterwards, is dropped.
    void takeOverAndClose(std::string_view bytes);
    bool takenOver() const { return takenOver_; }

    // The stream of the request being handled on this thread, or null.
    static ConnectionStream* current();
    static void setCurrent(ConnectionStream* stream);

private:
    bool sendAll(std::string_view bytes) const;

    int fd_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    bool takenOver_ = false;
    char buffer_[4096];
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

} // namespace standin
