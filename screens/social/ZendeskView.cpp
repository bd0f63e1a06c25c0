/*
 * Drives the overlay by hiding and showing its pages. awakeFromNib wires the tables, fields and
 * keyboard notices, then calls getFaqsData; fillOptionsStep1 shows the option list kept by the
 * base class. Choosing an option stores it in dictFaq_, arrayFaqs_ and type_, which the later
 * pages read: the question list is built from arrayFaqs_, showSupport picks forum or form by
 * type_, and sendZendesk takes name and kind from dictFaq_. Both lists share one set of table
 * methods, told apart by comparing the table with tableView_. While the description is edited the
 * whole view is lifted.
 */
#include "screens/social/ZendeskView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/StringHelper.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UITextField/VSMSpace.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "screens/social/ZendeskIncidenceCell.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <iostream>

using namespace VSMSafeAccess;

ZendeskView::ZendeskView() { setSection(kSectionSupport); }

std::shared_ptr<ZendeskView> ZendeskView::make()
{
    return Kolvane::makeViewWithNibName<ZendeskView>(kNibName);
}

bool ZendeskView::isForumKind(const std::string& kind)
{
    // The match is exact. An empty kind, as type_ holds until an option is chosen, is not found
    // and so counts as one for the ticket form.
    return std::find(std::begin(kForumKinds), std::end(kForumKinds), kind) != std::end(kForumKinds);
}

// The names in the table are tried first and the rest go to the base class. fieldLeftSpace is read
// once, in awakeFromNib, so a value set after that does not move the fields' text.
bool ZendeskView::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<ZendeskView> properties{
        {"questionFontSize", ui::nib::field(&ZendeskView::questionFontSize_, ui::nib::number)},
        {"fieldLeftSpace", ui::nib::field(&ZendeskView::fieldLeftSpace_, ui::nib::number)},
    };
    return properties.apply(*this, name, value) || HelpViewCore::setNibProperty(name, value);
}

void ZendeskView::bindOutlets(ui::NibBinder& nib)
{
    HelpViewCore::bindOutlets(nib);
    nib.outlet("txtSeccion", txtSeccion_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("btnBack", btnBack_);
    nib.outlet("optionsView", optionsView_);
    nib.outlet("step1View", step1View_);
    nib.outlet("btnSelOptions", btnSelOptions_);
    nib.outlet("tableView", tableView_);
    nib.outlet("btnVsmForum", btnVsmForum_);
    nib.outlet("faqsView", faqsView_);
    nib.outlet("lblTipo", lblTipo_);
    nib.outlet("txtNoSol", txtNoSol_);
    nib.outlet("tableViewFaqs", tableViewFaqs_);
    nib.outlet("btnGoForm", btnGoForm_);
    nib.outlet("zendeskView", zendeskView_);
    nib.outlet("txtFieldZendEmail", txtFieldZendEmail_);
    nib.outlet("txtFieldZendSubject", txtFieldZendSubject_);
    nib.outlet("btnSend", btnSend_);
    nib.outlet("txtViewDescription", txtViewDescription_);
    // The handlers hold a bare pointer to this view, so they must not be called once it is gone.
    nib.action("closeTapped", [this] { hide(); });
    nib.action("goBack", [this] { goBack(); });
    nib.action("showHideOptions", [this] { showHideOptions(); });
    nib.action("goToForum", [this] { goToForum(); });
    nib.action("showSupport", [this] { showSupport(); });
    nib.action("sendZendesk", [this] { sendZendesk(); });
    nib.action("dismissKeyboard", [this] { dismissKeyboard(); });
}

void ZendeskView::awakeFromNib()
{
    HelpViewCore::awakeFromNib();
    auto me = base::sharedSelf(this);
    for (const auto& table : {tableView_, tableViewFaqs_}) {
        // Either table may be missing and is then skipped; the text fields below are used without
        // a test, so the interface file must provide them.
        if (!table)
            continue;
        table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    }
    txtFieldZendEmail_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(me));
    txtFieldZendSubject_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(me));
    txtViewDescription_->setDelegate(me);

    auto& center = base::NotificationCenter::defaultCenter();
    // The subscriptions are kept in keyboard_ for as long as the view lives, while their handlers
    // refer to it weakly, so observing the keyboard does not keep the overlay alive.
    keyboard_.push_back(center.observe(ui::Keyboard::kWillShowNotification,
                                       base::bindWeak(std::weak_ptr<ZendeskView>(me),
                                                      [](ZendeskView& view, const base::Notification&) {
                                                          view.keyboardWillShow();
                                                      })));
    keyboard_.push_back(center.observe(ui::Keyboard::kWillHideNotification,
                                       base::bindWeak(std::weak_ptr<ZendeskView>(me),
                                                      [](ZendeskView& view, const base::Notification&) {
                                                          view.keyboardWillHide();
                                                      })));
    fillZendeskTexts();
    // Must be read before an option is chosen: fillFaqsWithOptionName overwrites the insets for
    // the forum and needs this copy to restore them for support.
    goFormSignRoom_ = btnGoForm_->titleEdgeInsets();
    VSMSpace::vsm_addSpaceAtLeft(*txtFieldZendEmail_, fieldLeftSpace_);
    VSMSpace::vsm_addSpaceAtLeft(*txtFieldZendSubject_, fieldLeftSpace_);
    btnBack_->setHidden(true);
    type_.clear();
    // Called last, when the delegates, texts and insets are all in place.
    getFaqsData();
}

