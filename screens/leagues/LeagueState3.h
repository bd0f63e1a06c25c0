#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

class VacanciesViewController;

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
} // namespace ui

// The league screen's view while the season is processed and the next
// league is coming: the turning wheel, the countdown to the next league, the
// division the user will play in, and the vacancies on sale with the button
// to their screen (or the club's picture for none). It keeps the vacancies
// screen it opened, whose purchase answer the league screen draws next.
// Main thread only.
class LeagueState3 : public ui::View, public VSMCountdownTimerLabelDelegate, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNoVacanciesUserInfo = "sin_vacantes";
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kVacanciesNibName = "VacanciesViewController";
    static constexpr int kCountdownFormat = 1;

    // The league data of a season processed.
    void drawViewWithData(const Json& data);
    // The vacancies button: the vacancies screen with the vacancies drawn.
    void getAvailableVacancies();

    const std::shared_ptr<VacanciesViewController>& vacanciesViewControler() const { return vacanciesViewControler_; }
    const Json& vacanciesArray() const { return vacanciesArray_; }

    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::ImageView>& imgSpinner() const { return imgSpinner_; }
    const std::shared_ptr<ui::Label>& txtProcessing() const { return txtProcessing_; }
    const std::shared_ptr<ui::Label>& txtStartIn() const { return txtStartIn_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblStartIn() const { return lblStartIn_; }
    const std::shared_ptr<ui::Label>& txtPlayIn() const { return txtPlayIn_; }
    const std::shared_ptr<ui::ImageView>& imgDivision() const { return imgDivision_; }
    const std::shared_ptr<ui::Label>& lblDivision() const { return lblDivision_; }
    const std::shared_ptr<ui::Label>& txtDivision() const { return txtDivision_; }
    const std::shared_ptr<ui::View>& viewVacantes() const { return viewVacantes_; }
    const std::shared_ptr<ui::Label>& txtVacantes() const { return txtVacantes_; }
    const std::shared_ptr<ui::Button>& btnVacantes() const { return btnVacantes_; }
    const std::shared_ptr<ui::ImageView>& imgNoVacantes() const { return imgNoVacantes_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    // The name of the built-in badge drawn for the division (for checks).
    const std::string& divisionBadge() const { return divisionBadge_; }

private:
    std::shared_ptr<ui::ImageView> imgSpinner_;
    std::shared_ptr<ui::Label> txtProcessing_, txtStartIn_;
    std::shared_ptr<VSMCountdownTimerLabel> lblStartIn_;
    std::shared_ptr<ui::Label> txtPlayIn_;
    std::shared_ptr<ui::ImageView> imgDivision_;
    std::shared_ptr<ui::Label> lblDivision_, txtDivision_;
    std::shared_ptr<ui::View> viewVacantes_;
    std::shared_ptr<ui::Label> txtVacantes_;
    std::shared_ptr<ui::Button> btnVacantes_;
    std::shared_ptr<ui::ImageView> imgNoVacantes_, imgBackground_;
    Json vacanciesArray_ = Json::array();
    std::shared_ptr<VacanciesViewController> vacanciesViewControler_;
    std::string divisionBadge_;
};
