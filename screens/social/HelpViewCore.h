#pragma once

#include "Libraries/VSMRequestManager.h"
#include "platform/base/Json.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/social/ZendeskDropboxDelegate.h"

#include <memory>
#include <string>

// The engine shared by the help pages, my account and the support overlay:
// which section is shown and in which mode, and the requests the three
// share (the support questions, the acceptance of a new privacy policy, the
// account changes); each subclass makes only some of them, and fills the
// hook that answers each request it makes. Requests
// bind the overlay weakly: an overlay gone before its answer hears nothing.
// Main thread only.
class ZendeskDropbox;

class HelpViewCore : public ScreenOverlay, public ZendeskDropboxDelegate {
public:
    // Sections (the "seccion" of a page request).
    static constexpr int kSectionLegalNotice = 1;
    static constexpr int kSectionPrivacyPolicy = 2;
    static constexpr int kSectionPrizeRules = 3;
    static constexpr int kSectionSupport = 4;
    static constexpr int kSectionHelp = 5;
    // Display modes of the help pages: normal, the legal notice, and the
    // acceptance of a new policy (no close button until accepted).
    static constexpr int kTypeNormal = 0;
    static constexpr int kTypeLegalNotice = 1;
    static constexpr int kTypeAcceptPolicy = 2;

    // Set to NO when the language changes, so the warning about languages
    // without support may show again.
    static constexpr const char* kLanguageWarningShownKey = "LANGUAGE_SUPPORT_WARNING_SHOWED";

    // "aviso", "politica", "bases", "ayuda"; "" for any other section.
    std::string getSectionName() const;

    // Asks "soporte" for the support options; with status 0 keeps "faqs",
    // redraws (fillOptionsStep1) and moves to the support section.
    void getFaqsData();
    // "mi_cuenta" op "aceptar_politica"; with status 0, newPolicyAccepted and
    // back to the normal mode.
    void acceptNewPolicy();
    // Account changes, answered into changeHasBeenMade. A language equal to
    // the user's sends nothing; another one also turns background execution
    // off, so leaving the application restarts it in the new language.
    void changeLanguage(const std::string& code);
    void changeCountry(const std::string& acronym);
    // Lower-cased and validated (a bad address shows "email"/"email_ko"); the
    // current address sends nothing; else "mi_cuenta_iphone" "cambio_email".
    virtual void changeEmail(const std::string& address);

    // Support tickets. Every field but the kind must be filled ("error"/
    // "debes_rellenar" otherwise); the description gets the lines that
    // describe the device, the application and the manager, and the ticket
    // goes to the help desk under the spinner. A success closes the overlay;
    // a failure shows "error"/"error_generico" and keeps it.
    void doZendeskRequestWithEmail(const std::string& email, const std::string& subject, const std::string& incidence,
                                   const std::string& description, const std::string& incidenceType);
    // The description as the ticket carries it.
    std::string ticketDescription(const std::string& description, const std::string& incidence,
                                  const std::string& incidenceType) const;
    void submissionDidFinishLoading(ZendeskDropbox& submitter) override;
    void submission(ZendeskDropbox& submitter, const net::Error& error) override;
    // The stored report of the last unexpected close.
    static constexpr const char* kCrashReportKey = "message";

    // Hooks a subclass fills for the requests it makes: the support options
    // have arrived (redraw them), the new privacy policy was accepted (let
    // the user out), an account change was answered (refill the screen).
    // Reaching one its subclass did not fill is a programming error: a
    // std::logic_error saying which subclass must fill it.
    virtual void fillOptionsStep1();
    virtual void newPolicyAccepted();
    virtual void changeHasBeenMade(const Json& answer);

    int mySection() const { return mySection_; }
    void setMySection(int section) { mySection_ = section; }
    int myType() const { return myType_; }
    void setMyType(int type) { myType_ = type; }
    const Json& arrayOptionsAndFaqs() const { return arrayOptionsAndFaqs_; }
    void setArrayOptionsAndFaqs(Json options) { arrayOptionsAndFaqs_ = std::move(options); }
    bool didReceiveCrash() const { return didReceiveCrash_; }
    void setDidReceiveCrash(bool crash) { didReceiveCrash_ = crash; }

protected:
    // Sends `script` with `args` (default status handling on), the answer
    // into changeHasBeenMade while the overlay lives.
    void sendAccountChange(const std::string& script, VSMRequestArgs args);

private:
    int mySection_ = 0;
    int myType_ = kTypeNormal;
    Json arrayOptionsAndFaqs_; // null until the options arrive
    bool didReceiveCrash_ = false;
    std::shared_ptr<ZendeskDropbox> dropbox_;
};
