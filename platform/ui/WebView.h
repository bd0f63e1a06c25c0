#pragma once

#include "platform/ui/WebPageText.h"
#include "platform/ui/WebRequest.h"
#include "platform/ui/WebViewDelegate.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Button;
class Label;
class ScrollView;
class ScrollViewDelegate;

// The domain of the errors a web view makes itself: HTTP error statuses
// (code: the status) and refused redirects.
inline constexpr const char* kWebViewErrorDomain = "ui.WebView";
// The code of a load the delegate refused on a redirect.
inline constexpr int kWebViewErrorFrameLoadInterrupted = 102;

// Shows web pages without a browser engine: it fetches a page through the
// HTTP client on a worker thread, follows its redirects, keeps its cookies in
// the shared net::CookieStore, and shows the page's text (WebPageText) in a
// label inside its scroll view (the first subview, which zooms), followed by
// one tappable line per link of the page. Scripts do not run. Loads report to the delegate on the main thread; a view that goes
// away takes its pending reports with it. Must be owned by a shared_ptr
// (make()); the scroll view joins it once it is shared. Main thread only.
class WebView : public View {
public:
    static constexpr int kMaxRedirects = 10;
    static constexpr std::size_t kMaxHistory = 50;
    // A larger page fails (DataLengthExceedsMaximum) rather than filling memory.
    static constexpr std::size_t kMaxPageBytes = 8u * 1024 * 1024;

    WebView();
    explicit WebView(const gfx::Rect& frame);
    ~WebView() override;
    static std::shared_ptr<WebView> make(const gfx::Rect& frame = {});

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Starts loading (after asking the delegate); a load in progress is
    // stopped first. The request leaves on the next turn of the loop, so a
    // load replaced before then is never sent.
    void loadRequest(const WebRequest& request);
    // Shows `html` as if it came from `baseURL` ("about:blank" when empty),
    // with the same delegate calls as a load.
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    // Ends the load in progress; the delegate hears a Cancelled failure.
    void stopLoading();
    bool isLoading() const { return loading_; }
    void reload();

    // The pages shown before, back and forth.
    bool canGoBack() const { return current_ > 0; }
    bool canGoForward() const { return current_ >= 0 && static_cast<std::size_t>(current_) + 1 < history_.size(); }
    void goBack();
    void goForward();

    // The request being loaded, else the one of the page shown.
    const std::optional<WebRequest>& request() const { return request_; }
    // The last response received (of a redirect while one is followed).
    const std::optional<WebResponse>& response() const { return response_; }
    std::optional<std::string> responseHeader(std::string_view name) const;

    // What the page shows.
    const WebPageText& page() const { return page_; }
    const std::string& text() const { return page_.text; }
    const std::string& title() const { return page_.title; }

    // There is no script engine: logs the script and answers "".
    std::string stringByEvaluatingJavaScript(const std::string& script);

    // Loads a link of the page as a tap on it does (navigation type
    // LinkClicked, the delegate asked first), its address read against the
    // page's. Refused with a log line: no address, "javascript:", or an
    // address that is not http or https once resolved.
    bool followLink(const WebPageText::Link& link);
    // The lines the links are shown on, in page order.
    const std::vector<std::shared_ptr<Button>>& linkButtons() const { return linkButtons_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
    const std::shared_ptr<ScrollView>& scrollView();
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }

    void layoutSubviews() override;
    void didMoveToSuperview() override { attachParts(); }
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    struct HistoryEntry {
        WebRequest request;
        std::optional<std::string> html; // for loadHTMLString pages
    };
    struct Navigation {
        std::uint64_t id = 0;
        WebRequest request; // of the current hop
        std::optional<std::string> html;
        int redirects = 0;
        std::optional<std::size_t> historyIndex; // going back or forth
    };

    void build();
    void attachParts();
    bool begin(const WebRequest& request, WebViewNavigationType type, std::optional<std::string> html,
               std::optional<std::size_t> historyIndex);
    void fetch(const WebRequest& request, std::uint64_t id);
    void received(std::uint64_t id, const net::HttpResponse& response);
    void followRedirect(const WebResponse& response);
    void showPage(const std::string& body, const std::optional<std::string>& contentType);
    void fail(net::Error error);
    void recordHistory();
    void goToHistory(std::size_t index);
    void layoutText();
    void showLinks();
    bool isCurrent(std::uint64_t id) const { return loading_ && navigation_.id == id; }

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::vector<std::shared_ptr<Button>> linkButtons_;
    std::shared_ptr<ScrollViewDelegate> zoomDelegate_;

    bool loading_ = false;
    std::uint64_t nextId_ = 0;
    Navigation navigation_;
    std::optional<WebRequest> request_;
    std::optional<WebResponse> response_;
    WebPageText page_;
    std::vector<HistoryEntry> history_;
    long current_ = -1; // index into history_; -1 before the first page
    bool scalesPageToFit_ = false;
    double laidOutWidth_ = -1;
};

} // namespace ui
