#pragma once

#include <string>

namespace device {

enum class UserInterfaceIdiom { Phone, Pad };

// The device the game believes it runs on: phone or pad (chosen at start by
// the program's options, or by a test), with the system name, version and
// model it reports.
class Device {
public:
    // The stand-in's own system version: what the game's version checks see
    // and the server is told, whatever the host machine runs. Tests choose
    // others through the full constructor.
    static constexpr const char* kDefaultSystemVersion = "8.0";

    // "Linux" at kDefaultSystemVersion; the model "iPhone" or "iPad".
    explicit Device(UserInterfaceIdiom idiom);
    Device(UserInterfaceIdiom idiom, std::string systemName, std::string systemVersion, std::string model);

    // The current device: a phone until setCurrent() says otherwise. Safe
    // from any thread.
    static Device current();
    static void setCurrent(const Device& device);

    UserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    const std::string& systemName() const { return systemName_; }
    const std::string& systemVersion() const { return systemVersion_; }
    const std::string& model() const { return model_; }

private:
    UserInterfaceIdiom idiom_;
    std::string systemName_;
    std::string systemVersion_;
    std::string model_;
};

} // namespace device
