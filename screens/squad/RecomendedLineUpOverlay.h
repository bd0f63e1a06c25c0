#pragma once

#include "platform/base/Json.h"
#include "platform/gfx/Color.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/RecomendedSelectionDelegate.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The line-up the server recommends ("mejor_alineacion") against the team's
// current attack and defence, each new value marked lower, equal or higher.
// Accepting hands the answer to the delegate and closes; cancelling only
// closes. Made fresh from its interface file for each use. Main thread only.
class RecomendedLineUpOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "RecomendedLineUpOverlay";

    // How a new value compares with the current one.
    struct Mark {
        const char* imageName;
        gfx::Color colour;
    };
    static Mark markFor(int newValue, int currentValue);

    // A new overlay from its interface file.
    static std::shared_ptr<RecomendedLineUpOverlay> make();

    // Keeps the answer and shows the current and recommended figures.
    void initWithNewData(const Json& newData);
    // Titles, then shows.
    void show() override;
    // Accept: tells the delegate the answer and closes.
    void buttonPressed();
    // Cancel: closes; nothing is sent.
    void cancelPressed();

    std::shared_ptr<RecomendedSelectionDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RecomendedSelectionDelegate> delegate) { delegate_ = std::move(delegate); }
    const Json& dataDictionary() const { return dataDictionary_; }

    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& txtRecom() const { return txtRecom_; }
    const std::shared_ptr<ui::Label>& txtTotalAttack() const { return txtTotalAttack_; }
    const std::shared_ptr<ui::Label>& txtTotalDefense() const { return txtTotalDefense_; }
    const std::shared_ptr<ui::Label>& txtUse() const { return txtUse_; }
    const std::shared_ptr<ui::Label>& lblUserAttack() const { return lblUserAttack_; }
    const std::shared_ptr<ui::Label>& lblUserDefense() const { return lblUserDefense_; }
    const std::shared_ptr<ui::Label>& lblNewAttack() const { return lblNewAttack_; }
    const std::shared_ptr<ui::Label>& lblNewDefense() const { return lblNewDefense_; }
    const std::shared_ptr<ui::ImageView>& imgDataAttack() const { return imgDataAttack_; }
    const std::shared_ptr<ui::ImageView>& imgDataDefense() const { return imgDataDefense_; }
    const std::shared_ptr<ui::Button>& btnAcept() const { return btnAcept_; }
    const std::shared_ptr<ui::Button>& btnCancel() const { return btnCancel_; }
    // The mark pictures last put on the two image views.
    const std::string& attackMarkName() const { return attackMarkName_; }
    const std::string& defenseMarkName() const { return defenseMarkName_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void showMark(int newValue, int currentValue, const std::shared_ptr<ui::Label>& label,
                  const std::shared_ptr<ui::ImageView>& image, std::string& markName);

    std::weak_ptr<RecomendedSelectionDelegate> delegate_;
    Json dataDictionary_;
    std::shared_ptr<ui::Label> txtTitle_, txtRecom_, txtTotalAttack_, txtTotalDefense_, txtUse_;
    std::shared_ptr<ui::Label> lblUserAttack_, lblUserDefense_, lblNewAttack_, lblNewDefense_;
    std::shared_ptr<ui::ImageView> imgDataAttack_, imgDataDefense_;
    std::shared_ptr<ui::Button> btnAcept_, btnCancel_;
    std::string attackMarkName_, defenseMarkName_;
};
