/*
 * Shows news records as a horizontally paged overlay with a banner and a club logo, and runs the
 * action of whichever is chosen. Records arrive from a caller or from a server answer; both ways
 * filter them, fill the paper, reload the grid and then show it. The grid asks back for pages, and
 * its currentPage drives both the page dots and the item a press will run. Pictures that come late
 * return through imageManager, matched by tag and address. Every close passes through hide, where
 * showChartboost_ tells a choice from a plain dismissal.
 */
#include "screens/framework/NewsPaperView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMCase.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <iostream>

namespace {

std::string userInfoTag(const std::any& userInfo)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. It matches
    // the exact type only, which is why the requests wrap their tags in std::string rather than
    // pass the char pointer.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    return tag ? *tag : std::string();
}

} // namespace

std::shared_ptr<NewsPaperView> NewsPaperView::make()
{
    return Kolvane::makeWideViewWithNibName<NewsPaperView>(kNibName);
}

void NewsPaperView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblNewsPapaerTeam", lblNewsPapaerTeam_);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
    nib.outlet("btnBanner", btnBanner_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("imgNewsShield", imgNewsShield_);
    nib.action("goToBanner", [this] { goToBanner(); });
    nib.action("hide", [this] { hide(); });
}

void NewsPaperView::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    loadShield();
    // One column by one row makes each grid cell a full page, so currentPage can serve directly as
    // an index into the news.
    scrollView_->setNumberOfVisibleColumns(1);
    scrollView_->setNumberOfVisibleRows(1);
    scrollView_->setIsHorizontal(true);
    scrollView_->setPagingEnabled(true);
    scrollView_->setScrollRecycling(true);
    std::weak_ptr<NewsPaperView> weakSelf = base::sharedSelf(this);
    scrollView_->setAutocompleteScrollDelegate(weakSelf);
    // The selection follows the grid from here on; goToSelectedNew reads selectedMessage_ and not
    // the grid itself.
    pageChanged_ = scrollView_->observe("currentPage", [this](const std::string&) {
        selectedMessage_ = scrollView_->currentPage();
        pageControl_->setCurrentPage(selectedMessage_);
    });
    enterForeground_ = base::NotificationCenter::defaultCenter().observe(
        kEnterForegroundNotification, [this](const base::Notification&) { hide(); });
    showChartboost_ = true;
}

// ---- the club's logo

void NewsPaperView::loadShield()
{
    const int idTeam = UserManager::sharedManager().idTeam();
    // Team 7, for example, asks for "personalizada.logo_newspaper_7.png".
    const auto url =
        AppConfigManager::CDNBaseURLWithImageName(Json("personalizada.logo_newspaper_" + std::to_string(idTeam) + ".png"));
    gfx::ImageRef cached;
    if (url) {
        // The address is stored before the request so that imageManager can recognise the answer
        // whenever it comes.
        shieldURL_ = *url;
        cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                               std::string(kShieldUserInfo), true);
    }
    // Without an immediate picture the default logo stands in, and stays if no club logo ever
    // arrives.
    if (cached)
        imgNewsShield_->setImage(cached);
    else
        imgNewsShield_->setImageNamed(kDefaultShieldImage);
}

// ---- showing

Json NewsPaperView::newsRecords(const Json& news)
{
    // A value that is not an array counts as no news, and entries that are not objects are
    // dropped: from [{...}, 3, {...}] two records remain, in their order. Filtering a filtered
    // list changes nothing, so callers may repeat it.
    Json records = Json::array();
    if (!news.is_array())
        return records;
    for (const auto& record : news) {
        if (record.is_object())
            records.push_back(record);
        else
            std::clog << "[NewsPaperView] a news entry that is not a record is left out: " << record.dump() << "\n";
    }
    return records;
}

void NewsPaperView::showWithNews(const Json& news, const Json& banner)
{
    showFilled(newsRecords(news), banner);
}

void NewsPaperView::showFilled(const Json& news, const Json& banner)
{
    if (news.empty())
        return;
    // The grid is reloaded before the overlay appears, and the dots are counted from the grid
    // afterwards, so they describe the news just loaded.
    loadNewspaperViewWithArray(news, banner);
    show();
    pageControl_->setNumberOfPages(scrollView_->calculateNumberOfPages());
    pageControl_->setCurrentPage(0);
}

void NewsPaperView::showAndLoadNews()
{
    VSMRequestManager::requestToPHPName(kScriptName, true, base::sharedSelf(this), &NewsPaperView::fillNewsWithDictionary);
}

void NewsPaperView::fillNewsWithDictionary(const Json& answer)
{
    // A missing status reads as 0 and so counts as success; only a nonzero one brings up the error
    // message.
    if (VSMSafeAccess::vsm_intForKey(answer, "status") != 0) {
        ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("noticias", "sin_noticias"));
        return;
    }
    const Json& datos = VSMSafeAccess::vsm_dictRefForKey(answer, "datos");
    // A missing field, or a datos that is no object, gives null. For the news that becomes an
    // empty list, and for the banner an item without a picture, which hides the button.
    const auto field = [&datos](const char* key) { return datos.is_object() && datos.contains(key) ? datos[key] : Json(); };
    const Json news = newsRecords(field("noticias"));
    if (news.empty()) {
        std::clog << "[NewsPaperView] the \"noticias\" answer brings no news; nothing is shown\n";
        return;
    }
    const Json banner = field("banner");
    showFilled(news, banner);
}

