/*
 * Shows a beginner's offer with a countdown, texts filled with the configured amounts and a
 * picture chosen by the user's club. Everything is set up in awakeFromNib, including an
 * observation that restarts the countdown when the app returns to the foreground. The overlay
 * hides when the countdown ends, on the close button, or on continue, which opens the
 * shield-buying overlay first. The picture comes from the cache at once or later through
 * imageManager.
 */
#include "screens/market/MegaPremioView.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/market/BuyShieldsCell.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "screens/framework/ScreenText.h"

#include <any>

namespace {

} // namespace

std::shared_ptr<MegaPremioView> MegaPremioView::make()
{
    return Kolvane::makeViewWithNibName<MegaPremioView>(kNibName);
}

std::string MegaPremioView::fillNumber(const std::string& text, int value)
{
    // The server's text is never used as a format: only its first "%d" is
    // replaced.
    std::string filled = text;
    // The 2 is the length of "%d". With 50, "%d de %d" becomes "50 de %d", and a text without the
    // mark comes back unchanged.
    if (const auto at = filled.find("%d"); at != std::string::npos)
        filled.replace(at, 2, std::to_string(value));
    return filled;
}

void MegaPremioView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("timerLabel", timerLabel_);
    nib.outlet("btnCerrar", btnCerrar_);
    nib.outlet("btnContinuar", btnContinuar_);
    nib.outlet("lblNoPuedes", lblNoPuedes_);
    nib.outlet("lblSiAntes", lblSiAntes_);
    nib.outlet("lblRegalamos", lblRegalamos_);
    nib.outlet("txtTitulo", txtTitulo_);
    nib.outlet("imgAnimate", imgAnimate_);
    nib.outlet("image", image_);
    nib.action("continuarAction", [this] { continuarAction(); });
    nib.action("closeTapped", [this] { hide(); });
}

void MegaPremioView::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    auto me = base::weakSelf(this);
    foreground_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification,
        base::bindWeak(me, [](MegaPremioView& view, const base::Notification&) { view.readNewTime(); }));

    const auto& config = AppConfigManager::sharedManager();
    btnContinuar_->setTitle(LocaleUppercase::upper(text("comun", "continuar")));
    txtTitulo_->setText(LocaleUppercase::upper(text("oferta_principiante", "titulo")));
    lblNoPuedes_->setText(text("oferta_principiante", "no_puedes"));
    lblSiAntes_->setText(fillNumber(text("oferta_principiante", "antes_de"), config.escudosOferta()));
    lblRegalamos_->setText(fillNumber(text("oferta_principiante", "regalamos"), config.escudosGratisOferta()));
    readNewTime();
    imgAnimate_->startAdvertingUser();

    // The club id is part of the file name: club 12 asks for personalizada.megaprize_12.png.
    // Without a URL the image view stays as it is.
    const auto url = AppConfigManager::CDNBaseURLWithImageName(
        Json("personalizada.megaprize_" + std::to_string(UserManager::sharedManager().idTeam()) + ".png"));
    if (!url)
        return;
    // The user info goes in as a std::string because imageManager casts to exactly that type; a
    // plain character pointer would fail the cast and the picture would be dropped.
    if (auto cached = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(me),
                                                    std::string(kImageUserInfo), true);
        cached)
        image_->setImage(cached);
}

void MegaPremioView::readNewTime()
{
    // The remaining time is read from UserManager at each call, so a return to the foreground
    // replaces what the label was counting.
    timerLabel_->startCountdownWithDelegate(base::weakSelf(this),
                                            UserManager::sharedManager().megapremioTimer(),
                                            BuyShieldsCell::kCountdownFormat);
}

void MegaPremioView::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    label.stopTimer();
    hide();
}

void MegaPremioView::continuarAction()
{
    BuyShieldsOverlay::make()->showWithBuyType(BuyShieldsOverlay::kBuyShields);
    imgAnimate_->stopAdvertingUser();
    hide();
}

void MegaPremioView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& picture,
                                  const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so user info
    // of a foreign type is ignored. An empty picture leaves the present one in place.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (picture && tag && *tag == kImageUserInfo)
        image_->setImage(picture);
}
