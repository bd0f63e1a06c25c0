/*
 * Turns a request or an HTML string into a page of text and link buttons, one load at a time.
 * Loads of all kinds enter through begin(), which gives each a fresh id; a fetch then goes from
 * fetch() to a worker and back to received(), which ends in showPage(), fail() or another hop
 * through followRedirect(). An HTML string skips the network and goes to showPage() on a later
 * turn of the loop. Delegate calls and queued steps can outlive the load that made them, so the
 * code tests isCurrent(id) before it goes on. History changes when a page is shown, not when its
 * load starts.
 */
#include "platform/ui/NibProperties.h"
#include "platform/base/AsciiCase.h"
#include "platform/ui/WebView.h"

#include "platform/base/BindWeak.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

namespace ui {
namespace {

// Looks for the name alone, so a header with an empty value counts as present. fetch() uses this
// to let the caller's own headers win over the ones it would add.
bool hasHeader(const std::vector<net::Header>& headers, std::string_view name)
{
    return std::any_of(headers.begin(), headers.end(), [&](const net::Header& h) { return base::equalsIgnoringAsciiCase(h.first, name); });
}

// Other 3xx statuses, such as 304, are not followed: received() shows their body like that of a
// page.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Loads of every web view share a few workers; a running fetch that outlives
// its view only finds nobody to report to. Never destroyed, so that leaving
// the program does not wait for a hung fetch's time-out.
base::OperationQueue& loadQueue()
{
    static auto* queue = [] {
        auto* made = new base::OperationQueue("WebView");
        made->setMaxConcurrentOperationCount(4);
        return made;
    }();
    return *queue;
}

void webLog(const std::string& message) { std::fprintf(stderr, "[WebView] %s\n", message.c_str()); }

// Zooms the page's content view inside the scroll view, and has the page
// laid out again at each new scale.
class ContentZoom : public ScrollViewDelegate {
public:
    // Held weakly: the scroll view owns the content, and this object needs it just for the length
    // of a call.
    explicit ContentZoom(std::weak_ptr<View> content) : content_(std::move(content)) {}
    void setZoomed(std::function<void()> zoomed) { zoomed_ = std::move(zoomed); }
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& /*scrollView*/) override { return content_.lock(); }
    void scrollViewDidZoom(ScrollView& /*scrollView*/) override
    {
        // Empty until attachParts() sets it, so a zoom before then causes no layout.
        if (zoomed_)
            zoomed_();
    }

private:
    std::weak_ptr<View> content_;
    std::function<void()> zoomed_;
};

} // namespace

// Returns a copy of the first match in the order received; where a name is repeated, as Set-Cookie
// often is, the later values have to be read from headers.
std::optional<std::string> WebResponse::header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (base::equalsIgnoringAsciiCase(key, name))
            return value;
    return std::nullopt;
}

WebView::WebView() { build(); }

WebView::WebView(const gfx::Rect& frame) : View(frame) { build(); }

WebView::~WebView() = default;

// Runs inside the constructors, where weak_from_this() is still empty. It therefore joins the
// parts to each other but not to this view; attachParts() does that later.
void WebView::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    scrollView_ = ScrollView::make(bounds());
    scrollView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    scrollView_->setMinimumZoomScale(0.5);
    scrollView_->setMaximumZoomScale(4.0);
    contentView_ = View::make();
    textLabel_ = Label::make();
    textLabel_->setNumberOfLines(0);
    textLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    textLabel_->setFont(gfx::Font::systemFont(14));
    contentView_->addSubview(textLabel_);
    scrollView_->addSubview(contentView_);
    zoomDelegate_ = std::make_shared<ContentZoom>(contentView_);
    scrollView_->setDelegate(zoomDelegate_);
}

// The parts are attached right after the view becomes shared, so a view made here has its scroll
// view from the start.
std::shared_ptr<WebView> WebView::make(const gfx::Rect& frame)
{
    auto webView = std::make_shared<WebView>(frame);
    webView->attachParts();
    return webView;
}

