#pragma once

#include "Managers/AppConfigManager.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/ImageView.h"
#include "screens/squad/FootballerCardTouchReceiver.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/Footballer.h"
#include "tests/support/KeyWindowFixture.h"
#include "tests/support/SharedObjectsReset.h"

#include <memory>
#include <string>
#include <vector>

// A headless window on the manual clock with fresh shared objects; content
// downloads go nowhere, so only what the caches hold is shown.
class CardTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        AppConfigManager::sharedManager().setCDNBaseURL("http://127.0.0.1:9/cdn/");
    }

    void resetSharedState() override { resetSharedObjects(); }

    // A rival's footballer (no reminders) from server keys.
    static std::shared_ptr<Footballer> footballer(Json dict, int type = Footballer::kTypeRival)
    {
        return Footballer::makeFootballerWithDictionary(dict, type, Footballer::Reminders::Never);
    }

    // The resource name an image view was asked to show (the tests run
    // without the rendered pictures), or "" when it shows none.
    static std::string pictureOf(const std::shared_ptr<ui::ImageView>& view)
    {
        return view ? view->layer()->missingContentsName() : "";
    }
};

// Switches to the tablet for its lifetime.
class TabletDevice {
public:
    TabletDevice()
    {
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
        device::Screen::setMain(device::Screen::pad());
    }
    ~TabletDevice()
    {
        device::Device::setCurrent(device_);
        device::Screen::setMain(screen_);
    }

private:
    device::Device device_ = device::Device::current();
    device::Screen screen_ = device::Screen::main();
};

// Records the card touches it hears, with the clock's time.
class TouchRecorder : public FootballerCardTouchReceiver {
public:
    void cardTouchDown(const std::shared_ptr<FootballerCardView>& card) override
    {
        cards.push_back(card.get());
        times.push_back(base::now());
    }
    std::vector<const FootballerCardView*> cards;
    std::vector<double> times;
};