void NewsPaperView::loadNewspaperViewWithArray(const Json& news, const Json& banner)
{
    myBanner_ = NewsPaperNew::initWithDictionary(banner);
    loadBanner();
    lblNewsPapaerTeam_->setText(newspaperName());
    // arrayNews_ feeds the pages and arrayNewsNew_ the actions. Both must keep the same length and
    // order, because one page index is used for both.
    arrayNews_ = newsRecords(news);
    arrayNewsNew_.clear();
    for (const auto& record : arrayNews_)
        arrayNewsNew_.push_back(NewsPaperNew::initWithDictionary(record));
    numberOfPages_ = static_cast<int>(arrayNewsNew_.size());
    selectedMessage_ = 0;
    // The reload comes last because the grid takes its count from numberOfPages_ and its pages
    // from arrayNews_.
    scrollView_->reloadData();
}

void NewsPaperView::loadBanner()
{
    // Forgetting the old address first means a late picture of an earlier banner no longer
    // matches.
    bannerURL_.clear();
    // A banner without a picture has nothing to show: no empty box over the
    // page, and no tap that runs an action nobody saw.
    btnBanner_->setHidden(myBanner_.imageName().empty());
    if (myBanner_.imageName().empty())
        return;
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(myBanner_.imageName()));
    if (!url)
        return;
    bannerURL_ = *url;
    auto cached = VSMImageManager::imageWithURL(bannerURL_, base::weakSelf(this),
                                                std::string(kBannerUserInfo), true);
    if (cached)
        btnBanner_->setImage(cached);
}

std::string NewsPaperView::newspaperName() const
{
    if (AppConfigManager::isBoxLicence())
        return "KOLVANE FOOTBALL";
    std::string club;
    if (auto team = AppConfigManager::sharedManager().getRealTeamWithId(UserManager::sharedManager().idTeam()))
        club = team->name().value_or(std::string());
    // The language is passed along because upper-casing depends on it: Turkish turns i into a
    // dotted capital.
    return VSMCase::vsm_uppercaseStringWithLocaleKey(club + " KOLVANE",
                                                     AppConfigManager::sharedManager().lang().value_or(std::string()));
}

// ---- pages

int NewsPaperView::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/) { return numberOfPages_; }

std::shared_ptr<VSMItemScrollView> NewsPaperView::getViewForScroll(VSMScrollView& grid, int position)
{
    // A null or foreign view from the recycling queue fails the cast, and a new page is made. Only
    // new pages get the delegate, since recycled ones still carry theirs.
    auto page = std::dynamic_pointer_cast<NewsDataView>(grid.dequeueRecycledViewWithReuseIdentifier());
    if (!page) {
        page = NewsDataView::make();
        page->setDelegate(base::weakSelf(this));
    }
    // A position outside the list still returns a page, but without loading a record into it.
    if (position >= 0 && position < static_cast<int>(arrayNews_.size()))
        page->loadNewsWithDictionary(arrayNews_[static_cast<std::size_t>(position)]);
    return page;
}

void NewsPaperView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                 const std::any& userInfo)
{
    if (!image)
        return;
    const std::string tag = userInfoTag(userInfo);
    // Tag and address must both match, so a picture for the logo never lands on the banner, and an
    // outdated address is ignored.
    if (tag == kBannerUserInfo && url == bannerURL_)
        btnBanner_->setImage(image);
    else if (tag == kShieldUserInfo && url == shieldURL_)
        imgNewsShield_->setImage(image);
}

// ---- choosing and closing

void NewsPaperView::bannerLinkPress(const Json& /*newsRecord*/)
{
    // The page on screen decides, not the record passed.
    goToSelectedNew();
}

void NewsPaperView::goToSelectedNew()
{
    // A choice was made: whatever the action closes, no interstitial.
    showChartboost_ = false;
    // The action may close this overlay and release its last owner; the local reference keeps the
    // object alive until hide below has finished.
    const auto keepAlive = base::sharedSelf(this);
    // The bounds test covers an empty paper and a page number the grid reports outside the list;
    // the paper then closes without an action.
    if (selectedMessage_ >= 0 && selectedMessage_ < static_cast<int>(arrayNewsNew_.size()))
        arrayNewsNew_[static_cast<std::size_t>(selectedMessage_)].doNewPaperNewAction();
    hide();
}

void NewsPaperView::goToBanner()
{
    showChartboost_ = false;
    const auto keepAlive = base::sharedSelf(this);
    myBanner_.doNewPaperNewAction();
    hide();
}

void NewsPaperView::hide()
{
    // Ending the subscription first means a return to the foreground no longer calls hide on a
    // closed paper.
    enterForeground_.reset();
    // isShowing is asked before the base class hides the overlay, so a repeated hide on a paper no
    // longer showing brings no second interstitial.
    if (isShowing() && showChartboost_ && UserManager::sharedManager().showChartBoostAd()) {
        auto& interstitials = services::InterstitialNetwork::shared();
        interstitials.showInterstitial(kInterstitialLocation);
        interstitials.cacheInterstitial(kInterstitialLocation);
    }
    ScreenOverlay::hide();
}