// The constructor cannot add the scroll view: a view must be shared to take
// subviews.
void WebView::attachParts()
{
    // Safe to repeat: it is called from several entry points, and does its work once, at the first
    // call made while a shared_ptr owns the view.
    if (scrollView_->superview() || weak_from_this().expired())
        return;
    // Bound weakly because the view owns the zoom delegate; a strong reference back would keep
    // both alive for good.
    std::static_pointer_cast<ContentZoom>(zoomDelegate_)->setZoomed(
        base::bindWeak(this, [](WebView& web) { web.layoutText(); }));
    // The view may have been resized between build() and now, so the frame is taken again. Index 0
    // puts the scroll view behind subviews added earlier.
    scrollView_->setFrame(bounds());
    insertSubview(scrollView_, 0);
}

const std::shared_ptr<ScrollView>& WebView::scrollView()
{
    attachParts();
    return scrollView_;
}

void WebView::loadRequest(const WebRequest& request)
{
    begin(request, WebViewNavigationType::Other, std::nullopt, std::nullopt);
}

// The base address is recorded as the request's URL, which links are resolved against, but it is
// not fetched: begin() sees the HTML and skips the network.
void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    begin(WebRequest::get(baseURL.empty() ? "about:blank" : baseURL), WebViewNavigationType::Other, html, std::nullopt);
}

// Common entry of all loads. Returns false just when the delegate refuses; true means the load was
// allowed, even if the delegate then stopped or replaced it. historyIndex names the entry to
// overwrite when the page shows; without one the page is added as new.
bool WebView::begin(const WebRequest& request, WebViewNavigationType type, std::optional<std::string> html,
                    std::optional<std::size_t> historyIndex)
{
    auto keepAlive = weak_from_this().lock(); // a delegate may drop the last reference
    attachParts();
    // Asked before stopLoading(), so a refusal leaves the load in progress running.
    if (auto d = delegate(); d && !d->webViewShouldStartLoadWithRequest(*this, request, type))
        return false;
    // Must come before navigation_ is replaced: the Cancelled report belongs to the old load, and
    // fail() clears loading_, which is set again below.
    stopLoading();
    navigation_ = Navigation{++nextId_, request, std::move(html), 0, historyIndex};
    loading_ = true;
    request_ = request;
    response_.reset();
    // Kept in a local because a delegate call may start another load and overwrite navigation_.
    const std::uint64_t id = navigation_.id;
    if (auto d = delegate())
        d->webViewDidStartLoad(*this);
    if (!isCurrent(id)) // the delegate stopped or replaced it
        return true;
    if (!navigation_.html) {
        fetch(request, id);
        return true;
    }
    // A string shows on the next turn of the loop, as a fetched page would.
    std::weak_ptr<View> weak = weak_from_this();
    base::dispatchMain([weak, id] {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (self && self->isCurrent(id))
            self->showPage(*self->navigation_.html, "text/html");
    });
    return true;
}

// Sends one hop. The additions below go into the HTTP request and not into navigation_.request, so
// a redirect's next hop looks up the cookies for its own URL.
void WebView::fetch(const WebRequest& request, std::uint64_t id)
{
    net::HttpRequest http;
    http.method = request.method;
    http.url = request.url;
    http.headers = request.headers;
    // A GET or HEAD goes out without its body, even if the request carries one.
    http.body = request.method == "GET" || request.method == "HEAD" ? std::string() : request.body;
    http.timeout = request.timeout;
    http.maxBodyBytes = kMaxPageBytes;
    // Redirects are followed here, one response at a time, so that the
    // cookies and headers of every response are seen.
    http.followRedirects = false;
    if (!hasHeader(http.headers, "Cookie"))
        if (auto cookies = net::CookieStore::shared().cookieHeaderForURL(request.url))
            http.headers.emplace_back("Cookie", *cookies);
    if (!hasHeader(http.headers, "Accept"))
        http.headers.emplace_back("Accept", "text/html,application/xhtml+xml,*/*;q=0.8");

    // The request leaves on the next turn of the loop, as a device's web
    // view starts its loads: a load replaced in the same turn (a page
    // chosen right after the view's first) never reaches the server.
    std::weak_ptr<View> weak = weak_from_this();
    base::dispatchMain([weak, id, http = std::move(http)]() mutable {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        // A load stopped or replaced since it was queued ends here, before it takes a worker.
        if (!self || !self->isCurrent(id))
            return;
        loadQueue().addOperation([weak, id, http = std::move(http)] {
            // Blocks the worker until the exchange ends. stopLoading() does not interrupt it; the
            // late response is dropped by the id test in received(). The view is touched again
            // only on the main thread.
            net::HttpResponse response = net::HttpClient().perform(http);
            base::dispatchMain([weak, id, response = std::move(response)] {
                if (auto self = std::static_pointer_cast<WebView>(weak.lock()))
                    self->received(id, response);
            });
        });
    });
}

