/*
 * Fills one newspaper page from a news record and passes its button press on to a delegate. Texts
 * are set at once, while the picture comes from the application's resources, from the image
 * manager's immediate answer, or later through imageManager. expectedURL_ ties a late picture to
 * the record now shown, since the same page is loaded again for other records.
 */
#include "screens/framework/NewsDataView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"

namespace {

std::string text(const Json& record, std::string_view key)
{
    return VSMSafeAccess::vsm_stringForKey(record, key).value_or(std::string());
}

} // namespace

std::shared_ptr<NewsDataView> NewsDataView::make()
{
    return Kolvane::makeViewWithNibName<NewsDataView>(kNibName);
}

void NewsDataView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("btnNews", btnNews_);
    nib.outlet("imgNews", imgNews_);
    nib.outlet("lblTitleNews", lblTitleNews_);
    nib.outlet("txtDescriptionNews", txtDescriptionNews_);
    nib.outlet("lblCurrentDate", lblCurrentDate_);
    nib.action("buttonPressed", [this] { buttonPressed(); });
}

void NewsDataView::loadNewsWithDictionary(const Json& record)
{
    // The whole record is kept because buttonPressed hands it to the delegate later, long after
    // the caller's reference may have gone.
    dictData_ = record;
    loadImage(text(record, "imagen"));
    lblTitleNews_->setText(text(record, "titulo"));
    txtDescriptionNews_->setText(text(record, "desc"));
    lblCurrentDate_->setText(text(record, "fecha"));
    btnNews_->setTitle(I18nManager::getTextWithSection("comun", "ir"));
}

void NewsDataView::loadImage(const std::string& imageName)
{
    // The old wait and picture are dropped before any early return, so a record without a picture
    // leaves the view blank instead of showing its predecessor's.
    expectedURL_.reset();
    imgNews_->setImage(nullptr);
    if (imageName.empty())
        return;
    if (auto resource = gfx::Image::named(imageName)) {
        imgNews_->setImage(resource);
        return;
    }
    expectedURL_ = AppConfigManager::CDNBaseURLWithImageName(Json(imageName));
    if (!expectedURL_)
        return;
    // The image manager gets a weak reference, so a pending download does not keep a discarded
    // page alive.
    auto self = base::weakSelf(this);
    auto cached = VSMImageManager::imageWithURL(*expectedURL_, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                std::string(kImageUserInfo), true);
    if (cached) {
        imgNews_->setImage(cached);
        // An immediate picture ends the wait, so a later delivery for the same address is ignored.
        expectedURL_.reset();
    }
}

void NewsDataView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                const std::any& /*userInfo*/)
{
    // An empty optional equals no string, so nothing is accepted once the wait is over. If the
    // page went from a.png to b.png, the late a.png differs from the expected address and is
    // dropped.
    if (!image || expectedURL_ != url)
        return;
    imgNews_->setImage(image);
    expectedURL_.reset();
}

void NewsDataView::buttonPressed() { bannerLinkPress(dictData_); }

void NewsDataView::bannerLinkPress(const Json& record)
{
    if (auto listener = delegate_.lock())
        listener->bannerLinkPress(record);
}
