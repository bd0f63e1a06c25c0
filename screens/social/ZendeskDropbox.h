#pragma once

#include "screens/social/ZendeskDropboxDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace net {
class TransferCancellation;
struct HttpResponse;
} // namespace net

// Posts a support ticket straight to the help desk's mobile ticket
// interface, not through the game server, and judges its answer. The
// address comes from the configuration with each submission; the tag is the
// build's own. One submission at a time: a new one drops the one running.
// Must be owned by a shared_ptr (make()); a submitter dropped mid-way
// cancels its transfer and tells nobody. Main thread only.
class ZendeskDropbox : public std::enable_shared_from_this<ZendeskDropbox> {
public:
    static constexpr const char* kTag = "dropbox";
    static constexpr const char* kMobileApiHeader = "X-Zendesk-Mobile-API";
    static constexpr const char* kMobileApiVersion = "1.0";
    static constexpr double kTimeout = 10.0;
    // The domain of the errors it reports besides the transport's.
    static constexpr const char* kErrorDomain = "ZendeskDropbox";
    // The field an "error" text names (the last of subject, description,
    // email that it contains); kNoFieldError when it names none.
    static constexpr int kSubjectError = -610001;
    static constexpr int kDescriptionError = -610002;
    static constexpr int kEmailError = -610003;
    static constexpr int kNoFieldError = 0;
    // A status other than 2xx (the code is the status) and an address that
    // cannot be asked.
    static constexpr int kBadAddressError = -1000;

    static std::shared_ptr<ZendeskDropbox> make();
    ~ZendeskDropbox();

    void submitWithEmail(const std::string& email, const std::string& subject, const std::string& description,
                         const std::string& url);
    // Drops the submission running, if any; nobody is told.
    void cancelRequest();
    bool isSubmitting() const { return static_cast<bool>(running_); }

    // Letters, digits and "_.~" stay; every other byte is "%XX".
    static std::string encodeStringForPost(const std::optional<std::string>& text);
    // The body of a ticket, the three values escaped and the tag not.
    static std::string ticketBody(const std::string& tag, const std::string& email, const std::string& subject,
                                  const std::string& description);
    // The failure an answer means, or nothing when the ticket was taken.
    static std::optional<net::Error> judge(const net::HttpResponse& response);

    std::shared_ptr<ZendeskDropboxDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ZendeskDropboxDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& tag() const { return tag_; }
    // Seconds a submission may take (kTimeout unless changed).
    void setTimeout(double seconds) { timeout_ = seconds; }

private:
    void finished(const std::shared_ptr<net::TransferCancellation>& transfer, const net::HttpResponse& response);
    void fail(net::Error error);

    std::weak_ptr<ZendeskDropboxDelegate> delegate_;
    std::string tag_ = kTag;
    double timeout_ = kTimeout;
    std::shared_ptr<net::TransferCancellation> running_;
};