// Order matters: cookies are stored before a redirect is followed, so the next hop can send them,
// and response_ is set before the delegate is called, so response() already answers there.
void WebView::received(std::uint64_t id, const net::HttpResponse& response)
{
    if (!isCurrent(id))
        return;
    if (response.error) {
        fail(*response.error);
        return;
    }
    // The URL is that of the current hop, since followRedirect() updates navigation_.request;
    // cookies and a relative Location are thus read against the address that answered.
    WebResponse page{navigation_.request.url, response.status, response.headers};
    net::CookieStore::shared().setCookiesFromResponse(page.headers, page.url);
    response_ = page;
    if (auto d = delegate()) {
        d->webViewDidReceiveResponse(*this, page);
        if (!isCurrent(id))
            return;
    }
    // A redirect status without a Location has nowhere to go and is shown as a page.
    if (isRedirect(page.status) && page.header("Location")) {
        followRedirect(page);
        return;
    }
    // An error status is still a page: it is shown and the load finishes;
    // response() carries the status for whoever wants it.
    showPage(response.body, page.header("Content-Type"));
}

void WebView::followRedirect(const WebResponse& response)
{
    // The count rises as each hop is accepted: ten redirects are followed, and an eleventh fails
    // the load.
    if (navigation_.redirects >= kMaxRedirects) {
        fail(net::Error{net::kErrorDomain, net::ErrorCode::BadServerResponse, "too many redirects from " + response.url});
        return;
    }
    std::string target = net::Url::resolve(response.url, *response.header("Location"));
    auto parsed = net::Url::parse(target);
    // Never from the web onto local files or other schemes.
    if (!parsed || (parsed->scheme != "http" && parsed->scheme != "https")) {
        fail(net::Error{net::kErrorDomain, net::ErrorCode::UnsupportedURL, "redirect to " + target + " refused"});
        return;
    }
    WebRequest next = navigation_.request;
    next.url = parsed->toString();
    // A POST answered with 302 goes on as a GET without its body, while 307 and 308 repeat the
    // method and body. A PUT stays a PUT on 302 but becomes a GET on 303; HEAD stays HEAD
    // throughout.
    bool becomesGet = response.status == 303 || ((response.status == 301 || response.status == 302) && next.method == "POST");
    if (becomesGet && next.method != "HEAD") {
        next.method = "GET";
        next.body.clear();
        // These two describe the body just dropped; the other headers go on to the next hop.
        std::erase_if(next.headers, [](const net::Header& h) {
            return base::equalsIgnoringAsciiCase(h.first, "Content-Type") || base::equalsIgnoringAsciiCase(h.first, "Content-Length");
        });
    }
    const std::uint64_t id = navigation_.id;
    if (auto d = delegate(); d && !d->webViewShouldStartLoadWithRequest(*this, next, WebViewNavigationType::Other)) {
        // If the delegate stopped or replaced the load while refusing, that load has already been
        // reported, and failing here would hit the new one.
        if (isCurrent(id))
            fail(net::Error{kWebViewErrorDomain, kWebViewErrorFrameLoadInterrupted, "redirect to " + next.url + " refused"});
        return;
    }
    if (!isCurrent(id))
        return;
    // Committed only after the delegate agrees, so until then request() still gives the hop that
    // redirected. The id stays the same: all hops are one load.
    ++navigation_.redirects;
    navigation_.request = next;
    request_ = next;
    fetch(next, id);
}

void WebView::showPage(const std::string& body, const std::optional<std::string>& contentType)
{
    // Matched by substring, so "text/html; charset=utf-8" and "application/xhtml+xml" both read as
    // HTML, while "application/json" gives an empty page. A missing type counts as HTML.
    const std::string type = base::asciiLowered(contentType.value_or("text/html"));
    if (type.find("html") != std::string::npos || type.find("xml") != std::string::npos)
        page_ = WebPageText::fromHTML(body);
    else if (type.starts_with("text/"))
        page_ = WebPageText::fromPlainText(body);
    else
        page_ = WebPageText{}; // images and other data show nothing
    textLabel_->setText(page_.text);
    textLabel_->setTextColor(page_.textColor.value_or(gfx::Color::black()));
    // The buttons must exist before layoutText(), which gives them their frames and counts them in
    // the page's height.
    showLinks();
    scrollView_->setZoomScale(1.0);
    scrollView_->setContentOffset({0, 0});
    laidOutWidth_ = -1;
    layoutText();

    // State and history are settled before the delegate hears of the finish, so it can ask
    // canGoBack() or start another load from within the call.
    loading_ = false;
    recordHistory();
    if (auto d = delegate())
        d->webViewDidFinishLoad(*this);
}

