#pragma once

#include "platform/base/Shared.h"

#include <memory>

namespace services {

// The holder of a service interface's one implementation: the installed one,
// else a `Local` made on first use. A shared object like the others, so the
// single reset drops what a test installed. Each service keeps one, constant-
// initialized in its source file:
//     constinit InstalledService<GameAnalytics, LocalGameAnalytics> installed{"GameAnalytics"};
template <class Interface, class Local>
class InstalledService {
public:
    // The services only record what they are asked, so they may go before the
    // other device stand-ins.
    static constexpr base::SharedOrder kOrder{base::SharedBand::Platform, 1};

    constexpr explicit InstalledService(const char* name) : holder_(name, kOrder, &makeLocal) {}

    Interface& get() { return holder_.ref(); }

    // Null drops the installed one; the next get() makes a local one.
    void set(std::shared_ptr<Interface> service) { holder_.set(std::move(service)); }

private:
    static std::shared_ptr<Interface> makeLocal() { return std::make_shared<Local>(); }

    base::Shared<Interface> holder_;
};

} // namespace services
