/*
 * Sends the server requests shared by the help, account and support screens, and hands the answers
 * to virtual hooks. Policy and support answers count only with status 0, and each runs its hook
 * before the mode or section changes. Account changes go through one sender, whose answer reaches
 * its hook whatever the status. A support ticket takes another path: the text is assembled here, a
 * dropbox object submits it, and the result comes back through the delegate methods, which take
 * down the spinner drawn before sending.
 */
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
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/social/ZendeskDropbox.h"

#include <stdexcept>

// Support (4) has no name here and falls to the default, as does the initial section 0.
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

// Any status but 0 leaves the section and the options as they were.
void HelpViewCore::getFaqsData()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "soporte", std::nullopt, true, base::bindWeak(this, [](HelpViewCore& core, const Json& answer) {
            if (VSMSafeAccess::vsm_intForKey(answer, "status") != 0)
                return;
            const Json datos = VSMSafeAccess::vsm_dictValueForKey(answer, "datos");
            // Stored before the hook runs, so that a redraw can read the new options through
            // arrayOptionsAndFaqs(). The section changes last: inside the hook mySection() still
            // gives the previous one.
            core.setArrayOptionsAndFaqs(VSMSafeAccess::vsm_arrayValueForKey(datos, "faqs"));
            core.fillOptionsStep1();
            core.setMySection(kSectionSupport);
        }));
}

void HelpViewCore::acceptNewPolicy()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "mi_cuenta", VSMRequestArgs{{"op", "aceptar_politica"}}, true,
        base::bindWeak(this, [](HelpViewCore& core, const Json& answer) {
            if (VSMSafeAccess::vsm_intForKey(answer, "status") != 0)
                return;
            // The hook runs while the old mode is still set. If it throws, the mode does not go
            // back to normal.
            core.newPolicyAccepted();
            core.setMyType(kTypeNormal);
        }));
}

// The status is not looked at here, so an override of changeHasBeenMade also gets answers that
// report a failure and has to tell them apart.
void HelpViewCore::sendAccountChange(const std::string& script, VSMRequestArgs args)
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        script, std::move(args), true,
        base::bindWeak(this, [](HelpViewCore& core, const Json& answer) { core.changeHasBeenMade(answer); }));
}

void HelpViewCore::fillOptionsStep1()
{
    throw std::logic_error("ZendeskView debe implementar esto en herencia y rellenar la pantalla de nuevo despues de "
                           "algun cambio");
}

void HelpViewCore::newPolicyAccepted()
{
    throw std::logic_error("HelpView debe implementar esto en herencia y permitir al usuario salir del HelpView");
}

void HelpViewCore::changeHasBeenMade(const Json& /*answer*/)
{
    throw std::logic_error("HelpView debe implementar esto en herencia y rellenar la pantalla de nuevo despues de "
                           "algun cambio");
}

// The user's language may be absent; it then equals no code and the change is sent.
void HelpViewCore::changeLanguage(const std::string& code)
{
    if (UserManager::sharedManager().lang() == code)
        return;
    auto& defaults = base::UserDefaults::standard();
    // Cleared and written out before the request leaves, so the warning can return even if the
    // server refuses the change.
    defaults.setBool(false, kLanguageWarningShownKey);
    defaults.synchronize();
    sendAccountChange("mi_cuenta", {{"op", "cambiar_idioma"}, {"idioma", code}});
    // Done as soon as the request is handed over, without waiting for its answer.
    AppConfigManager::sharedManager().setAllowBackgroundExecution(false);
}

// Unlike the language and the email, the country is not compared with the current one: choosing
// the same country again still sends a request.
void HelpViewCore::changeCountry(const std::string& acronym)
{
    sendAccountChange("mi_cuenta", {{"op", "cambiar_pais"}, {"pais", acronym}});
}

void HelpViewCore::changeEmail(const std::string& address)
{
    // Lower-cased first, so that the validation, the comparison with the current address and the
    // request all use the same spelling.
    const std::string email = base::format::lowercase(address);
    if (!VSMValidations::vsm_isValidEmail(email)) {
        ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("email", "email_ko"));
        return;
    }
    if (KLConnectManager::sharedManager().emailA() == email)
        return;
    sendAccountChange("mi_cuenta_iphone", {{"cambio_email", "1"}, {"email", email}});
}

