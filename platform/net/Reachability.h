#pragma once

#include "platform/base/RepeatingTimer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace net {

// Posted through base::NotificationCenter::defaultCenter() with the
// Reachability as object whenever its status changes while its notifier runs.
inline constexpr const char* kReachabilityChangedNotification = "kReachabilityChangedNotification";

// Whether a host can be reached. A probe resolves the host and opens a TCP
// connection to host:port with a short time-out: reachable when the connection
// is accepted; unreachable when the name does not resolve, there is no route,
// the connection is refused or nothing answers within the time-out. Probing
// the game server's own port (rather than asking whether some interface is
// up) is what the client cares about: can it talk to its server.
// Probes run on the calling thread (checkNow), or on the main run loop's timer
// once the notifier is started.
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    static std::shared_ptr<Reachability> forHost(std::string host, int port, double probeTimeoutSeconds = 1.0);

    // The last known status; probes once when nothing is known yet. Always
    // false while forced off.
    bool isReachable();

    // Probes now and returns the status; posts the change notification when
    // the status changed and the notifier runs.
    bool checkNow();

    // Forces the status off (tests, or a user who switched the network off in
    // the program). Forcing off posts at once when the status changes; lifting
    // it probes at once and posts when the host is reachable again.
    void setForcedOff(bool forcedOff);

    // Posting starts with the next change. With `intervalSeconds` > 0 a
    // repeating timer on the main run loop probes at that interval, so start,
    // stop and destroy a notifying Reachability on the main thread.
    void startNotifier(double intervalSeconds = 0);
    void stopNotifier();

    const std::string& host() const { return host_; }
    int port() const { return port_; }

private:
    Reachability(std::string host, int port, double probeTimeoutSeconds);

    bool probe() const;
    void update(bool reachable);

    const std::string host_;
    const int port_;
    const double probeTimeout_;
    std::atomic<bool> forcedOff_{false};
    std::atomic<bool> notifying_{false};
    std::mutex mutex_;
    std::optional<bool> status_; // guarded by mutex_
    base::RepeatingTimer timer_;
};

} // namespace net
