/*
 * Shows the partner lists parsed by the core class one section at a time and turns taps into the
 * core's requests. Each answer that the core takes in ends in requestFinishedLoading, which picks
 * a section and refreshes the counters; showSection then sets the selected button, the visible
 * view and the texts, and reloads the table on view. The selected button is the only record of the
 * open section, so the row methods ask selectedSection which list they serve. Outlets have to be
 * bound and viewDidLoad run before an answer arrives, because many of them are used without a null
 * check.
 */
#include "screens/social/PartnersViewController.h"

#include "Libraries/KLCustomBadge.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UITextField/VSMValidations.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/View.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/social/Partner.h"
#include "screens/social/PartnerCell.h"
#include "screens/social/PartnerPrizeCell.h"
#include "screens/social/SharePartnerCodeOverlay.h"
#include "screens/framework/Navigator.h"

namespace {

// Holds keys for I18nManager, not the texts themselves. `section` with `button` gives the caption
// of a section button, `section` with `title` the heading of the open section; index 1, for
// example, has the caption "invitar" and the heading "enviar_inv". The entries follow the order of
// the section constants and of the button collection.
struct SectionTexts {
    const char* section;
    const char* button;
    const char* title;
};

// The button and heading of each section, by index.
constexpr SectionTexts kSections[PartnersViewController::kSectionCount] = {
    {"socios", "tus_socios", "tus_socios"},
    {"socios", "invitar", "enviar_inv"},
    {"socios", "recibidas", "inv_recibidas"},
    {"socios", "enviadas", "inv_enviadas"},
    {"comun", "premios", "premios"},
};

std::string partnersText(const char* reference) { return I18nManager::getTextWithSection("socios", reference); }

// Does nothing for a table that the interface file did not supply.
void reload(const std::shared_ptr<ui::TableView>& table)
{
    if (table)
        table->reloadData();
}

} // namespace

PartnersViewController::PartnersViewController(const std::string& nibName) : PartnersViewControllerCore(nibName) {}

// The value is added to the view's y, so a view at 0 goes to -140 on a phone and to -50 on other
// devices.
double PartnersViewController::keyboardShift() { return VSMUserInterfaceIdiom::vsm_isIPhoneDevice() ? -140 : -50; }

std::string PartnersViewController::sectionTitle(int index)
{
    // An index outside the table gives an empty title instead of reading past kSections;
    // showSection relies on this when no section matches.
    if (index < 0 || index >= kSectionCount)
        return {};
    return I18nManager::getTextWithSection(kSections[index].section, kSections[index].title);
}

void PartnersViewController::bindOutlets(ui::NibBinder& nib)
{
    PartnersViewControllerCore::bindOutlets(nib);
    nib.outlet("lblSocios", lblSocios_);
    nib.outlet("txtSocios", txtSocios_);
    nib.outlet("lblYourCode", lblYourCode_);
    nib.outlet("txtYourCode", txtYourCode_);
    nib.outlet("btnInvitations", btnInvitations_);
    nib.outlet("txtCurrentSection", txtCurrentSection_);
    nib.outlet("tableMyPartners", tableMyPartners_);
    nib.outlet("tableGetPartners", tableGetPartners_);
    nib.outlet("viewSendInvitation", viewSendInvitation_);
    nib.outlet("optionsView", optionsView_);
    nib.outlet("txtPutFriendCode", txtPutFriendCode_);
    nib.outlet("txtFieldFriendCode", txtFieldFriendCode_);
    nib.outlet("btnSendInvitation", btnSendInvitation_);
    nib.outlet("txtNoPartners", txtNoPartners_);
    nib.outlet("btnNumInvitationsReceived", btnNumInvitationsReceived_);
    nib.outlet("btnNumInvitationReceivedInside", btnNumInvitationReceivedInside_);
    nib.outletCollection("arraySectionButtons", arraySectionButtons_);
    nib.outlet("tablePrizes", tablePrizes_);
    nib.outlet("btnShareCode", btnShareCode_);
    nib.action("sectionChanged", [this](ui::Control& sender) { sectionChanged(sender); });
    nib.action("sendInvitations", [this] { sendInvitations(); });
    nib.action("copyCode", [this] { copyCode(); });
    nib.action("showHideOptions", [this] { showHideOptions(); });
}

