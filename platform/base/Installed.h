#pragma once

#include "platform/base/Shared.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace base {

// One upward need of a layer, as that layer states it: an abstract class of
// pure virtual calls, which the layer declares and the composition root
// implements once, above it. The root installs the implementation's maker at
// start-up; a piece the implementation leaves out does not build, and
// reaching the interface before a maker is installed is a std::logic_error
// naming it. The object is made on first use and dropped with the other
// shared objects; the maker is process-wide and kept across those resets, as
// the view classes' registry is. An interface whose implementation is a stand-in
// of the platform's (an outside service's) names a `makeStandIn()` used when
// nothing else is installed. A test puts its own double in place of any of
// them with `replace`. The interface names itself and its place in the reset
// order:
//     class UserManagerServices {
//     public:
//         static constexpr const char* kInstalledName = "UserManagerServices";
//         static constexpr SharedOrder kInstalledOrder{SharedBand::Managers, 90};
//         static UserManagerServices& shared() { return Installed<UserManagerServices>::shared(); }
//         virtual ~UserManagerServices() = default;
//         virtual void dropCachedSpinner() = 0;
//     };
template <class Interface>
class Installed {
public:
    using Make = std::shared_ptr<Interface> (*)();

    // The installed object, made by the installed maker on first use.
    static Interface& shared() { return holder_.ref(); }
    // The maker the program uses; returns the one it replaces.
    static Make installMaker(Make make) { return maker_.exchange(make); }
    static bool hasMaker() { return maker_.load() != nullptr; }
    // An object of the caller's own in place of the current one, until the
    // shared objects are next dropped: a test's recording double. Null drops
    // the current one; the next use makes it again.
    static void replace(std::shared_ptr<Interface> object) { holder_.set(std::move(object)); }

private:
    static std::shared_ptr<Interface> makeInstalled()
    {
        const Make make = maker_.load();
        if constexpr (requires { Interface::makeStandIn(); }) {
            if (!make)
                return Interface::makeStandIn();
        }
        if (!make)
            throw std::logic_error(std::string("No ") + Interface::kInstalledName +
                                   " installed: installCoreWiring() installs it at start-up");
        return make();
    }

    static inline std::atomic<Make> maker_{nullptr};
    static inline constinit Shared<Interface> holder_{Interface::kInstalledName, Interface::kInstalledOrder,
                                                      &makeInstalled};
};

} // namespace base
