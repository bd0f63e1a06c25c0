#pragma once

#include "Libraries/VSMBackgroundImagesResizerDelegate.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <memory>
#include <optional>
#include <string>

class Footballer;

// The message overlay with a footballer's face over his shirt and a second
// pair of buttons whose titles name the action (sign, sell, bid, remove,
// see): questions about a footballer and the server's status 605 message.
// Made fresh from the interface file "ErrorCustomMessageOverlay" for each
// use. Main thread only.
class ErrorCustomMessageOverlay : public ErrorMessageOverlay, public VSMBackgroundImagesResizerDelegate {
public:
    static constexpr const char* kNibName = "ErrorCustomMessageOverlay";
    static constexpr int kFootballerMessageType = 605;
    static constexpr const char* kFaceUserInfo = "face";
    static constexpr const char* kShirtUserInfo = "shirt";

    // A new overlay from its interface file.
    static std::shared_ptr<ErrorCustomMessageOverlay> make();

    using ErrorMessageOverlay::showWithAskType;
    using ErrorMessageOverlay::showWithType;

    // A question with a footballer card (footballer may be null). The image
    // name is unused by every ask type; callers pass nullopt.
    void showWithAskType(int askType, const std::string& message, const std::optional<std::string>& imageName,
                         std::shared_ptr<Footballer> footballer, std::weak_ptr<AskUserDelegate> caller);
    // The one-button message with a footballer card of status 605. Any other
    // type, or no footballer, shows the plain message instead.
    void showWithType(int type, const std::string& message, std::shared_ptr<Footballer> footballer);

    // Hands the face or shirt picture to the background resizer; with
    // `useDefaultName` it is cached under the default picture's name.
    void resizeFace(bool useDefaultName);
    void resizeShirt(bool useDefaultName);

    void finishedResizing(const gfx::ImageRef& image, const std::string& name, const std::any& userInfo) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<Footballer>& footballer() const { return footballer_; }
    void setFootballer(std::shared_ptr<Footballer> footballer) { footballer_ = std::move(footballer); }
    const std::shared_ptr<ui::ImageView>& imgFace() const { return imgFace_; }
    const std::shared_ptr<ui::ImageView>& imgShirt() const { return imgShirt_; }
    const std::shared_ptr<ui::Button>& btnRemove() const { return btnRemove_; }
    const std::shared_ptr<ui::Button>& btnKeep() const { return btnKeep_; }

private:
    void titleButtons();
    // Shows the footballer's face and shirt, with the picture beside them
    // where the interface file puts it, or hides them and centres the
    // picture across the panel (a question about a place or an item).
    void showCard(bool shown);
    void fillFootballerCard();
    // The cached picture (then resized), else the default one, on `view`.
    void showCardPicture(const std::shared_ptr<ui::ImageView>& view, const gfx::ImageRef& cached,
                         const std::string& defaultName, void (ErrorCustomMessageOverlay::*resizeIt)(bool));
    // Shows the action pair instead of Yes/No, the action titled `action`
    // and the cancel `keep` (or ("comun", "btn_cancelar")).
    void showActionPair(const std::string& action, const std::optional<std::string>& keep = std::nullopt);
    void resize(const std::shared_ptr<ui::ImageView>& view, const std::string& name, const char* userInfo);

    std::shared_ptr<ui::ImageView> imgFace_, imgShirt_;
    std::shared_ptr<ui::Button> btnRemove_, btnKeep_;
    std::shared_ptr<Footballer> footballer_;
    // The picture's place beside the card, as the interface file has it.
    gfx::Rect pictureBesideCard_;
};