void WebView::fail(net::Error error)
{
    // Cleared first, so the delegate may begin a new load from its callback without that load
    // cancelling this one again.
    loading_ = false;
    // A load stopped on purpose (its page closed) is no failure to report.
    if (error.domain != net::kErrorDomain || error.code != net::ErrorCode::Cancelled)
        webLog("load of " + navigation_.request.url + " failed: " + error.description);
    if (auto d = delegate())
        d->webViewDidFailLoadWithError(*this, error);
}

void WebView::stopLoading()
{
    if (!loading_)
        return;
    fail(net::Error{net::kErrorDomain, net::ErrorCode::Cancelled, "cancelled"});
}

void WebView::recordHistory()
{
    // The request is that of the last hop, so going back does not repeat the redirects; a POST
    // that was not redirected is sent again. A string page keeps its HTML and returns without the
    // network.
    HistoryEntry entry{navigation_.request, navigation_.html};
    if (navigation_.historyIndex && *navigation_.historyIndex < history_.size()) {
        // Going back or reloading overwrites the entry in place and keeps the later ones: from
        // entry 2 of 0 to 2, going back makes current_ 1, and entry 2 can still be reached
        // forward.
        current_ = static_cast<long>(*navigation_.historyIndex);
        history_[*navigation_.historyIndex] = std::move(entry);
        return;
    }
    // A new page drops the entries ahead of it: with three entries and current_ 1, two are kept,
    // the new one is added and current_ becomes 2. For the first page current_ is -1, so the size
    // starts from 0.
    history_.resize(static_cast<std::size_t>(current_ + 1));
    history_.push_back(std::move(entry));
    // At the 51st entry the oldest goes, which shifts the others down; current_ is therefore
    // computed afterwards, as 49.
    if (history_.size() > kMaxHistory)
        history_.erase(history_.begin());
    current_ = static_cast<long>(history_.size()) - 1;
}

void WebView::goToHistory(std::size_t index)
{
    // A copy, since delegate calls inside begin() may change history_. current_ moves only once
    // the page shows, so a failed step back leaves the position as it was.
    HistoryEntry entry = history_.at(index);
    begin(entry.request, WebViewNavigationType::BackForward, std::move(entry.html), index);
}

void WebView::goBack()
{
    if (canGoBack())
        goToHistory(static_cast<std::size_t>(current_ - 1));
}

void WebView::goForward()
{
    if (canGoForward())
        goToHistory(static_cast<std::size_t>(current_ + 1));
}

void WebView::reload()
{
    // Reloads the page last shown, even if a later load failed. Before the first page, the request
    // last started is tried again.
    if (current_ >= 0) {
        HistoryEntry entry = history_[static_cast<std::size_t>(current_)];
        begin(entry.request, WebViewNavigationType::Reload, std::move(entry.html), static_cast<std::size_t>(current_));
    } else if (request_) {
        WebRequest again = *request_;
        begin(again, WebViewNavigationType::Reload, std::nullopt, std::nullopt);
    }
}

// Empty from the start of a load until its first response, and for pages shown from a string.
std::optional<std::string> WebView::responseHeader(std::string_view name) const
{
    return response_ ? response_->header(name) : std::nullopt;
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script)
{
    webLog("no script engine; not run: " + script);
    return {};
}

void WebView::showLinks()
{
    for (const auto& button : linkButtons_)
        button->removeFromSuperview();
    linkButtons_.clear();
    for (const auto& link : page_.links) {
        auto button = Button::make();
        button->setTitle(link.text.empty() ? link.href : link.text);
        button->setTitleColor(gfx::Color::rgb255(20, 80, 200));
        button->titleLabel()->setFont(gfx::Font::systemFont(14));
        // The link is captured by value, because page_ and its links are replaced when the next
        // page shows. The weak binding avoids a cycle, as the view owns its buttons.
        button->addTarget(this, Control::Action(base::bindWeak(this, [link](WebView& self) { self.followLink(link); })),
                          ControlEvent::TouchUpInside);
        contentView_->addSubview(button);
        linkButtons_.push_back(button);
    }
}

