/*
 * Fills the view shown while an admitted user waits for the league to start, with its fixed texts,
 * a countdown and the club's award picture. The countdown reports its end to this view, and a
 * picture not at hand during drawing arrives later through imageManager.
 */
#include "screens/leagues/LeagueState1.h"

#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/LeagueDrawing.h"

#include <algorithm>

void LeagueState1::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("txtCongrats", txtCongrats_);
    nib.outlet("txtAdmited", txtAdmited_);
    nib.outlet("txtStart", txtStart_);
    nib.outlet("lblFinishTime", lblFinishTime_);
    nib.outlet("imgAwards", imgAwards_);
}

void LeagueState1::drawViewWithTime(int seconds)
{
    using LeagueDrawing::text;
    txtCongrats_->setText(text("comun", "enhorabuena"));
    txtAdmited_->setText(text("liga", "admitido_liga"));
    txtStart_->setText(text("liga", "empieza_participacion"));
    // The view must already be owned by a shared pointer here. The countdown receives only a weak
    // reference made from it.
    auto self = base::sharedSelf(this);
    // A start already past counts nothing rather than drawing a negative
    // time.
    lblFinishTime_->startCountdownWithDelegate(std::weak_ptr<VSMCountdownTimerLabelDelegate>(self),
                                               std::max(0, seconds), kCountdownFormat);
    auto image = LeagueDrawing::requestImage(LeagueDrawing::clubImageName("personalizada.leagueaward_%d.png"), self,
                                             kAwardsUserInfo);
    if (image)
        imgAwards_->setImage(image);
}

void LeagueState1::coundtownTimerFinished(VSMCountdownTimerLabel& label) { label.stopTimer(); }

void LeagueState1::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                const std::any& userInfo)
{
    // An empty picture leaves the present one in place, and an answer carrying another tag is
    // ignored.
    if (image && LeagueDrawing::userInfoText(userInfo) == kAwardsUserInfo)
        imgAwards_->setImage(image);
}
