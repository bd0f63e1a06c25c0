/*
 * Shows the league prizes with a club picture that may come by two paths: at once from the
 * request, or later through imageManager(). show() writes the texts and starts the request before
 * the base class displays the overlay, and a button leads on to the help view.
 */
#include "screens/leagues/PrizesOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/framework/Navigator.h"

std::shared_ptr<PrizesOverlay> PrizesOverlay::make()
{
    return Kolvane::makeViewWithNibName<PrizesOverlay>(kNibName);
}

void PrizesOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("imgAwards", imgAwards_);
    nib.outlet("lblDesc", lblDesc_);
    nib.outlet("btnBases", btnBases_);
    nib.action("basesBtnTapped", [this] { basesBtnTapped(); });
    nib.action("closeTapped", [this] { hide(); });
}

void PrizesOverlay::show()
{
    using LeagueDrawing::text;
    lblTitle_->setText(text("comun", "premios"));
    // Handed to the request as the receiver of a later answer.
    auto self = base::sharedSelf(this);
    auto image = LeagueDrawing::requestImage(LeagueDrawing::clubImageName("personalizada.leagueaward_%d.png"), self,
                                             kAwardsUserInfo);
    // With no image at hand the view keeps what it has until an answer comes.
    if (image)
        imgAwards_->setImage(image);
    lblDesc_->setText(text("comun", "premios_desc"));
    btnBases_->setTitle(text("comun", "bases_premios"));
    ScreenOverlay::show();
}

// Opens the help view without hiding this overlay itself.
void PrizesOverlay::basesBtnTapped() { Navigator::shared().showHelpView(kPrizeRulesSection); }

void PrizesOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                 const std::string& /*url*/, const std::any& /*userInfo*/)
{
    // The award is the only picture this overlay asks for.
    if (image)
        imgAwards_->setImage(image);
}