void PartnersViewController::viewDidLoad()
{
    PartnersViewControllerCore::viewDidLoad();
    fillStaticTexts();
    fillDynamicTexts();
    navigationItem()->setPrompt(" ");
    txtFieldFriendCode_->setDelegate(base::weakSelf(this));
    // Stored once so that both keyboard handlers use the same distance and the move back cancels
    // the move up exactly.
    keyboardShift_ = keyboardShift();
    // The screen serves all three tables; the row methods tell the partners table by its address
    // and the other two by the selected section.
    for (const auto& table : {tableMyPartners_, tableGetPartners_, tablePrizes_}) {
        if (!table)
            continue;
        table->setDataSource(base::weakSelf(this));
        table->setDelegate(std::shared_ptr<ui::TableViewDelegate>(base::sharedSelf(this)));
    }

    // The weak pointer is locked inside `update`, which runs on the main thread only, so another
    // thread never holds the screen, even briefly.
    auto weak = base::weakSelf(this);
    fansChanged_ = UserManager::sharedManager().observe("fans", [weak](const std::string&) {
        auto update = [weak] {
            if (auto screen = weak.lock())
                screen->updateFans();
        };
        // On the main thread the label changes at once. From another thread the update is queued,
        // and it does nothing if the screen is gone by then.
        if (base::RunLoop::main().isMainThread())
            update();
        else
            base::dispatchMain(update);
    });
    auto& center = base::NotificationCenter::defaultCenter();
    keyboardShows_ = center.observe(ui::Keyboard::kWillShowNotification,
                                    base::bindWeak(this, [](PartnersViewController& screen, const base::Notification&) {
                                        screen.keyboardWillShow();
                                    }));
    keyboardHides_ = center.observe(ui::Keyboard::kWillHideNotification,
                                    base::bindWeak(this, [](PartnersViewController& screen, const base::Notification&) {
                                        screen.keyboardWillHide();
                                    }));
}

void PartnersViewController::fillStaticTexts()
{
    txtPutFriendCode_->setText(partnersText("introduce_codigo"));
    btnSendInvitation_->setTitle(partnersText("btn_enviar_inv"));
    // Bounded by both sizes, so an interface file with fewer or more than five buttons is
    // accepted; extra buttons keep their own caption.
    for (std::size_t i = 0; i < arraySectionButtons_.size() && i < std::size_t(kSectionCount); ++i)
        arraySectionButtons_[i]->setTitle(
            I18nManager::getTextWithSection(kSections[i].section, kSections[i].button));
    txtSocios_->setText(I18nManager::getTextWithSection("seccion", "socios"));
    txtYourCode_->setText(partnersText("codigo_socio"));
    btnInvitations_->setTitle(partnersText("invitaciones"));
    btnShareCode_->setTitle(partnersText("share_code"));
    lblYourCode_->setText(UserManager::sharedManager().fanCode().value_or(""));
    // Until an answer picks a section, the heading borrows the first button's caption, so this has
    // to follow the loop that sets the captions.
    if (!arraySectionButtons_.empty())
        txtCurrentSection_->setText(arraySectionButtons_.front()->currentTitle());
    txtNoPartners_->setText("");
}

