/*
 * Requests the facilities whenever the screen appears and keeps the last list that could be read.
 * viewWillAppear starts requestFacilities, whose answer goes through fillControllerWithDictionary
 * to facilitiesFromAnswer. A return to the foreground takes the same path, as its observer calls
 * viewWillAppear.
 */
#include "screens/squad/FacilitiesViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "screens/framework/TipsView.h"

namespace {

// Must equal the name under which the notification is posted, or the observer is not called.
constexpr const char* kEnterForeground = "kEnterForegroundReceivedNotification";

} // namespace

std::string FacilitiesViewControllerCore::getControllerName() const
{
    return I18nManager::getTextWithSection("menu", "instalaciones");
}

std::optional<std::vector<std::shared_ptr<Facility>>> FacilitiesViewControllerCore::facilitiesFromAnswer(
    const Json& answer)
{
    const Json& datos = VSMSafeAccess::vsm_dictRefForKey(answer, "datos");
    // Static, so the reference below has a living null to bind to when the list is absent;
    // facilitiesFromList then judges that null like any other input.
    static const Json none;
    const Json& lists = datos.is_object() && datos.contains("instalaciones") ? datos["instalaciones"] : none;
    return Facility::facilitiesFromList(lists, "[FacilitiesViewControllerCore]");
}

void FacilitiesViewControllerCore::viewDidLoad()
{
    KLViewController::viewDidLoad();
    auto self = base::weakSelf(this);
    foreground_ = base::NotificationCenter::defaultCenter().observe(
        kEnterForeground, base::bindWeak(self, [](FacilitiesViewControllerCore& screen, const base::Notification&) {
            screen.viewWillAppear(false);
        }));
}

void FacilitiesViewControllerCore::viewWillAppear(bool animated)
{
    KLViewController::viewWillAppear(animated);
    requestFacilities();
}

void FacilitiesViewControllerCore::requestFacilities()
{
    auto self = base::weakSelf(this);
    // Holds the screen weakly: an answer that comes after it is gone is dropped.
    VSMRequestManager::requestToPHPName(kScriptName, true, [self](const Json& answer) {
        if (auto screen = self.lock())
            screen->fillControllerWithDictionary(answer);
    });
}

void FacilitiesViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    auto facilities = facilitiesFromAnswer(answer);
    // An unreadable answer keeps the facilities already held.
    if (!facilities)
        return;
    facilities_ = std::move(*facilities);
    TipsView::checkAndShowTipsWithSection(kTipsSection);
    requestFinishedLoading();
}
