/*
 * Drives a form that gathers a name, a country and the acceptance of the terms, and passes them on
 * for a new user. The outlets must be bound before awakeFromNib runs, since it uses them at once
 * to set texts, the delegate, a default country and the logo. countrySel_ is the state that ties
 * the steps together: the device's locale or the picker fills it, ensureUserData checks it and
 * acceptTapped sends it. Backing out flips the form away and removes it from its superview.
 */
#include "app/NewGameView.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "app/HelpView.h"
#include "app/LoadingFakeView.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/GenericPickerView.h"
#include "screens/framework/KLRequestHandler.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowercase(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void showError(const char* reference)
{
    ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("error", reference));
}

} // namespace

std::shared_ptr<NewGameView> NewGameView::make()
{
    return Kolvane::makeWideViewWithNibName<NewGameView>(kNibName);
}

// The result is a y position for the whole view, and negative values move it up: 50 points on an
// iPhone, 200 on other devices.
double NewGameView::keyboardLift() { return VSMUserInterfaceIdiom::vsm_isIPhoneDevice() ? -50 : -200; }

void NewGameView::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("txtFieldUserName", txtFieldUserName_);
    nib.outlet("btnCountry", btnCountry_);
    nib.outlet("btnBack", btnBack_);
    nib.outlet("btnAccept", btnAccept_);
    nib.outlet("btnLegalTerms", btnLegalTerms_);
    nib.outlet("btnLegal", btnLegal_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgLogo", imgLogo_);
    nib.outlet("imgBack", imgBack_);
    nib.action("selectCountry", [this] { selectCountry(); });
    nib.action("legalTermsTapped", [this] { legalTermsTapped(); });
    nib.action("showLegalNotice", [this] { showLegalNotice(); });
    nib.action("acceptTapped", [this] { acceptTapped(); });
    nib.action("backTapped", [this] { backTapped(); });
}

void NewGameView::awakeFromNib()
{
    ui::View::awakeFromNib();
    auto self = base::sharedSelf(this);
    // The field gets only a weak pointer, so the form and its own text field do not keep each
    // other alive.
    txtFieldUserName_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
    btnLegalTerms_->setSelected(false);
    // This must run before the country lookup below: it gives the country button its
    // "pais_incorrecto" text, which a recognised country then replaces. Run later, it would
    // overwrite the country's name.
    fillTexts();

    auto& center = base::NotificationCenter::defaultCenter();
    keyboardShows_ = center.observe(ui::Keyboard::kWillShowNotification,
                                    base::bindWeak(self, [](NewGameView& view, const base::Notification&) {
                                        view.keyboardWillShow();
                                    }));
    keyboardHides_ = center.observe(ui::Keyboard::kWillHideNotification,
                                    base::bindWeak(self, [](NewGameView& view, const base::Notification&) {
                                        view.keyboardWillHide();
                                    }));

    // The locale's code is tried as the first choice, lowercased for the lookup: "ES" is looked up
    // as "es". If the configuration knows no name for it, countrySel_ becomes an empty string, the
    // button keeps the text from fillTexts, and ensureUserData refuses the form until a country is
    // picked.
    countrySel_ = lowercase(device::DeviceFacts::localeCountryCode());
    if (auto name = AppConfigManager::sharedManager().getCountryNameWithAbrv(*countrySel_))
        btnCountry_->setTitle(*name);
    else
        countrySel_ = std::string();

    if (const auto url = AppConfigManager::CDNBaseURLWithImageName("Default2.png")) {
        // An image returned directly is shown at once, without a fade; one delivered through
        // imageManager fades in.
        auto logo = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self), std::any(), true);
        if (logo)
            imgLogo_->setImage(logo);
    }
}

void NewGameView::fillTexts()
{
    txtFieldUserName_->setPlaceholder(I18nManager::getTextWithSection("mi_cuenta", "nombre_manager"));
    btnCountry_->setTitle(I18nManager::getTextWithSection("mi_cuenta", "pais_incorrecto"));
    btnLegal_->setTitle(I18nManager::getTextWithSection("comun", "acepto_terms_cond"));
    btnAccept_->setTitle(I18nManager::getTextWithSection("comun", "btn_aceptar"));
    btnBack_->setTitle(I18nManager::getTextWithSection("comun", "btn_cancelar"));
}

void NewGameView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                               const std::any& /*userInfo*/)
{
    // Without an image the logo stays as it is, rather than being faded out and replaced by
    // nothing.
    if (!image)
        return;
    // The alpha drops to 0 outside the animation block, so only the rise back to 1 is animated.
    imgLogo_->setAlpha(0);
    imgLogo_->setImage(image);
    // The block captures its own shared pointer to the image view instead of `this`, so it does
    // not depend on the form still existing.
    auto logo = imgLogo_;
    ui::View::animate(kLogoFadeDuration, [logo] { logo->setAlpha(1); });
}

