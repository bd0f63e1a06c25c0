/*
 * Sends a ticket as a form post on a background worker and reports the outcome to the delegate on
 * the main thread. Each submission makes its own cancellation object, and running_ holds the
 * current one, so it serves both to stop the transfer and to recognise whose answer has come back.
 * An answer whose object no longer matches is dropped silently. judge() turns a current answer
 * into a failure or a success.
 */
#include "screens/social/ZendeskDropbox.h"

#include "platform/base/Json.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/PercentEscaping.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TransferCancellation.h"
#include "platform/net/Url.h"

#include <iostream>

namespace {

// Tickets are rare; one worker sends them. Never destroyed, so that leaving
// the program does not wait for a slow help desk.
base::OperationQueue& ticketQueue()
{
    static auto* queue = [] {
        auto* made = new base::OperationQueue("ZendeskDropbox");
        made->setMaxConcurrentOperationCount(1);
        return made;
    }();
    return *queue;
}

// Refuses text that does not parse as an address, and also one that parses but has another scheme,
// such as ftp.
bool isUsableAddress(const std::string& url)
{
    const auto parsed = net::Url::parse(url);
    return parsed && (parsed->scheme == "http" || parsed->scheme == "https");
}

} // namespace

std::shared_ptr<ZendeskDropbox> ZendeskDropbox::make() { return std::make_shared<ZendeskDropbox>(); }

ZendeskDropbox::~ZendeskDropbox() { cancelRequest(); }

std::string ZendeskDropbox::encodeStringForPost(const std::optional<std::string>& text)
{
    if (!text)
        return {};
    // For example "a b@c" becomes "a%20b%40c", and a hyphen becomes "%2D".
    return base::percentEscape(*text, "_.~");
}

std::string ZendeskDropbox::ticketBody(const std::string& tag, const std::string& email, const std::string& subject,
                                       const std::string& description)
{
    std::string body;
    // An empty tag leaves the whole parameter out. With the tag "dropbox" and the description "Hi
    // all" the body starts "set_tags=dropbox&description=Hi%20all&email=".
    if (!tag.empty())
        body += "set_tags=" + tag + "&";
    body += "description=" + encodeStringForPost(description);
    body += "&email=" + encodeStringForPost(email);
    body += "&subject=" + encodeStringForPost(subject);
    body += "&via_id=17&commit=";
    return body;
}

std::optional<net::Error> ZendeskDropbox::judge(const net::HttpResponse& response)
{
    if (response.error)
        return response.error;
    if (response.status < 200 || response.status > 299)
        return net::Error{kErrorDomain, response.status, "the help desk answered " + std::to_string(response.status)};
    // Parsing does not throw: a body that is not JSON gives a value that is no object, so a 2xx
    // answer with such a body counts as a ticket taken.
    const Json answer = Json::parse(response.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("error") || answer["error"].is_null())
        return std::nullopt;
    const Json& error = answer["error"];
    const std::string text = error.is_string() ? error.get<std::string>() : error.dump();
    // Later matches overwrite earlier ones: "subject and email are blank" sets -610001, then ends
    // as -610003. An error that is not a string is searched in its dumped form, so
    // {"email":"blank"} also gives -610003.
    int code = kNoFieldError;
    if (text.find("subject") != std::string::npos)
        code = kSubjectError;
    if (text.find("description") != std::string::npos)
        code = kDescriptionError;
    if (text.find("email") != std::string::npos)
        code = kEmailError;
    return net::Error{kErrorDomain, code, text};
}

void ZendeskDropbox::submitWithEmail(const std::string& email, const std::string& subject,
                                     const std::string& description, const std::string& url)
{
    cancelRequest();
    auto transfer = std::make_shared<net::TransferCancellation>();
    running_ = transfer;
    std::weak_ptr<ZendeskDropbox> weak = weak_from_this();
    if (!isUsableAddress(url)) {
        std::clog << "[ZendeskDropbox] no ticket address to post to: \"" << url << "\"\n";
        // Told on the next pass, after the caller has put up its spinner.
        base::dispatchMain([weak, transfer] {
            auto self = weak.lock();
            if (!self || self->running_ != transfer)
                return;
            self->running_.reset();
            self->fail({kErrorDomain, kBadAddressError, "no ticket address"});
        });
        return;
    }

    net::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{kMobileApiHeader, kMobileApiVersion}};
    request.body = ticketBody(tag_, email, subject, description);
    request.timeout = timeout_;
    request.cancellation = transfer;
    // The worker uses only what it captured; the weak pointer is locked back on the main thread,
    // where running_ and the delegate are used.
    ticketQueue().addOperation([weak, transfer, request = std::move(request)] {
        net::HttpResponse response = net::HttpClient().perform(request);
        base::dispatchMain([weak, transfer, response = std::move(response)] {
            if (auto self = weak.lock())
                self->finished(transfer, response);
        });
    });
}

void ZendeskDropbox::cancelRequest()
{
    if (running_)
        running_->cancel();
    // Clearing this makes an answer already on its way fail the comparison in finished().
    running_.reset();
}

void ZendeskDropbox::finished(const std::shared_ptr<net::TransferCancellation>& transfer,
                              const net::HttpResponse& response)
{
    // A submission dropped since is nobody's business.
    if (running_ != transfer)
        return;
    // Cleared before the delegate is told, so it sees isSubmitting() as false and a submission it
    // starts from a callback is not wiped out afterwards.
    running_.reset();
    // Any HTTP answer counts as connected, even a refusal: status 422 reports the connection first
    // and then a failure with code 422.
    if (!response.error)
        if (auto d = delegate())
            d->submissionConnectedToServer(*this);
    if (auto error = judge(response)) {
        std::clog << "[ZendeskDropbox] the ticket failed: " << error->code << " " << error->description << "\n";
        fail(*error);
        return;
    }
    if (auto d = delegate())
        d->submissionDidFinishLoading(*this);
}

void ZendeskDropbox::fail(net::Error error)
{
    if (auto d = delegate())
        d->submission(*this, error);
}
