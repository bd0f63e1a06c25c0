#include "screens/social/HelpViewCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMValidations.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/base/UserDefaults.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <stdexcept>

namespace {

[[noreturn]] void raise(const char* reason)
{
    throw std::logic_error(std::string(HelpViewCore::kExceptionName) + ": " + reason);
}

} // namespace

std::string HelpViewCore::getSectionName() const
{
    switch (mySection_) {
    case kSectionLegalNotice:
        return "aviso";
    case kSectionPrivacyPolicy:
        return "politica";
    case kSectionPrizeRules:
        return "bases";
    case kSectionHelp:
        return "ayuda";
    default:
        return "";
    }
}

std::shared_ptr<HelpViewCore> HelpViewCore::selfCore()
{
    return std::static_pointer_cast<HelpViewCore>(shared_from_this());
}

void HelpViewCore::getFaqsData()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "soporte", std::nullopt, true, base::bindWeak(selfCore(), [](HelpViewCore& core, const Json& answer) {
            if (VSMSafeAccess::vsm_intForKey(answer, "status") != 0)
                return;
            const Json datos = VSMSafeAccess::vsm_dictValueForKey(answer, "datos");
            core.setArrayOptionsAndFaqs(VSMSafeAccess::vsm_arrayValueForKey(datos, "faqs"));
            core.fillOptionsStep1();
            core.setMySection(kSectionSupport);
        }));
}

void HelpViewCore::acceptNewPolicy()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "mi_cuenta", VSMRequestArgs{{"op", "aceptar_politica"}}, true,
        base::bindWeak(selfCore(), [](HelpViewCore& core, const Json& answer) {
            if (VSMSafeAccess::vsm_intForKey(answer, "status") != 0)
                return;
            core.newPolicyAccepted();
            core.setMyType(kTypeNormal);
        }));
}

void HelpViewCore::sendAccountChange(const std::string& script, VSMRequestArgs args)
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        script, std::move(args), true,
        base::bindWeak(selfCore(), [](HelpViewCore& core, const Json& answer) { core.changeHasBeenMade(answer); }));
}

void HelpViewCore::changeLanguage(const std::string& code)
{
    if (UserManager::sharedManager().lang() == code)
        return;
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(false, kLanguageWarningShownKey);
    defaults.synchronize();
    sendAccountChange("mi_cuenta", {{"op", "cambiar_idioma"}, {"idioma", code}});
    AppConfigManager::sharedManager().setAllowBackgroundExecution(false);
}

void HelpViewCore::changeCountry(const std::string& acronym)
{
    sendAccountChange("mi_cuenta", {{"op", "cambiar_pais"}, {"pais", acronym}});
}

void HelpViewCore::changeEmail(const std::string& address)
{
    const std::string email = base::format::lowercase(address);
    if (!VSMValidations::vsm_isValidEmail(email)) {
        ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("email", "email_ko"));
        return;
    }
    if (KLConnectManager::sharedManager().emailA() == email)
        return;
    sendAccountChange("mi_cuenta_iphone", {{"cambio_email", "1"}, {"email", email}});
}

void HelpViewCore::fillOptionsStep1()
{
    raise("ZendeskView debe implementar esto en herencia y rellenar la pantalla de nuevo despues de algun cambio");
}

void HelpViewCore::newPolicyAccepted()
{
    raise("HelpView debe implementar esto en herencia y permitir al usuario salir del HelpView");
}

void HelpViewCore::changeHasBeenMade(const Json& /*answer*/)
{
    raise("HelpView debe implementar esto en herencia y rellenar la pantalla de nuevo despues de algun cambio");
}
