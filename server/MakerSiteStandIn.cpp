/*
 * Serves a small account site from memory: a front page, a forum page, and login, register and
 * welcome paths that hand the account over in a response header. A request for one of these paths
 * is recorded before it is answered. The header is built at that moment, from a raw value if one
 * is set and otherwise from the account, so a change shows in the next answer. One mutex guards
 * the account, the raw value, the redirect switch and the record.
 */
#include "server/MakerSiteStandIn.h"

namespace standin {
namespace {

// The site hands the account over quietly ("status" 0): what linking it
// pays is the game server's to pay and to say, and a login pays nothing.
Json defaultAccount()
{
    return {{"status", 0}, {"id_vsm", 4242}, {"validado", 1}, {"nick", "Kolvane"}};
}

const char* kFrontPage = R"(<html><head><title>Cuenta</title></head><body>
<h1>Tu cuenta</h1>
<p>Entra con tu cuenta o crea una nueva.</p>
<p><a href="entrar">Entrar</a></p>
<p><a href="registro">Crear cuenta</a></p>
</body></html>)";

const char* kForumPage = R"(<html><head><title>Foro</title></head><body>
<h1>Foro</h1><p>Reglas, conexi&oacute;n y cuentas: pregunta aqu&iacute;.</p>
</body></html>)";

Answer welcome(const std::string& nick, const std::string& header)
{
    return Answer::html(200, "<html><head><title>Bienvenido</title></head><body><h1>Hola, " + nick +
                                 "</h1><p>Ya puedes volver al juego.</p></body></html>")
        .withHeader(MakerSiteStandIn::kHeader, header);
}

} // namespace

MakerSiteStandIn::MakerSiteStandIn() : account_(defaultAccount()) {}

void MakerSiteStandIn::setAccount(Json account)
{
    std::lock_guard lock(mutex_);
    account_ = std::move(account);
    // A raw value left in place would keep hiding the new account, so to override the header, set
    // the raw value after the account.
    rawHeader_.reset();
}

Json MakerSiteStandIn::account() const
{
    std::lock_guard lock(mutex_);
    return account_;
}

void MakerSiteStandIn::setRawHeaderValue(std::string value)
{
    std::lock_guard lock(mutex_);
    rawHeader_ = std::move(value);
}

void MakerSiteStandIn::setHeaderOnRedirect(bool on)
{
    std::lock_guard lock(mutex_);
    headerOnRedirect_ = on;
}

void MakerSiteStandIn::reset()
{
    std::lock_guard lock(mutex_);
    account_ = defaultAccount();
    rawHeader_.reset();
    headerOnRedirect_ = false;
    requests_.clear();
}

std::vector<ReceivedRequest> MakerSiteStandIn::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

// Takes no lock itself, and neither does headerValue: answer() calls both with mutex_ already
// held. An account without a text nick is greeted as "manager".
std::string MakerSiteStandIn::nick() const
{
    if (account_.is_object() && account_.contains("nick") && account_["nick"].is_string())
        return account_["nick"].get<std::string>();
    return "manager";
}

std::string MakerSiteStandIn::headerValue() const
{
    // One line of ASCII: a header value carries nothing else safely.
    return rawHeader_ ? *rawHeader_ : account_.dump(-1, ' ', true);
}

std::optional<Answer> MakerSiteStandIn::answer(const ReceivedRequest& request)
{
    const std::string& path = request.path;
    if (path != kFrontPath && path != kLoginPath && path != kRegisterPath && path != kWelcomePath &&
        path != kForumPath)
        return std::nullopt;
    // Locked only after the path check, so requests for other paths neither wait here nor enter
    // the record.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (path == kForumPath)
        return Answer::html(200, kForumPage);
    if (path == kLoginPath || path == kRegisterPath) {
        // With the switch on, the header already travels on the 302, and the welcome page carries
        // it again if the client follows.
        if (headerOnRedirect_)
            return Answer::raw(302, "text/html", "").withHeader("Location", kWelcomePath).withHeader(kHeader, headerValue());
        return welcome(nick(), headerValue());
    }
    if (path == kWelcomePath)
        return welcome(nick(), headerValue());
    return Answer::html(200, kFrontPage);
}

} // namespace standin