void ZendeskView::fillZendeskTexts()
{
    btnSelOptions_->setTitle(text("soporte", "sobre_dudas"));
    txtNoSol_->setText(text("soporte", "dudas_no_resueltas"));
    btnGoForm_->setTitle(text("seccion", "soporte"));
    txtSeccion_->setText(text("seccion", "soporte_foro"));
    txtFieldZendEmail_->setPlaceholder(text("soporte", "email"));
    txtFieldZendSubject_->setPlaceholder(text("soporte", "asunto"));
    // The placeholder is shown as ordinary text of the view. The copy kept here lets
    // keyboardWillShow and textViewDidBeginEditing recognise it and clear it, so the two must stay
    // the same string.
    descriptionPlaceholder_ = text("soporte", "descripcion");
    txtViewDescription_->setText(descriptionPlaceholder_);
    btnSend_->setTitle(text("comun", "enviar"));
    btnVsmForum_->setTitle(text("soporte", "ven_foro"));

    // A known address is the one the help desk answers to.
    const auto& email = KLConnectManager::sharedManager().emailA();
    // Null and empty both mean that no address is known, and the field then stays open for typing.
    if (email && !email->empty()) {
        txtFieldZendEmail_->setText(*email);
        txtFieldZendEmail_->setEnabled(false);
    }
}

// ---- the first step

void ZendeskView::fillOptionsStep1()
{
    // A missing or empty list leaves the table as it is, without a reload.
    if (arrayOptionsAndFaqs().is_array() && !arrayOptionsAndFaqs().empty())
        tableView_->reloadData();
}

void ZendeskView::showHideOptions()
{
    optionsView_->setHidden(!optionsView_->isHidden());
}

void ZendeskView::deselect()
{
    // Runs from a timer, by which time the table may have no selected row.
    if (auto selected = tableView_->indexPathForSelectedRow())
        tableView_->deselectRowAtIndexPath(*selected, true);
}

void ZendeskView::fillFaqsWithOptionName(const std::string& name, const std::string& kind)
{
    step1View_->setHidden(true);
    btnBack_->setHidden(false);
    // Has to be set before showSupport is called below, which reads it to choose the way. An
    // option without questions skips the question page: kind "reglas" goes on to the forum, a kind
    // outside kForumKinds to the ticket form.
    type_ = kind;
    if (arrayFaqs_.empty()) {
        showSupport();
        return;
    }
    const bool forum = isForumKind(kind);
    // One button serves all the options, so image, insets and title are set for both cases;
    // leaving one out would keep the face of the option chosen before.
    btnGoForm_->setBackgroundImage(gfx::Image::named(forum ? "button_forum.png" : "button_support.png"));
    btnGoForm_->setTitleEdgeInsets(forum ? gfx::EdgeInsets{} : goFormSignRoom_);
    btnGoForm_->setTitle(forum ? text("soporte", "foro") : text("seccion", "soporte"));
    lblTipo_->setText(name);
    faqsView_->setHidden(false);
    tableViewFaqs_->reloadData();
}

void ZendeskView::showSupport()
{
    // Reached straight from the first step when an option has no questions, and also as an action
    // of the interface file, so both other pages are hidden below whichever was showing.
    if (isForumKind(type_)) {
        goToForum();
        return;
    }
    step1View_->setHidden(true);
    faqsView_->setHidden(true);
    zendeskView_->setHidden(false);
}