// ---- support tickets

std::string HelpViewCore::ticketDescription(const std::string& description, const std::string& incidence,
                                            const std::string& incidenceType) const
{
    const Json device = AppConfigManager::deviceInfo();
    const Json app = AppConfigManager::appInfo();
    const UserManager& user = UserManager::sharedManager();
    // A key missing from the device or application data gives an empty value; its caption is still
    // written.
    auto field = [](const Json& info, const char* key) { return VSMSafeAccess::vsm_stringForKey(info, key).value_or(""); };
    std::string text = description;
    // Each line starts with a carriage return, as the help desk shows them.
    auto line = [&text](const std::string& caption, const std::string& value) {
        // Appends to the text in place, so the order of the calls below is the order in the
        // ticket. An incidence "Login" adds a carriage return, a space and "TIPO DE INCIDENCIA:
        // Login".
        text += "\r " + caption + value;
    };
    line("TIPO DE INCIDENCIA: ", incidence);
    line("TIPO_INCIDENCIA_MULTILENGUAJE: ", incidenceType);
    line("NOMBRE DEL JUEGO: ", AppConfigManager::sharedManager().zenDeskTeam().value_or(""));
    line("DEVICE MODEL: ", field(device, "devicemodel"));
    // The one device line left out altogether when its value is empty; the others keep their
    // caption.
    if (const std::string vendor = device::DeviceFacts::identifierForVendor(); !vendor.empty())
        line("VENDOR ID: ", vendor);
    line("DEVICE UID: ", field(device, "deviceuid"));
    line("LLAVERO UUID: ", AppConfigManager::keyChainUUID().value_or(""));
    line("DEVICE VERSION: ", field(device, "deviceversion"));
    line("APP VERSION: ", field(app, "appversion"));
    line("MANAGER NAME: ", user.name().value_or(""));
    line("MANAGER ID: ", user.userId().value_or(""));
    line("IDIOMA: ", user.lang().value_or(""));
    // The flag is set from outside through setDidReceiveCrash; a stored report alone adds nothing
    // to the ticket.
    if (didReceiveCrash()) {
        line("CRASH_KL: ", "TRUE");
        line("CRASH_KL DETAILS: ", base::UserDefaults::standard().stringForKey(kCrashReportKey).value_or(""));
    }
    return text;
}

void HelpViewCore::doZendeskRequestWithEmail(const std::string& email, const std::string& subject,
                                             const std::string& incidence, const std::string& description,
                                             const std::string& incidenceType)
{
    // Checked before the spinner is drawn, so this early return leaves nothing to take down. An
    // empty incidenceType is accepted.
    if (email.empty() || subject.empty() || incidence.empty() || description.empty()) {
        ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("error", "debes_rellenar"));
        return;
    }
    // Held in a member so that the submitter outlives this call and can report later; a new ticket
    // replaces the previous one. It knows the overlay only weakly, which avoids a cycle of
    // ownership.
    dropbox_ = ZendeskDropbox::make();
    dropbox_->setDelegate(base::weakSelf(this));
    // The spinner covers the screen until the result: one ticket at a time.
    KLRequestHandler::sharedHandler()->drawLoadingOverlay();
    // Sent after the spinner is up, because both results hide it: a result that came first would
    // leave it on screen. Without a configured address an empty one is passed.
    dropbox_->submitWithEmail(email, subject, ticketDescription(description, incidence, incidenceType),
                              AppConfigManager::sharedManager().zendeskURL().value_or(""));
}

// The overlay stays open and the spinner goes, so the user can send the ticket again. The error's
// details are not shown.
void HelpViewCore::submission(ZendeskDropbox& /*submitter*/, const net::Error& /*error*/)
{
    ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("error", "error_generico"));
    KLRequestHandler::sharedHandler()->hideLoadingOverlay();
}

void HelpViewCore::submissionDidFinishLoading(ZendeskDropbox& /*submitter*/)
{
    ErrorMessageOverlay::make()->showWithType(99, I18nManager::getTextWithSection("soporte", "envio_ok"));
    KLRequestHandler::sharedHandler()->hideLoadingOverlay();
    // Only a success gets here, so a failed ticket never closes the form.
    hide();
}
