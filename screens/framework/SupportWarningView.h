#pragma once

#include "platform/base/Json.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace ui

// The banner of a server support warning ("alerta_soporte") on the home
// screen, made from its interface file. It slides out from the left edge
// (open) or back in (closed) with its own two buttons; once the user has
// opened or closed it, a later warning only changes its texts. Main thread.
class SupportWarningView : public ui::View {
public:
    static constexpr const char* kNibName = "SupportWarningView";
    static constexpr double kSlideDuration = 0.5;

    static std::shared_ptr<SupportWarningView> make();

    // {"tipo" int, "aviso" text, "titulo" text} or null.
    void establishWarningDictionary(const Json& warning);
    // Type 0 hides the banner; a missing title reads ("alertas", "aviso").
    void establishWarning(const std::optional<std::string>& text, const std::optional<std::string>& title, int type);
    void show();
    void hide();

    bool animated() const { return animated_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::TextView>& lblWarning() const { return lblWarning_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Button>& btnShow() const { return btnShow_; }
    const std::shared_ptr<ui::Button>& btnHide() const { return btnHide_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    double warningWidth() const;

    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::TextView> lblWarning_;
    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::Button> btnShow_, btnHide_;
    bool animated_ = false;
};
