#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/KLViewController.h"
#include "screens/squad/EmployeeViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class Employee;
class VSMScrollView;

namespace ui {
class ImageView;
class PageControl;
} // namespace ui

// The screen of the club's employees (club child 4, interface file
// "EmployeeImproveViewController"): one page per level of the assistant
// coach that the server lists ("empleados" "dame_datos"), the level held
// stamped as hired and the level on offer with its price and a hire button
// ("empleados" "mejora"). The server decides every hiring and its charge;
// the screen only checks that the balance covers the price before it asks.
// Main thread only.
class EmployeeImproveViewController : public KLViewController,
                                      public VSMImageManagerDelgate,
                                      public VSMScrollViewDelegate,
                                      public EmployeeViewDelegate,
                                      public AskUserDelegate {
public:
    static constexpr int kSelection = 1;
    static constexpr const char* kNibName = "EmployeeImproveViewController";
    static constexpr const char* kScript = "empleados";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr double kSlideInDelay = 1.5;
    static constexpr double kItemsPauseDuration = 0.5;
    // Question types.
    static constexpr int kNoCashAskType = 15;
    static constexpr int kNoShieldsAskType = 16;
    static constexpr int kConfirmAskType = 24;
    static constexpr int kFinancesTab = 2;

    explicit EmployeeImproveViewController(std::string nibName = kNibName);

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;

    // Asks the server for the levels of the screen's employee.
    void showAndLoadEmployees();
    // The answer of "dame_datos" and of a hiring.
    void fillEmployeesWithDictionary(const Json& answer);
    void loadEmployeeViewWithArray(const Json& employees);
    // Slides to the second page, the level on offer.
    void slideIn();
    void improveEmployeeWithDictionary(const std::shared_ptr<Employee>& employee);

    void buyButtonPress(const std::shared_ptr<Employee>& employee) override;
    void userSaidYes() override;

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::vector<std::shared_ptr<Employee>>& arrayEmployees() const { return arrayEmployees_; }
    int numberOfPages() const { return numberOfPages_; }
    int selectedEmployee() const { return selectedEmployee_; }
    int type() const { return type_; }
    int buyType() const { return buyType_; }
    int loaded() const { return loaded_; }

private:
    void loadBackground();
    // Asks the shortage question of the currency, or nothing when the
    // balance covers the price.
    bool balanceFallsShort(int price);

    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::vector<std::shared_ptr<Employee>> arrayEmployees_;
    int numberOfPages_ = 0;
    int selectedEmployee_ = 0;
    int type_ = 0;
    int buyType_ = -1;
    int loaded_ = 0;
    std::string backgroundURL_;
    base::Subscription pageObservation_;
    base::Subscription foregroundObservation_;
    base::OneShotTimer slideTimer_;
    base::OneShotTimer itemsTimer_;
};
