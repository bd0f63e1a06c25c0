/*
 * Finds out whether a TCP connection to a host and port can be opened, and remembers the last
 * answer. checkNow() runs probe() and hands the result to update(), which stores it under mutex_
 * and posts a notification when it changed and posting is on. isReachable() answers from the
 * stored status when there is one; the repeating timer and setForcedOff() feed the same update().
 */
#include "platform/net/Reachability.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/BindWeak.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace net {

namespace {

// One non-blocking connect attempt. True when the connection was accepted
// within the time-out.
bool acceptsConnection(const addrinfo& address, int timeoutMs)
{
    int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return false;
    bool answered = false;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
        answered = true;
    } else if (errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        if (::poll(&waiting, 1, timeoutMs) == 1) {
            // The socket also turns writable when the connect failed, so SO_ERROR has to tell a
            // refused connection from an accepted one.
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            answered = error == 0;
        }
    }
    ::close(fd);
    return answered;
}

} // namespace

std::shared_ptr<Reachability> Reachability::forHost(std::string host, int port, double probeTimeoutSeconds)
{
    // The constructor is private and so out of reach of std::make_shared; update() needs shared
    // ownership for shared_from_this().
    return std::shared_ptr<Reachability>(new Reachability(std::move(host), port, probeTimeoutSeconds));
}

Reachability::Reachability(std::string host, int port, double probeTimeoutSeconds)
    : host_(std::move(host)), port_(port), probeTimeout_(probeTimeoutSeconds)
{
}

bool Reachability::probe() const
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port_);
    if (::getaddrinfo(host_.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return false;
    // Rounded up, so 0.0004 s becomes 1 ms rather than a poll that does not wait. Each address
    // gets the full time-out: two silent ones take about 2 s at the default.
    int timeoutMs = static_cast<int>(std::ceil(probeTimeout_ * 1000.0));
    bool reachable = false;
    for (addrinfo* address = found; address && !reachable; address = address->ai_next)
        reachable = acceptsConnection(*address, timeoutMs);
    ::freeaddrinfo(found);
    return reachable;
}

bool Reachability::isReachable()
{
    if (forcedOff_.load())
        return false;
    {
        std::lock_guard lock(mutex_);
        if (status_)
            return *status_;
    }
    // Reached with mutex_ released, because update() locks it again.
    return checkNow();
}

bool Reachability::checkNow()
{
    bool reachable = !forcedOff_.load() && probe();
    update(reachable);
    return reachable;
}

void Reachability::setForcedOff(bool forcedOff)
{
    forcedOff_.store(forcedOff);
    if (forcedOff)
        update(false);
    else
        checkNow();
}

void Reachability::update(bool reachable)
{
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        // An empty status_ differs from both true and false, so the first result counts as a
        // change.
        changed = status_ != reachable;
        status_ = reachable;
    }
    // Posted outside the lock, since an observer may call isReachable(), which takes it.
    if (changed && notifying_.load())
        base::NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, shared_from_this());
}

void Reachability::startNotifier(double intervalSeconds)
{
    // Set before the early return: an interval of 0 turns posting on without a timer, and a
    // running timer keeps its interval.
    notifying_.store(true);
    if (intervalSeconds <= 0 || timer_.isRunning())
        return;
    // Weak: an observer told of a change may drop the last reference.
    timer_.start(base::Duration(intervalSeconds), base::bindWeak(this, &Reachability::checkNow));
}

void Reachability::stopNotifier()
{
    notifying_.store(false);
    timer_.stop();
}

} // namespace net