void PartnersViewController::fillDynamicTexts()
{
    lblSocios_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(std::int64_t(arrayMyPartners().size())));

    // Everything is taken down before it is rebuilt. Otherwise each refresh would add another
    // badge, and a count falling from 3 to 0 would leave the old one showing.
    ui::outlets::hideView(btnNumInvitationsReceived_, true);
    ui::outlets::hideView(btnNumInvitationReceivedInside_, true);
    KLCustomBadge::removeCustomFromView(btnInvitations_->subviews());

    const int received = int(arrayReceived().size());
    if (received >= 1) {
        const bool phone = VSMUserInterfaceIdiom::vsm_isIPhoneDevice();
        auto badge = KLCustomBadge::customBadgeWithString(
            std::to_string(received), gfx::Color::whiteColor(), VSMConvert::vsm_colorWithRed(221, 145, 0), true,
            VSMConvert::vsm_colorWithRed(35, 30, 24), phone ? 0.6 : 1.2, false);
        // The badge's own width serves as its x: a badge 30 wide starts at x 30, with y 2 on a
        // phone and 5 on other devices. The size is unchanged.
        const auto size = badge->frame().size;
        badge->setFrame({size.width, phone ? 2.0 : 5.0, size.width, size.height});
        btnInvitations_->addSubview(badge);
        btnNumInvitationReceivedInside_->setHidden(false);
        btnNumInvitationReceivedInside_->setTitle(std::to_string(received));
    }
    // Set for zero too, so that the pending count clears once the last invitation is answered.
    UserManager::sharedManager().setNumPartnersRequest(received);
}

// Runs for refreshes and for accepted actions alike. It opens either the partners or the invite
// form whatever was open before, so an action that wants another section has to call goToSelection
// afterwards.
void PartnersViewController::requestFinishedLoading()
{
    UserManager::sharedManager().setFans(int(arrayMyPartners().size()));
    // A waiting fan code wins over the list: with 4 partners and a code, the invite form opens
    // with the code typed in. With no partners the form opens as well, and the field is then set
    // to the stored code even if that is empty.
    if (!arrayMyPartners().empty() && autocompleteString_.empty()) {
        showSection(kSectionPartners);
    } else {
        showSection(kSectionInvite);
        txtFieldFriendCode_->setText(autocompleteString_);
    }
    fillDynamicTexts();
}

// ---- sections

int PartnersViewController::indexOfSectionButton(const ui::Control& button) const
{
    // Buttons are compared by address, and the position in the collection is the section index; -1
    // means the control is not one of them.
    for (std::size_t i = 0; i < arraySectionButtons_.size(); ++i)
        if (arraySectionButtons_[i].get() == &button)
            return int(i);
    return -1;
}

int PartnersViewController::selectedSection() const
{
    for (std::size_t i = 0; i < arraySectionButtons_.size(); ++i)
        if (arraySectionButtons_[i]->isSelected())
            return int(i);
    return -1;
}

void PartnersViewController::showSection(int index)
{
    // The selection has to change before any reload below, because the row methods read it to
    // choose their list. An index that matches no button leaves none selected.
    for (std::size_t i = 0; i < arraySectionButtons_.size(); ++i)
        arraySectionButtons_[i]->setSelected(int(i) == index);
    ui::outlets::hideView(tableMyPartners_, index != kSectionPartners);
    ui::outlets::hideView(viewSendInvitation_, index != kSectionInvite);
    // Received and sent invitations share this table, so moving between them changes no visibility
    // and depends on the reload to swap the rows.
    ui::outlets::hideView(tableGetPartners_, index != kSectionReceived && index != kSectionSent);
    ui::outlets::hideView(tablePrizes_, index != kSectionPrizes);

    std::string title = sectionTitle(index);
    // A button beyond the five known sections has no entry in kSections, so its own caption
    // becomes the heading.
    if (index >= kSectionCount && std::size_t(index) < arraySectionButtons_.size())
        title = arraySectionButtons_[std::size_t(index)]->currentTitle();
    txtCurrentSection_->setText(title);

    switch (index) {
    case kSectionPartners: reload(tableMyPartners_); break;
    case kSectionReceived:
    case kSectionSent: reload(tableGetPartners_); break;
    case kSectionPrizes: reload(tablePrizes_); break;
    default: break;
    }

    // Stays empty for the invite form and the prizes, which also wipes a text left by the previous
    // section.
    std::string empty;
    if (index == kSectionPartners && arrayMyPartners().empty())
        empty = partnersText("no_socios");
    else if ((index == kSectionReceived && arrayReceived().empty()) || (index == kSectionSent && arraySended().empty()))
        empty = partnersText("no_hay_inv");
    txtNoPartners_->setText(empty);
}