// Returns false for a refused address, else the delegate's answer from begin().
bool WebView::followLink(const WebPageText::Link& link)
{
    auto refuse = [&](const std::string& why) {
        webLog("link \"" + link.href + "\" refused: " + why);
        return false;
    };
    std::string href = link.href;
    const auto first = href.find_first_not_of(" \t\r\n");
    // White space around the address is cut, so " /a " becomes "/a"; one made of white space alone
    // counts as empty.
    href = first == std::string::npos ? std::string() : href.substr(first, href.find_last_not_of(" \t\r\n") - first + 1);
    if (href.empty())
        return refuse("no address");
    const std::string lower = base::asciiLowered(href);
    if (lower.starts_with("javascript:"))
        return refuse("scripts do not run here");
    // A scheme of its own ("mailto:", "tel:") is no page to show.
    const auto colon = lower.find(':');
    // A colon marks a scheme only if it comes before any "/", "?" or "#" and after a letter and
    // scheme characters. "mailto:x" is refused here, while "page?t=1:2" passes as a relative
    // address.
    if (colon != std::string::npos && colon > 0 && lower.find_first_of("/?#") > colon &&
        std::isalpha(static_cast<unsigned char>(lower[0])) &&
        lower.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") == colon &&
        lower.compare(0, colon, "http") != 0 && lower.compare(0, colon, "https") != 0)
        return refuse("not a web address");
    const std::string base = request_ ? request_->url : std::string();
    auto target = net::Url::parse(net::Url::resolve(base, href));
    if (!target || (target->scheme != "http" && target->scheme != "https"))
        return refuse("not a web address from " + (base.empty() ? std::string("this page") : base));
    return begin(WebRequest::get(target->toString()), WebViewNavigationType::LinkClicked, std::nullopt, std::nullopt);
}

void WebView::layoutSubviews()
{
    attachParts();
    // A change of height alone does not alter the line breaks, so the text is measured again just
    // for a new width.
    if (bounds().size.width != laidOutWidth_)
        layoutText();
}

void WebView::layoutText()
{
    // The text wraps to the view at any zoom: a zoomed page is laid out
    // narrower by the scale, so its lines grow to the view's width and never
    // past it (there is no page layout to pan across, only lines of text).
    constexpr double margin = 8;
    const double width = bounds().size.width;
    laidOutWidth_ = width;
    const double scale = scrollView_->zoomScale() > 0 ? scrollView_->zoomScale() : 1.0;
    // At width 320 and scale 2 the page is 160 wide and its text 144, which shows as 288 between
    // margins of 16.
    const double pageWidth = width / scale;
    const double textWidth = std::max(0.0, pageWidth - 2 * margin);
    const double textHeight = textLabel_->sizeThatFits({textWidth, 1e7}).height;
    textLabel_->setFrame({margin, margin, textWidth, textHeight});
    constexpr double linkHeight = 32;
    // The extra margin parts text from links. With text 100 high and two links, the buttons start
    // at 116 and 148, and the page ends at 188 with the lower margin.
    double bottom = margin + textHeight + (linkButtons_.empty() ? 0 : margin);
    for (const auto& button : linkButtons_) {
        button->setFrame({margin, bottom, textWidth, linkHeight});
        bottom += linkHeight;
    }
    const double pageHeight = bottom + margin;
    // The zoom scales the content view about its centre: its bounds and
    // centre place it, scaled, at the content's origin.
    contentView_->setBounds({0, 0, pageWidth, pageHeight});
    // For a page 160 by 188 at scale 2 the centre is (160, 188), so the scaled view covers 0 to
    // 320 across and 0 to 376 down, which is the content size set next.
    contentView_->setCenter({width / 2, pageHeight * scale / 2});
    scrollView_->setContentSize({width, pageHeight * scale});
}

bool WebView::setNibProperty(const std::string& name, const Json& value)
{
    // The view's own names are tried first; others fall through to View. The table is built once
    // and shared by all web views.
    static const NibProperties<WebView> properties {
        {"scalesPageToFit", nib::setter(&WebView::setScalesPageToFit, nib::boolean)},
    };
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui
