#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"
#include "platform/base/Json.h"
#include "screens/framework/AskUserDelegate.h"

#include <memory>
#include <string>

class BuyVacancyButtonTouch;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One vacancy on sale as a card of the vacancies grid: the division's badge
// and ordinal, the number of places, the price in shields and the buy
// button, which asks before it tells the delegate. Main thread only.
class VacancieView : public VSMItemScrollView, public VSMImageManagerDelgate, public AskUserDelegate {
public:
    static constexpr const char* kNibName = "VacancieView";
    static constexpr const char* kShieldUserInfo = "shield";
    static constexpr const char* kButtonUserInfo = "button";
    static constexpr int kNoShieldsType = 3;
    static constexpr int kAskType = 11;

    static std::shared_ptr<VacancieView> make();

    // "division", "coste" and "cantidad" of one vacancy.
    void fillWithDictionary(const Json& vacancy);
    // The buy button: the question, or the missing-shields message.
    void buttonPressed();
    void userSaidYes() override;
    void buyVacancy();

    int division() const { return division_; }
    int escudos() const { return escudos_; }
    std::shared_ptr<BuyVacancyButtonTouch> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BuyVacancyButtonTouch> delegate) { delegate_ = std::move(delegate); }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::ImageView>& imgDivision() const { return imgDivision_; }
    const std::shared_ptr<ui::Label>& lblDivision() const { return lblDivision_; }
    const std::shared_ptr<ui::Label>& lblVacancies() const { return lblVacancies_; }
    const std::shared_ptr<ui::ImageView>& imgShield() const { return imgShield_; }
    const std::shared_ptr<ui::Label>& lblShields() const { return lblShields_; }
    const std::shared_ptr<ui::Button>& btnBuyVacancies() const { return btnBuyVacancies_; }
    // The name of the built-in badge drawn (for checks).
    const std::string& divisionBadge() const { return divisionBadge_; }

private:
    std::shared_ptr<ui::ImageView> imgDivision_;
    std::shared_ptr<ui::Label> lblDivision_, lblVacancies_;
    std::shared_ptr<ui::ImageView> imgShield_;
    std::shared_ptr<ui::Label> lblShields_;
    std::shared_ptr<ui::Button> btnBuyVacancies_;
    int division_ = 0;
    int escudos_ = 0;
    std::weak_ptr<BuyVacancyButtonTouch> delegate_;
    std::string divisionBadge_;
};