void PartnersViewController::sectionChanged(ui::Control& sender)
{
    // A control outside the collection changes nothing. For a known button the typed code is
    // dropped, the options close and the keyboard goes before the section shows.
    const int index = indexOfSectionButton(sender);
    if (index < 0)
        return;
    txtFieldFriendCode_->setText({});
    ui::outlets::hideView(optionsView_, true);
    endEditing();
    showSection(index);
}

void PartnersViewController::goToSelection(int section)
{
    // Takes the same path as a tap, so a code that requestFinishedLoading has just typed in is
    // cleared again. An index without a button is ignored.
    if (section >= 0 && std::size_t(section) < arraySectionButtons_.size())
        sectionChanged(*arraySectionButtons_[std::size_t(section)]);
}

// ---- the invite form and the options

void PartnersViewController::sendInvitations()
{
    // The code is read before editing ends. An empty field sends nothing but still closes the
    // keyboard.
    if (!VSMValidations::vsm_isEmpty(*txtFieldFriendCode_))
        sendInvitationWithCode(txtFieldFriendCode_->text());
    endEditing();
}

bool PartnersViewController::textFieldShouldReturn(ui::TextField& /*field*/)
{
    // The return key only closes the keyboard; sending needs the button.
    endEditing();
    return true;
}

void PartnersViewController::copyCode()
{
    if (auto overlay = SharePartnerCodeOverlay::make())
        overlay->show();
}

void PartnersViewController::showHideOptions()
{
    optionsView_->setHidden(!optionsView_->isHidden());
}

void PartnersViewController::touchesBegan(const ui::TouchSet& /*touches*/, const ui::Event& /*event*/)
{
    ui::outlets::hideView(optionsView_, true);
    endEditing();
}

void PartnersViewController::autoCompletePartnerCode(std::string code) { autocompleteString_ = std::move(code); }

void PartnersViewController::updateFans()
{
    lblSocios_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(UserManager::sharedManager().fans()));
}

// ---- keyboard

bool PartnersViewController::codeIsEditing() const
{
    return txtFieldFriendCode_ && txtFieldFriendCode_->isFirstResponder();
}

void PartnersViewController::endEditing()
{
    if (codeIsEditing())
        txtFieldFriendCode_->resignFirstResponder();
}

void PartnersViewController::keyboardWillShow()
{
    // The notification can come again while the keyboard is up, and shifted_ keeps the second one
    // from moving the view twice. A keyboard opened for another field does not move it either.
    if (shifted_ || !codeIsEditing() || !isViewLoaded())
        return;
    shifted_ = true;
    // The move is relative to the current position: on a phone y 0 becomes -140, and
    // keyboardWillHide computes -140 + 140 = 0.
    const auto frame = view()->frame();
    Kolvane::moveViewToYPosition(*view(), frame.y() + keyboardShift_, 0, true);
}

void PartnersViewController::keyboardWillHide()
{
    // Focus is not checked here, since the field may have lost it already; shifted_ alone tells
    // whether there is a move to undo.
    if (!shifted_ || !isViewLoaded())
        return;
    shifted_ = false;
    const auto frame = view()->frame();
    Kolvane::moveViewToYPosition(*view(), frame.y() - keyboardShift_, 0, true);
}

// ---- the banner

void PartnersViewController::adViewDidAppear()
{
    // Passes -50 where adViewDidDisappear passes 50, so one call of each cancels out. All three
    // tables are adjusted, hidden ones included, so a section opened later already fits.
    for (const auto& table : {tableMyPartners_, tableGetPartners_, tablePrizes_})
        growHeightForBanner(table, -kBannerHeight);
}

void PartnersViewController::adViewDidDisappear()
{
    for (const auto& table : {tableMyPartners_, tableGetPartners_, tablePrizes_})
        growHeightForBanner(table, kBannerHeight);
}

// ---- rows

