#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/gfx/Image.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// Spreads the user's fan code (interface file "SharePartnerCodeOverlay"):
// copies it to the pasteboard, opens the social network's share sheet with
// the publication picture, a text and a link that carries the code, or the
// short-message sheet with a text carrying the code, the hashtag and the
// store link. The publication picture is asked for when the overlay is
// built, so it is usually at hand by the tap; when it is not, the sheet
// opens when it arrives after a tap - never on its own. A posted sheet
// shows the "published" message; a cancelled one shows nothing. Made fresh
// for each opening. Main thread only.
class SharePartnerCodeOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "SharePartnerCodeOverlay";
    static constexpr const char* kEmployeePicture = "ondina_lvl1.png";
    static constexpr const char* kPublicationPicture = "kl_fb_publication.jpg";
    static constexpr const char* kBoxPublicationPicture = "klf_fb_publication.jpg";
    static constexpr const char* kEmployeeUserInfo = "employee";
    static constexpr const char* kPublicationUserInfo = "fb_image";
    static constexpr const char* kFanCodeKey = "kl_fan_code=";
    static constexpr int kPublishedMessageType = 99;

    // A new one from its interface file.
    static std::shared_ptr<SharePartnerCodeOverlay> make();

    // The publication picture of this edition.
    static std::string publicationPictureName();
    // The link the social-network post carries: the configured application
    // link followed directly by "kl_fan_code=" and the code, escaped so that
    // the link stays one address.
    static std::string fanCodeLink(const std::string& fanCode);

    void awakeFromNib() override;
    void bindOutlets(ui::NibBinder& nib) override;

    void copyToClipboard();
    void shareInFacebook();
    void shareInTwitter();
    void shareInFacebookWithImage(const gfx::ImageRef& image);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void imageManagerDidFailDownloadingImage(VSMImageManager& manager, const std::string& url,
                                             const std::any& userInfo) override;

    // Whether a tap waits for the publication picture.
    bool isWaitingForPublicationPicture() const { return facebookTapped_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblSubtitle() const { return lblSubtitle_; }
    const std::shared_ptr<ui::Button>& btnClipBoard() const { return btnClipBoard_; }
    const std::shared_ptr<ui::Button>& btnFacebook() const { return btnFacebook_; }
    const std::shared_ptr<ui::Button>& btnTwitter() const { return btnTwitter_; }
    const std::shared_ptr<ui::ImageView>& imgOnd() const { return imgOnd_; }

private:
    gfx::ImageRef askPicture(const std::string& name, const char* userInfo);
    static std::string fanCode();

    std::shared_ptr<ui::Label> lblTitle_, lblSubtitle_;
    std::shared_ptr<ui::Button> btnClipBoard_, btnFacebook_, btnTwitter_, btnClose_;
    std::shared_ptr<ui::ImageView> imgOnd_;
    bool facebookTapped_ = false;
};