void ZendeskView::goToForum()
{
    const std::string url = AppConfigManager::sharedManager().link_foro().value_or("");
    // The overlay closes only when the opening is reported as done; otherwise it stays up, and the
    // log gets the address that was tried.
    if (ui::Application::shared().openExternalURL(url)) {
        hide();
        return;
    }
    std::clog << "Failed to open url:" << url << "\n";
}

void ZendeskView::goBack()
{
    // Only the pages change. type_, dictFaq_ and arrayFaqs_ keep the last option until another one
    // is chosen, and whatever was typed in the form stays there.
    step1View_->setHidden(false);
    for (const auto& view : {faqsView_, zendeskView_})
        if (view)
            view->setHidden(true);
    btnBack_->setHidden(true);
}

void ZendeskView::sendZendesk()
{
    txtViewDescription_->resignFirstResponder();
    // The option's name and kind come from dictFaq_, the option last chosen. It starts as an empty
    // object, so with nothing chosen both are sent as empty strings.
    doZendeskRequestWithEmail(txtFieldZendEmail_->text(),
                              txtFieldZendSubject_->text(),
                              vsm_stringForKey(dictFaq_, "nombre").value_or(""),
                              txtViewDescription_->text(),
                              vsm_stringForKey(dictFaq_, "tipo").value_or(""));
}

// ---- the lists

std::string ZendeskView::faqText(int row) const
{
    // Two rows share one entry: rows 0 and 1 are the question and answer of entry 0, and row 5
    // gives index 2 with an odd remainder, the answer of entry 2. Division truncates towards zero,
    // so row -1 would also give index 0; the separate test of the row is what turns it away.
    const std::size_t index = std::size_t(row / 2);
    if (row < 0 || !arrayFaqs_.is_array() || index >= arrayFaqs_.size())
        return {};
    return vsm_stringForKey(arrayFaqs_[index], row % 2 == 0 ? "pregunta" : "respuesta").value_or("");
}


// The first list has a row per option. The other has two per entry, so 3 questions make 6 rows,
// matching the way faqText splits them.
int ZendeskView::tableViewNumberOfRowsInSection(ui::TableView& table, int /*section*/)
{
    if (&table == tableView_.get())
        return arrayOptionsAndFaqs().is_array() ? int(arrayOptionsAndFaqs().size()) : 0;
    return arrayFaqs_.is_array() ? int(arrayFaqs_.size()) * 2 : 0;
}

double ZendeskView::tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    if (&table == tableView_.get())
        return table.rowHeight();
    // Text, font and size must be the ones tableViewCellForRowAtIndexPath gives the label, or the
    // row's height would not fit it. The 10 is room added to the text's height.
    return StringHelper::RAD_textHeightForFont(faqText(indexPath.row), kQuestionFont, questionFontSize()) + 10;
}

std::shared_ptr<ZendeskIncidenceCell> ZendeskView::getCellWithTable(ui::TableView& table, const std::string& nibName)
{
    // A dequeued cell of another class fails the cast and is replaced by a new one. The result is
    // null when the interface file yields no such cell.
    if (auto reused = std::dynamic_pointer_cast<ZendeskIncidenceCell>(table.dequeueReusableCell(nibName)))
        return reused;
    return ZendeskIncidenceCell::make(nibName);
}

std::shared_ptr<ui::TableViewCell> ZendeskView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                              ui::IndexPath indexPath)
{
    if (&table == tableView_.get()) {
        auto cell = getCellWithTable(table, ZendeskIncidenceCell::kOptionNibName);
        const auto& options = arrayOptionsAndFaqs();
        if (cell && options.is_array() && std::size_t(indexPath.row) < options.size())
            cell->fillWithOptions(vsm_stringForKey(options[std::size_t(indexPath.row)], "nombre").value_or(""));
        return cell;
    }
    // Even rows are questions and odd rows answers, as in faqText. The two kinds have different
    // identifiers, so a question row is not handed a reused answer cell.
    const bool question = indexPath.row % 2 == 0;
    auto cell = getCellWithTable(table, question ? ZendeskIncidenceCell::kAskNibName
                                                 : ZendeskIncidenceCell::kAnswerNibName);
    if (!cell)
        return nullptr;
    const std::string rowText = faqText(indexPath.row);
    std::shared_ptr<ui::Label> label;
    // A reused cell still holds the label added to it earlier. Finding and resizing that one keeps
    // a second label from being stacked on top. The loop overwrites label at each view, so it ends
    // null when none of the views is a label.
    for (const auto& view : cell->contentView()->subviews())
        if ((label = std::dynamic_pointer_cast<ui::Label>(view)))
            break;
    if (label) {
        StringHelper::RAD_resizeLabel(rowText, *label, kQuestionFont, questionFontSize());
    } else {
        label = StringHelper::RAD_newSizedCellLabelWithFont(rowText, kQuestionFont, questionFontSize());
        cell->contentView()->addSubview(label);
    }
    // Comes after the label has its size, because the background copies the label's height.
    cell->fillWithLabel(label);
    return cell;
}