int PartnersViewController::tableViewNumberOfRowsInSection(ui::TableView& table, int /*section*/)
{
    // The partners table answers from its own list whatever section is open. The other two depend
    // on the selection, and with none selected they have no rows.
    if (&table == tableMyPartners_.get())
        return int(arrayMyPartners().size());
    switch (selectedSection()) {
    case kSectionReceived: return int(arrayReceived().size());
    case kSectionSent: return int(arraySended().size());
    case kSectionPrizes: return int(arrayPrizes().size());
    default: return 0;
    }
}

std::shared_ptr<ui::TableViewCell> PartnersViewController::partnerRow(ui::TableView& table,
                                                                      const std::string& identifier,
                                                                      const std::shared_ptr<Partner>& partner)
{
    // The cast gives null both when nothing can be reused and when the cell is of another type;
    // either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<PartnerCell>(table.dequeueReusableCell(identifier));
    if (!cell) {
        cell = PartnerCell::make(identifier);
        // A plain empty cell stands in when the interface file gives none, so the table never
        // receives null.
        if (!cell)
            return std::make_shared<ui::TableViewCell>();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    cell->fillWithPartner(partner, base::sharedSelf(this));
    return cell;
}

std::shared_ptr<ui::TableViewCell> PartnersViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                         ui::IndexPath indexPath)
{
    // A negative row turns into a huge unsigned number, so the single upper-bound checks below
    // reject it too.
    const auto row = std::size_t(indexPath.row);
    if (&table == tableMyPartners_.get()) {
        if (row >= arrayMyPartners().size())
            return std::make_shared<ui::TableViewCell>();
        return partnerRow(table, PartnerCell::kPartnerIdentifier, arrayMyPartners()[row]);
    }
    const int section = selectedSection();
    if (section == kSectionReceived || section == kSectionSent) {
        const auto& list = section == kSectionReceived ? arrayReceived() : arraySended();
        if (row >= list.size())
            return std::make_shared<ui::TableViewCell>();
        auto cell = partnerRow(table, PartnerCell::kInvitationIdentifier, list[row]);
        if (auto invitation = std::dynamic_pointer_cast<PartnerCell>(cell)) {
            if (section == kSectionReceived)
                invitation->showInvitationButtons();
            else
                invitation->showInvitationState();
        }
        return cell;
    }
    if (section == kSectionPrizes && row < arrayPrizes().size()) {
        auto cell = std::dynamic_pointer_cast<PartnerPrizeCell>(table.dequeueReusableCell(PartnerPrizeCell::kNibName));
        if (!cell) {
            cell = PartnerPrizeCell::make();
            if (!cell)
                return std::make_shared<ui::TableViewCell>();
            cell->setBackgroundColor(gfx::Color::clear());
        }
        cell->fillWithPrize(arrayPrizes()[row], base::sharedSelf(this));
        return cell;
    }
    return std::make_shared<ui::TableViewCell>();
}

void PartnersViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    ui::outlets::hideView(optionsView_, true);
    const auto row = std::size_t(indexPath.row);
    if (&table == tableMyPartners_.get() && row < arrayMyPartners().size()) {
        const auto& partner = arrayMyPartners()[row];
        // The result comes back after the team sheet has been used, when this screen may be gone;
        // the weak pointer then drops it.
        auto weak = base::weakSelf(this);
        Navigator::shared().showTechnicalToken(partner->myId(), UserManager::sharedManager().idTeam(), false,
                                  [weak](const std::shared_ptr<MatchResults>& result) {
                                      if (auto screen = weak.lock())
                                          screen->challengeTouchDown(result);
                                  });
    }
    // The row stays highlighted for 0.1 seconds. The table is held weakly so that the delayed call
    // does not keep it alive.
    std::weak_ptr<ui::TableView> weakTable = std::static_pointer_cast<ui::TableView>(table.shared_from_this());
    calls_.performAfter("deselect", std::chrono::duration<double>(kDeselectDelay), [weakTable, indexPath] {
        if (auto shown = weakTable.lock())
            shown->deselectRowAtIndexPath(indexPath, true);
    });
}

void PartnersViewController::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    Navigator::shared().openMatchResults(result, false);
}
