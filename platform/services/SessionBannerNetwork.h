#pragma once

#include "platform/base/Installed.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace services {

// The banner of the second ad network: one view per session, loaded with
// handlers for success, failure and a click.
class SessionBanner : public ui::View {
public:
    using Loaded = std::function<void(const std::shared_ptr<SessionBanner>& banner)>;
    using Failed = std::function<void(const std::shared_ptr<SessionBanner>& banner, const std::string& error)>;
    using Clicked = std::function<void()>;

    explicit SessionBanner(const gfx::Rect& frame = {}) : ui::View(frame) {}
    virtual void loadWithHandlers(Loaded loaded, Failed failed, Clicked clicked) = 0;
};

// The second ad network: a session started with the application's key,
// which gives its banner and hides it again.
class SessionBannerNetwork {
public:
    virtual ~SessionBannerNetwork() = default;
    virtual void startSession(const std::string& apiKey) = 0;
    // The session's banner (made on first use).
    virtual std::shared_ptr<SessionBanner> bannerView() = 0;
    virtual void hideBanner() = 0;

    static constexpr const char* kInstalledName = "SessionBannerNetwork";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed network, else a LocalSessionBannerNetwork made on first use.
    static SessionBannerNetwork& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<SessionBannerNetwork>::replace).
    static std::shared_ptr<SessionBannerNetwork> makeStandIn();
};

} // namespace services
