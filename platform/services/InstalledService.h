#pragma once

#include <memory>

namespace services {

// The process's one implementation of a service interface: the installed
// one, else a `Local` made on first use. Main thread.
template <class Interface, class Local>
class InstalledService {
public:
    static Interface& get()
    {
        auto& service = slot();
        if (!service)
            service = std::make_shared<Local>();
        return *service;
    }

    // Null drops the installed one; the next get() makes a local one.
    static void set(std::shared_ptr<Interface> service) { slot() = std::move(service); }

private:
    static std::shared_ptr<Interface>& slot()
    {
        static std::shared_ptr<Interface> service;
        return service;
    }
};

} // namespace services
