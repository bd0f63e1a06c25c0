#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"
#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace ui

// Who hears a page's go button.
class NewsDataDelegate {
public:
    virtual ~NewsDataDelegate() = default;
    // The news record of the page whose go button was pressed.
    virtual void bannerLinkPress(const Json& newsRecord) = 0;
};

// One page of the newspaper: a news item's picture, headline, text, date
// and go button. Pages are recycled by the newspaper's grid. Main thread
// only.
class NewsDataView : public VSMItemScrollView, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "NewsDataView";
    static constexpr const char* kImageUserInfo = "img_news";

    static std::shared_ptr<NewsDataView> make();

    // Shows the record: its picture from the application's resources when
    // one has that name, else from the content network.
    void loadNewsWithDictionary(const Json& record);
    // The go button: tells the delegate with the page's record.
    void buttonPressed();
    void bannerLinkPress(const Json& record);

    std::shared_ptr<NewsDataDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NewsDataDelegate> delegate) { delegate_ = std::move(delegate); }
    const Json& dictData() const { return dictData_; }

    const std::shared_ptr<ui::Button>& btnNews() const { return btnNews_; }
    const std::shared_ptr<ui::ImageView>& imgNews() const { return imgNews_; }
    const std::shared_ptr<ui::Label>& lblTitleNews() const { return lblTitleNews_; }
    const std::shared_ptr<ui::TextView>& txtDescriptionNews() const { return txtDescriptionNews_; }
    const std::shared_ptr<ui::Label>& lblCurrentDate() const { return lblCurrentDate_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

private:
    void loadImage(const std::string& imageName);

    std::shared_ptr<ui::Button> btnNews_;
    std::shared_ptr<ui::ImageView> imgNews_;
    std::shared_ptr<ui::Label> lblTitleNews_, lblCurrentDate_;
    std::shared_ptr<ui::TextView> txtDescriptionNews_;
    Json dictData_;
    std::weak_ptr<NewsDataDelegate> delegate_;
    // The picture this page waits for: a recycled page ignores the late
    // picture of the record it showed before.
    std::optional<std::string> expectedURL_;
};