// ---- keyboard and editing

void NewGameView::keyboardWillShow() { Kolvane::moveViewToYPosition(*this, keyboardLift(), 0, true); }

// Position 0 undoes the lift from keyboardWillShow, so the form is expected to rest at y 0.
void NewGameView::keyboardWillHide() { Kolvane::moveViewToYPosition(*this, 0, 0, true); }

void NewGameView::endEditingName()
{
    txtFieldUserName_->resignFirstResponder();
}

void NewGameView::touchesBegan(const ui::TouchSet& /*touches*/, const ui::Event& /*event*/) { endEditingName(); }

bool NewGameView::textFieldShouldReturn(ui::TextField& /*field*/)
{
    endEditingName();
    return true;
}

// ---- buttons

void NewGameView::selectCountry()
{
    endEditingName();
    auto self = base::weakSelf(this);
    auto picker = GenericPickerView::makeViewWithNibName("GenericPickerView", GenericPickerView::kTypeCountries,
                                                         std::weak_ptr<GenericPickerDelegate>(self));
    // With no country chosen yet, the picker is given an empty acronym.
    picker->setDefaultCountryWithAcronym(countrySel_.value_or(""));
    picker->show();
}

void NewGameView::selectionMade(const std::string& choice, GenericPickerView& /*picker*/)
{
    countrySel_ = choice;
    // The button falls back to the raw choice when no name is known for it, while countrySel_
    // holds the choice itself in both cases.
    btnCountry_->setTitle(AppConfigManager::sharedManager().getCountryNameWithAbrv(choice).value_or(choice));
}

void NewGameView::legalTermsTapped()
{
    btnLegalTerms_->setSelected(!btnLegalTerms_->isSelected());
    endEditingName();
}

void NewGameView::showLegalNotice()
{
    auto help = HelpView::make();
    help->setMyType(HelpView::kTypeLegalNotice);
    help->show();
}

// The checks run in a fixed order and stop at the first failure, so the user sees one error at a
// time. A name made only of spaces passes, since only an empty text is refused.
bool NewGameView::ensureUserData()
{
    if (txtFieldUserName_->text().empty()) {
        showError("entrenador_vacio");
        return false;
    }
    // The test for a missing value has to come first, because the other two dereference the
    // optional. A choice of "-" is refused like an empty one.
    if (!countrySel_ || countrySel_->empty() || *countrySel_ == "-") {
        showError("pais_incorrecto");
        return false;
    }
    if (!btnLegalTerms_->isSelected()) {
        showError("politica_ko");
        return false;
    }
    return true;
}

void NewGameView::acceptTapped()
{
    if (!ensureUserData())
        return;
    // The loading overlay goes up before the request starts; in this class only
    // newUserCreationFailed takes it down again.
    KLRequestHandler::sharedHandler()->setShowLoadingOverlay(true);
    // countrySel_ can be dereferenced here because ensureUserData has just confirmed that it holds
    // a value.
    UserManager::sharedManager().doNewUserRequestWithUserData(
        Json{{"nombre", txtFieldUserName_->text()}, {"pais", *countrySel_}});
}

void NewGameView::newUserCreationFailed() { KLRequestHandler::sharedHandler()->setShowLoadingOverlay(false); }

void NewGameView::backTapped() { returnToLastView(); }

void NewGameView::returnToLastView()
{
    endEditingName();
    // The superview must be read before removeFromSuperview, which ends that link. If it is not a
    // LoadingFakeView, the cast gives null and the form is removed without the flip or a delegate.
    auto loading = std::dynamic_pointer_cast<LoadingFakeView>(superview());
    // The superview may hold the last owning pointer to this form, so `keep` makes the object last
    // until the method returns.
    auto keep = shared_from_this();
    ui::View::beginAnimations(LoadingFakeView::kFlipBackAnimation);
    ui::View::setAnimationDuration(LoadingFakeView::kFlipDuration);
    if (loading) {
        ui::View::setAnimationDelegate(std::weak_ptr<ui::ViewAnimationDelegate>(loading));
        ui::View::setAnimationTransition(ui::ViewAnimationTransition::FlipFromLeft, loading, true);
    }
    // The removal stands between beginAnimations and commitAnimations so that it is the change the
    // flip transition shows.
    removeFromSuperview();
    ui::View::commitAnimations();
}
