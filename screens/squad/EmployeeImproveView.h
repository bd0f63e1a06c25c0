#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMItemScrollView.h"
#include "platform/base/OneShotTimer.h"
#include "platform/gfx/Font.h"
#include "screens/squad/EmployeeViewDelegate.h"

#include <memory>
#include <string>

class Employee;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One page of the employee screen (interface file "EmployeeImproveView"): one
// level of an employee, with its picture, name and level, the three
// assistant-coach abilities (in bold where they beat the coach the club has),
// and either the hired stamp (the level held) or its price and a hire
// button (the level on offer). Main thread only.
class EmployeeImproveView : public VSMItemScrollView, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "EmployeeImproveView";
    static constexpr const char* kEmployeeUserInfo = "img_employee";
    static constexpr const char* kShieldUserInfo = "shield";
    static constexpr double kStampDelay = 0.5;
    // The stamp falls from five times its size.
    static constexpr double kStampStartScale = 5.0;

    // Fills the page with one level for the screen of `type` (only the
    // assistant coach, type 1, is drawn).
    void loadViewWithDictionary(const std::shared_ptr<Employee>& employee, int type);
    // The hired stamp falls onto the page.
    void animateImage();
    // The hire button.
    void buttonPressed();
    void buyButtonPress(const std::shared_ptr<Employee>& employee);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<Employee>& dictData() const { return dictData_; }
    std::weak_ptr<EmployeeViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<EmployeeViewDelegate> delegate) { delegate_ = std::move(delegate); }
    int totalNumber() const { return totalNumber_; }
    void setTotalNumber(int pages) { totalNumber_ = pages; }

    const std::shared_ptr<ui::ImageView>& imgEmployee() const { return imgEmployee_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblLvl() const { return lblLvl_; }
    const std::shared_ptr<ui::ImageView>& imgHired() const { return imgHired_; }
    const std::shared_ptr<ui::View>& buyView() const { return buyView_; }
    const std::shared_ptr<ui::Button>& btnBuy() const { return btnBuy_; }
    const std::shared_ptr<ui::Label>& lblCostShieldCash() const { return lblCostShieldCash_; }
    const std::shared_ptr<ui::ImageView>& imgShieldCash() const { return imgShieldCash_; }
    const std::shared_ptr<ui::Label>& lblOfferCostShieldCash() const { return lblOfferCostShieldCash_; }
    const std::shared_ptr<ui::ImageView>& imgTachado() const { return imgTachado_; }
    const std::shared_ptr<ui::ImageView>& imgOnSale() const { return imgOnSale_; }
    const std::shared_ptr<ui::Label>& lblImprovementGaps() const { return lblImprovementGaps_; }
    const std::shared_ptr<ui::Label>& lblPlayerLvl() const { return lblPlayerLvl_; }
    const std::shared_ptr<ui::Label>& lblTrainigGaps() const { return lblTrainigGaps_; }

private:
    void fillPrices(const Employee& employee);
    void strikeThroughListPrice();
    void fillAbilities(const Employee& employee);
    void loadEmployeePicture(const Employee& employee);

    std::shared_ptr<ui::ImageView> imgEmployee_;
    std::shared_ptr<ui::Label> lblTitle_, lblLvl_;
    std::shared_ptr<ui::ImageView> imgHired_;
    std::shared_ptr<ui::View> buyView_;
    std::shared_ptr<ui::Button> btnBuy_;
    std::shared_ptr<ui::Label> lblCostShieldCash_;
    std::shared_ptr<ui::ImageView> imgShieldCash_;
    std::shared_ptr<ui::Label> lblOfferCostShieldCash_;
    std::shared_ptr<ui::ImageView> imgTachado_, imgOnSale_;
    std::shared_ptr<ui::Label> lblImprovementGaps_, lblPlayerLvl_, lblTrainigGaps_;
    std::shared_ptr<Employee> dictData_;
    std::weak_ptr<EmployeeViewDelegate> delegate_;
    int totalNumber_ = 0;
    // The abilities' fonts of the interface file.
    gfx::Font plainFonts_[3] = {gfx::Font::systemFont(12), gfx::Font::systemFont(12), gfx::Font::systemFont(12)};
    std::string employeeURL_, shieldURL_;
    base::OneShotTimer stampTimer_;
};
