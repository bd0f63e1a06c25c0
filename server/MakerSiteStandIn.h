#pragma once

#include "platform/base/Json.h"
#include "server/Answer.h"
#include "server/ReceivedRequest.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// The game maker's account website, as the stand-in server offers it under
// "/cuenta/": a POST to the front page answers a page with two links, log in
// and register; following either answers a welcome page whose
// "X-vsm_account" header carries the account as JSON ("status", "premio",
// "id_vsm", "validado", "escudos", "nick"). Tests set the account, or a
// header value that is not JSON, or have the link answer a redirect that
// carries the header too, so that two responses of one load hold it. The
// forum ("config_url_vsm_foro") is a plain page. Safe from any thread.
class MakerSiteStandIn {
public:
    static constexpr const char* kFrontPath = "/cuenta/";
    static constexpr const char* kLoginPath = "/cuenta/entrar";
    static constexpr const char* kRegisterPath = "/cuenta/registro";
    static constexpr const char* kWelcomePath = "/cuenta/bienvenida";
    static constexpr const char* kForumPath = "/cuenta/foro";
    static constexpr const char* kHeader = "X-vsm_account";

    MakerSiteStandIn();

    // The account the links hand over (the header's value is its JSON text).
    void setAccount(Json account);
    Json account() const;
    // A header value sent as it stands instead of the account (e.g. not JSON).
    void setRawHeaderValue(std::string value);
    // The links answer a redirect to the welcome page, both with the header.
    void setHeaderOnRedirect(bool on);
    // Back to the default account, one response with the header.
    void reset();

    // What the site received, in arrival order.
    std::vector<ReceivedRequest> requests() const;

    // The answer to a request for the site; empty for any other.
    std::optional<Answer> answer(const ReceivedRequest& request);

private:
    std::string headerValue() const;
    std::string nick() const;

    mutable std::mutex mutex_;
    Json account_;
    std::optional<std::string> rawHeader_;
    bool headerOnRedirect_ = false;
    std::vector<ReceivedRequest> requests_;
};

} // namespace standin
