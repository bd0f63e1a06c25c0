#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

class MissionIndicatorImageView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The beginner offer, opened by the home screen's offer button (interface
// file "MegaPremioView"): what the offer gives, its countdown, and a
// continue button that leads into the shields store. It closes when the
// offer's time runs out. Main thread only.
class MegaPremioView : public ScreenOverlay, public VSMCountdownTimerLabelDelegate, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "MegaPremioView";
    static constexpr const char* kImageUserInfo = "image";

    // A new one from its interface file.
    static std::shared_ptr<MegaPremioView> make();

    // The countdown from the offer's time left now (also after a return
    // from the background).
    void readNewTime();
    // Opens the shields store and closes.
    void continuarAction();

    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<VSMCountdownTimerLabel>& timerLabel() const { return timerLabel_; }
    const std::shared_ptr<ui::Button>& btnCerrar() const { return btnCerrar_; }
    const std::shared_ptr<ui::Button>& btnContinuar() const { return btnContinuar_; }
    const std::shared_ptr<ui::Label>& lblNoPuedes() const { return lblNoPuedes_; }
    const std::shared_ptr<ui::Label>& lblSiAntes() const { return lblSiAntes_; }
    const std::shared_ptr<ui::Label>& lblRegalamos() const { return lblRegalamos_; }
    const std::shared_ptr<ui::Label>& txtTitulo() const { return txtTitulo_; }
    const std::shared_ptr<MissionIndicatorImageView>& imgAnimate() const { return imgAnimate_; }
    const std::shared_ptr<ui::ImageView>& image() const { return image_; }

    // A server text with its first "%d" replaced by `value` (the text as it
    // stands when it has none).
    static std::string fillNumber(const std::string& text, int value);

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    std::shared_ptr<VSMCountdownTimerLabel> timerLabel_;
    std::shared_ptr<ui::Button> btnCerrar_, btnContinuar_;
    std::shared_ptr<ui::Label> lblNoPuedes_, lblSiAntes_, lblRegalamos_, txtTitulo_;
    std::shared_ptr<MissionIndicatorImageView> imgAnimate_;
    std::shared_ptr<ui::ImageView> image_;
    base::Subscription foreground_;
};
