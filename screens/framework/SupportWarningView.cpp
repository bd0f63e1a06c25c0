#include "screens/framework/SupportWarningView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"

using namespace VSMSafeAccess;

std::shared_ptr<SupportWarningView> SupportWarningView::make()
{
    return Kolvane::makeViewWithNibName<SupportWarningView>(kNibName);
}

void SupportWarningView::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("lblWarning", lblWarning_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("btnShow", btnShow_);
    nib.outlet("btnHide", btnHide_);
    nib.action("show", [this] { show(); });
    nib.action("hide", [this] { hide(); });
}

void SupportWarningView::awakeFromNib()
{
    // The closed panel slides left by the text's width and keeps its tab on
    // screen, so the text is no wider than the space left of the tab: it
    // keeps only a thin margin at its sides, so that a long word still fits
    // a line and lines break between words.
    if (lblWarning_)
        lblWarning_->setTextContainerInset({8, 2, 8, 2});
}

void SupportWarningView::establishWarningDictionary(const Json& warning)
{
    establishWarning(vsm_stringForKey(warning, "aviso"), vsm_stringForKey(warning, "titulo"),
                     vsm_intForKey(warning, "tipo"));
}

double SupportWarningView::warningWidth() const { return lblWarning_->frame().width(); }

void SupportWarningView::establishWarning(const std::optional<std::string>& text,
                                          const std::optional<std::string>& title, int type)
{
    setHidden(type == 0);
    lblWarning_->setText(text.value_or(""));
    lblTitle_->setText(title ? *title : I18nManager::getTextWithSection("alertas", "aviso"));
    // It stands at the height its interface file gives. Once opened or
    // closed it stays so: a later warning only settles it where it is.
    gfx::Rect place = frame();
    if (animated_) {
        setFrame(place);
        return;
    }
    // Never opened or closed yet: placed closed, then opened.
    place.origin.x = -warningWidth();
    place.size.height = btnShow_->frame().height();
    setFrame(place);
    show();
}

void SupportWarningView::show()
{
    btnHide_->setHidden(false);
    btnShow_->setHidden(true);
    gfx::Rect open = frame();
    open.origin.x = 0;
    open.size.height = imgBackground_->frame().height();
    ui::View::animate(kSlideDuration, [this, open] { setFrame(open); });
    animated_ = true;
}

void SupportWarningView::hide()
{
    btnHide_->setHidden(true);
    btnShow_->setHidden(false);
    gfx::Rect closed = frame();
    closed.origin.x = -warningWidth();
    closed.size.height = btnShow_->frame().height();
    ui::View::animate(kSlideDuration, [this, closed] { setFrame(closed); });
    animated_ = true;
}
