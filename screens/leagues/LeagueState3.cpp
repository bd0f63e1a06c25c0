/*
 * Draws the pause between two leagues: a turning wheel, the countdown to the next league, the
 * division badge and either the vacancies or a picture saying there are none. drawViewWithData may
 * run many times on the same view, so it leaves a turning wheel and a running count alone. The
 * vacancies it reads are kept in vacanciesArray_, from which getAvailableVacancies later fills the
 * screen it creates. Pictures that are not ready while drawing are set by imageManager according
 * to their tag.
 */
#include "screens/leagues/LeagueState3.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/VSMAnimations.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/leagues/VacanciesViewController.h"

#include <algorithm>

namespace {

// The key VSMAnimations turns a view under.
constexpr const char* kSpinKey = "10";

} // namespace

void LeagueState3::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("imgSpinner", imgSpinner_);
    nib.outlet("txtProcessing", txtProcessing_);
    nib.outlet("txtStartIn", txtStartIn_);
    nib.outlet("lblStartIn", lblStartIn_);
    nib.outlet("txtPlayIn", txtPlayIn_);
    nib.outlet("imgDivision", imgDivision_);
    nib.outlet("lblDivision", lblDivision_);
    nib.outlet("txtDivision", txtDivision_);
    nib.outlet("viewVacantes", viewVacantes_);
    nib.outlet("txtVacantes", txtVacantes_);
    nib.outlet("btnVacantes", btnVacantes_);
    nib.outlet("imgNoVacantes", imgNoVacantes_);
    nib.outlet("imgBackground", imgBackground_);
    nib.action("getAvailableVacancies", [this] { getAvailableVacancies(); });
}

void LeagueState3::drawViewWithData(const Json& data)
{
    using LeagueDrawing::text;
    // Starting the turn only when none is attached under the key keeps a redraw from adding a
    // second one or making the wheel jump.
    if (!imgSpinner_->layer()->animationForKey(kSpinKey))
        VSMAnimations::vsm_doInfiniteAnimation(*imgSpinner_, VSMAnimations::kSpin, 1.0);
    txtProcessing_->setText(text("liga", "procesando"));
    txtStartIn_->setText(text("liga", "siguiente_liga") + ":");
    txtPlayIn_->setText(text("liga", "competiras") + "...");
    // The value as stored: a redraw while it counts keeps the running count.
    // A count of nothing (the draw before the data came) is no count to
    // keep.
    if ((!lblStartIn_->isRunning() || lblStartIn_->timeToEnd() <= 0))
        lblStartIn_->startCountdownWithDelegate(base::weakSelf(this),
                                                std::max(0, VSMSafeAccess::vsm_intForKey(data, "countdown")),
                                                kCountdownFormat);

    // The division comes from the user's record and not from the data passed in, so that record
    // has to be current before drawing.
    const int division = UserManager::sharedManager().leagueDivision();
    divisionBadge_ = LeagueDrawing::divisionBadgeName(division);
    imgDivision_->setImageNamed(divisionBadge_);
    lblDivision_->setText(LeagueDrawing::ordinalFeminine(division));
    txtDivision_->setText(text("liga", "division"));

    // A single vacancy may come as one record rather than a list.
    vacanciesArray_ = VSMSafeAccess::vsm_arrayValueForKey(data, "vacantes");
    // Anything but a list becomes an empty one, so the empty() test below and the later handover
    // can rely on an array.
    if (!vacanciesArray_.is_array())
        vacanciesArray_ = Json::array();
    const bool vacancies = !vacanciesArray_.empty();
    // The two areas exclude each other: with one vacancy the picture is hidden and the list area
    // shown, with none it is the reverse.
    imgNoVacantes_->setHidden(vacancies);
    viewVacantes_->setHidden(!vacancies);
    if (vacancies) {
        txtVacantes_->setText(text("liga", "vacantes_tip"));
        btnVacantes_->setTitle(text("liga", "btn_vacantes"));
    } else {
        // The picture is requested only when there is nothing to sell, the one case in which it is
        // visible.
        auto image = LeagueDrawing::requestImage(LeagueDrawing::clubImageName("personalizada.vacancies_img_%d.png"),
                                                 base::sharedSelf(this), kNoVacanciesUserInfo);
        if (image)
            imgNoVacantes_->setImage(image);
    }
    // The same picture whether at hand now or arriving later.
    auto background = LeagueDrawing::requestImage(
        LeagueDrawing::clubImageName("personalizada.background_league2_%d.jpg"), base::sharedSelf(this), kBackgroundUserInfo);
    if (background)
        imgBackground_->setImage(background);
}

void LeagueState3::getAvailableVacancies()
{
    auto screen = KLViewController::createControllerAutomaticallyWithNibName<VacanciesViewController>(
        kVacanciesNibName);
    // The screen is stored even when creation gave null, so the previous one and its purchase
    // answer are let go either way. LeagueViewController reads that answer from here on its next
    // redraw.
    vacanciesViewControler_ = screen;
    if (screen)
        screen->fillVacanciesWithArray(vacanciesArray_);
}

void LeagueState3::coundtownTimerFinished(VSMCountdownTimerLabel& label) { label.stopTimer(); }

void LeagueState3::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                const std::any& userInfo)
{
    if (!image)
        return;
    // Two requests can be under way at once, so the tag sent with each says which image view the
    // picture belongs to.
    const std::string tag = LeagueDrawing::userInfoText(userInfo);
    if (tag == kNoVacanciesUserInfo)
        imgNoVacantes_->setImage(image);
    else if (tag == kBackgroundUserInfo)
        imgBackground_->setImage(image);
}
