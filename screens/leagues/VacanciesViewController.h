#pragma once

#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/Json.h"
#include "screens/leagues/BuyVacancyButtonTouch.h"
#include "screens/leagues/LeagueViewControllerCore.h"

#include <memory>
#include <optional>
#include <string>

class VSMScrollView;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The vacancies on sale for the next league, three cards a row, opened from
// the league screen's state 3 view. A confirmed card buys its place through
// the league engine; the answer shows the vacancies still on sale or, when
// none are left, goes back to the league screen, which draws the answer's
// league data. An answer the status policy refused keeps the screen as it
// was. Main thread only.
class VacanciesViewController : public LeagueViewControllerCore,
                                public BuyVacancyButtonTouch,
                                public VSMScrollViewDelegate {
public:
    static constexpr const char* kNibName = "VacanciesViewController";
    static constexpr int kColumns = 3;
    static constexpr double kExtraLength = 10;

    explicit VacanciesViewController(const std::string& nibName = kNibName);

    std::string getControllerName() const override;

    void fillVacanciesWithArray(const Json& vacancies);

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;

    void buyVacancieTouchDown(ui::Button& button) override;
    // The purchase answer.
    void fillControllerWithDictionary(const Json& answer) override;

    // The league data of the last purchase answer the screen took; none
    // before one.
    const std::optional<Json>& dictDataUpdated() const { return dictDataUpdated_; }
    const Json& arrayVacancies() const { return arrayVacancies_; }

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblTitVacancies() const { return lblTitVacancies_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }

private:
    std::shared_ptr<ui::Label> lblTitVacancies_;
    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    Json arrayVacancies_ = Json::array();
    std::optional<Json> dictDataUpdated_;
};