void ZendeskView::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    // Touching a question or an answer does nothing; only the option list leads on.
    if (&table != tableView_.get())
        return;
    const auto& options = arrayOptionsAndFaqs();
    if (!options.is_array() || std::size_t(indexPath.row) >= options.size())
        return;
    // An entry that is not an object becomes an empty one, so its name and kind read as empty
    // strings below instead of keeping those of the option chosen before.
    dictFaq_ = options[std::size_t(indexPath.row)].is_object() ? options[std::size_t(indexPath.row)] : Json::object();
    arrayFaqs_ = vsm_arrayValueForKey(dictFaq_, "array_faqs");
    // arrayFaqs_ is kept an array at all times, so that empty() and size() speak of the number of
    // questions. An empty one makes the call below skip the question page.
    if (!arrayFaqs_.is_array())
        arrayFaqs_ = Json::array();
    fillFaqsWithOptionName(vsm_stringForKey(dictFaq_, "nombre").value_or(""),
                           vsm_stringForKey(dictFaq_, "tipo").value_or(""));
    // The row stays highlighted for a tenth of a second. The binding is weak, since the overlay
    // may be closed within that time.
    deselectTimer_.start(base::Duration(kDeselectDelay),
                         base::bindWeak(this, [](ZendeskView& view) { view.deselect(); }));
}

// ---- keyboard and editing

void ZendeskView::moveTo(double y) { Kolvane::moveViewToYPosition(*this, y, 0, true); }

void ZendeskView::keyboardWillShow()
{
    // The view is lifted for the description alone; with the cursor in the address or subject
    // field it stays where it is.
    const bool fieldEditing = txtFieldZendEmail_->isEditing() || txtFieldZendSubject_->isEditing();
    if (fieldEditing)
        return;
    const bool tallPhone = !VSMUserInterfaceIdiom::vsm_isIPadDevice() && device::Screen::main().height() == 568;
    // Lifted no further than puts the description's top at the screen's:
    // on the shorter phone the full lift hides the lines being typed.
    const double descriptionTop = txtViewDescription_->convertPointToView({0, 0}, this).y;
    // Both values are negative, so max takes the smaller lift. With a limit of -180 and the
    // description's top at 120 the view moves to -120; with the top at 200 it stops at -180.
    moveTo(std::max(tallPhone ? -140.0 : -180.0, -descriptionTop));
    // textViewDidBeginEditing does the same. Whichever runs first empties the text, and the other
    // then finds nothing to clear.
    if (txtViewDescription_->text() == descriptionPlaceholder_)
        txtViewDescription_->setText("");
}

// The overlay's place at rest is y 0; pointInside relies on this when it takes the whole negative
// y as lift.
void ZendeskView::keyboardWillHide() { moveTo(0); }

bool ZendeskView::pointInside(gfx::Point point, const ui::Event* event) const
{
    if (HelpViewCore::pointInside(point, event))
        return true;
    // At a frame y of -140 the lift is 140, and a view 568 high then accepts points down to 708 in
    // its own coordinates, which is 568 once the lift is taken off. At rest the lift is 0 and the
    // base class alone decides.
    const double lift = -frame().y();
    const gfx::Rect b = bounds();
    return lift > 0 && point.x >= b.x() && point.x < b.maxX() && point.y >= b.y() && point.y < b.maxY() + lift;
}

void ZendeskView::textViewDidBeginEditing(ui::TextView& view)
{
    if (view.text() == descriptionPlaceholder_)
        view.setText("");
}

bool ZendeskView::textFieldShouldReturn(ui::TextField& field)
{
    // Return in the address field passes on to the subject; in the subject field it ends the
    // typing.
    if (&field == txtFieldZendEmail_.get())
        txtFieldZendSubject_->becomeFirstResponder();
    else
        field.resignFirstResponder();
    moveTo(0);
    return true;
}

void ZendeskView::dismissKeyboard()
{
    // All three are asked, as no record is kept of which one is being edited.
    txtFieldZendEmail_->resignFirstResponder();
    txtFieldZendSubject_->resignFirstResponder();
    txtViewDescription_->resignFirstResponder();
}
