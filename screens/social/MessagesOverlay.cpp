/*
 * Shows the user's messages as a filtered list with a detail page, and keeps that list in step
 * with the server. Each answer replaces the full set of messages and the unread count; the table's
 * row count query then filters that set into the rows on screen, and row numbers refer to this
 * filtered list. Opening or swiping a row sets the selected message, whose ids go with the read
 * and single delete requests. Nothing is removed locally: a deleted message goes when the answer's
 * list replaces the old one.
 */
#include "screens/social/MessagesOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/social/NotebookCell.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>

using namespace VSMSafeAccess;

namespace {

// Put up whenever a message is opened; it stays if the message has no picture or its picture does
// not arrive.
constexpr const char* kPlaceholderPicture = "img_message.jpg";

using ui::outlets::setTitle;

} // namespace

std::shared_ptr<MessagesOverlay> MessagesOverlay::make()
{
    return Kolvane::makeViewWithNibName<MessagesOverlay>(kNibName);
}

// An empty name makes openMessageAtRow leave the icon as it is. Listed messages have already been
// through listedType, so their types all have an icon.
std::string MessagesOverlay::iconNameForType(int type)
{
    switch (type) {
    case KLMessage::kTypeCompetition: return "message_competition.png";
    case KLMessage::kTypeTeam: return "messages_team.png";
    case KLMessage::kTypeFinances: return "message_finances.png";
    default: return {};
    }
}

// The range test relies on the three types being consecutive, from competition (1) to finances
// (3): 3 stays 3, while 0 and 7 both become 1.
int MessagesOverlay::listedType(int type)
{
    // Only three filters and icons exist: a type the tray does not know
    // would point past them, so it goes with the competition messages.
    return type >= KLMessage::kTypeCompetition && type <= KLMessage::kTypeFinances ? type
                                                                                   : KLMessage::kTypeCompetition;
}

// ---- life cycle

void MessagesOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitleSection", lblTitleSection_);
    nib.outlet("lblTitleSectionDetail", lblTitleSectionDetail_);
    nib.outlet("tableView", tableView_);
    nib.outlet("lblSender", lblSender_);
    nib.outlet("lblDate", lblDate_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblNoMessages", lblNoMessages_);
    nib.outlet("txtViewDescription", txtViewDescription_);
    nib.outlet("btnEraseMessage", btnEraseMessage_);
    nib.outlet("btnCleanTray", btnCleanTray_);
    nib.outlet("imgMessage", imgMessage_);
    nib.outlet("icoMessageType", icoMessageType_);
    nib.outlet("viewMessageDetail", viewMessageDetail_);
    nib.outlet("btnBack", btnBack_);
    nib.outlet("btnGo", btnGo_);
    nib.outlet("btnFilterCompetition", arrayFilterButtons_[kFilterCompetition]);
    nib.outlet("btnFilterTeam", arrayFilterButtons_[kFilterTeam]);
    nib.outlet("btnFilterFinances", arrayFilterButtons_[kFilterFinances]);
    // The action hands over a plain control, and changeSearch needs a button's selected state; any
    // other sender is ignored.
    nib.action("changeSearch", [this](ui::Control& sender) {
        if (auto* button = dynamic_cast<ui::Button*>(&sender))
            changeSearch(*button);
    });
    nib.action("cleanTray", [this] { cleanTray(); });
    nib.action("eraseMessage", [this] { eraseMessage(); });
    nib.action("volver", [this] { volver(); });
    nib.action("goActionTapped", [this] { goActionTapped(); });
    nib.action("hide", [this] { hide(); });
}

void MessagesOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // Taken before any message is opened, since layoutDescription changes the frame and needs the
    // original height to start from.
    descriptionHeight_ = txtViewDescription_->frame().height();
    const std::string title = text("seccion", "mensajes");
    lblTitleSection_->setText(title);
    lblTitleSectionDetail_->setText(title);
    // Already set while the first answer is awaited; reloadViewControllerWithDictionary clears it
    // if messages arrive.
    lblNoMessages_->setText(text("mensajes", "sin_mensajes"));
    btnEraseMessage_->setTitle(text("comun", "eliminar"));
    btnCleanTray_->setTitle(text("comun", "eliminar_todos"));
    btnGo_->setTitle(text("comun", "ir"));
    setTitle(arrayFilterButtons_[kFilterCompetition], text("mensajes", "competicion"));
    setTitle(arrayFilterButtons_[kFilterTeam], text("seccion", "equipo"));
    setTitle(arrayFilterButtons_[kFilterFinances], text("seccion", "finanzas"));
    viewMessageDetail_->setHidden(true);
    // Needs the tray to be owned by a shared_ptr already. The data source is handed over as a weak
    // pointer, because the tray owns the table.
    auto me = base::sharedSelf(this);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    // Puts the detail in its empty state before the first request, which carries no message ids.
    unselectMessage();
    request("dame_datos", false, &MessagesOverlay::fillMessagesWithDictionary);
}

void MessagesOverlay::show()
{
    // Read before the base class shows the overlay, so that a repeated show() on a visible tray
    // brings no second interstitial.
    const bool wasShowing = isShowing();
    ScreenOverlay::show();
    if (wasShowing || !UserManager::sharedManager().showChartBoostAd())
        return;
    auto& interstitials = services::InterstitialNetwork::shared();
    interstitials.showInterstitial(kInterstitialLocation);
    interstitials.cacheInterstitial(kInterstitialLocation);
}

// ---- requests and answers

void MessagesOverlay::request(const char* op, bool withSelected, void (MessagesOverlay::*callback)(const Json&))
{
    VSMRequestArgs args{{"op", std::string(op)}};
    if (withSelected) {
        if (!selectedMessage_)
            return;
        args.emplace_back("especial", std::to_string(selectedMessage_->special()));
        args.emplace_back("id_mensaje", std::to_string(selectedMessage_->myId()));
    }
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(kScript, std::move(args), true,
                                                                base::bindWeak(this, callback));
}

// The page is hidden without the curl, and the selection is dropped because its message may be the
// one just deleted.
void MessagesOverlay::fillMessagesWithDictionary(const Json& answer)
{
    viewMessageDetail_->setHidden(true);
    unselectMessage();
    // The answer is captured by copy, since the reference received here need not last until the
    // timer fires.
    rebuild_.start(base::Duration(kRebuildDelay), [this, answer] { reloadViewControllerWithDictionary(answer); });
}

// The selected message is left alone. Its shared_ptr keeps the old record alive after the list is
// replaced, so the open page can still delete it by its ids.
void MessagesOverlay::updateReadMessages(const Json& answer) { reloadViewControllerWithDictionary(answer); }

void MessagesOverlay::reloadViewControllerWithDictionary(const Json& answer)
{
    arrayMessages_.clear();
    int unread = 0;
    // An answer without the list ends as an empty tray with an unread count of 0, not as the
    // previous list.
    const Json entries = vsm_arrayValueForKey(vsm_dictRefForKey(answer, "datos"), "mensajes");
    if (entries.is_array()) {
        for (const Json& entry : entries) {
            // Only a record is a message; anything else has nothing to show.
            if (!entry.is_object())
                continue;
            auto message = KLMessage::initWithDictionary(entry);
            // Counts before any filter: four records of which one is read give 3 unread, even if
            // the filters hide them all.
            unread += message->isReaded() ? 0 : 1;
            arrayMessages_.push_back(std::move(message));
        }
    }
    UserManager::sharedManager().setNumUnreadMessages(unread);
    // Depends on all the messages, not on the filtered rows: when the filters alone empty the
    // list, no notice appears.
    lblNoMessages_->setText(arrayMessages_.empty() ? text("mensajes", "sin_mensajes") : std::string());
    tableView_->reloadData();
}

// ---- the list

bool MessagesOverlay::messageAccomplishSearch(KLMessage& message) const
{
    // The type must be corrected before it serves as an index: type 3 gives button 2, but an
    // uncorrected 0 would index before the first button. The correction stays in the shared
    // record, so the detail's icon uses it too. A message whose filter button is absent is not
    // listed.
    message.setType(listedType(message.type()));
    const auto& filter = arrayFilterButtons_[std::size_t(message.type() - 1)];
    return filter && filter->isSelected();
}

// The filters are independent: several can be on together, and with none on the list is empty. The
// reload is what applies the change, as the rows are filtered when the table asks for their
// number.
void MessagesOverlay::changeSearch(ui::Button& filter)
{
    filter.setSelected(!filter.isSelected());
    tableView_->reloadData();
}

std::shared_ptr<NotebookCell> MessagesOverlay::getCellWithTable(ui::TableView& table)
{
    // The cast also fails for a null or a cell of another class; a new cell is made in both cases.
    if (auto cell = std::dynamic_pointer_cast<NotebookCell>(table.dequeueReusableCell(NotebookCell::kNibName)))
        return cell;
    return NotebookCell::make();
}

// Rebuilds the filtered rows as well as counting them, so it has to run before cells or taps use a
// row number. The order of the answer is kept, and the records are shared with arrayMessages_, not
// copied. With five messages of which two pass, rows 0 and 1 are valid.
int MessagesOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    dataSource_.clear();
    for (const auto& message : arrayMessages_)
        if (messageAccomplishSearch(*message))
            dataSource_.push_back(message);
    return int(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> MessagesOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                   ui::IndexPath indexPath)
{
    auto cell = getCellWithTable(table);
    // A row beyond the filtered list still gets a cell, only not filled, because the table needs
    // one back.
    if (indexPath.row >= 0 && indexPath.row < int(dataSource_.size()))
        cell->fillCellWithMessage(*dataSource_[std::size_t(indexPath.row)]);
    return cell;
}

// ---- the detail

bool MessagesOverlay::isShowingDetail() const { return viewMessageDetail_ && !viewMessageDetail_->isHidden(); }

void MessagesOverlay::unselectMessage()
{
    lblSender_->setText("");
    lblDate_->setText("");
    lblTitle_->setText("");
    txtViewDescription_->setText("");
    selectedMessage_.reset();
    imgMessage_->setHidden(true);
    // With no address awaited, a picture still on its way is ignored by imageManager when it
    // comes.
    pictureURL_.clear();
    newsLinkType_ = kNoLink;
    urlLink_.clear();
    filaDeleteMsg_ = 0;
}

void MessagesOverlay::tableViewDidSelectRowAtIndexPath(ui::TableView& /*table*/, ui::IndexPath indexPath)
{
    openMessageAtRow(indexPath.row);
}

void MessagesOverlay::openMessageAtRow(int row)
{
    // Rows are checked against the filtered list, so a row number that no longer exists opens
    // nothing and leaves the current detail as it was.
    if (row < 0 || row >= int(dataSource_.size()))
        return;
    selectedMessage_ = dataSource_[std::size_t(row)];
    const KLMessage& message = *selectedMessage_;
    fillDetailText(message);
    // The link is kept apart from the record because goActionTapped reads these two fields, not
    // the message.
    newsLinkType_ = message.linkType();
    urlLink_ = message.link().value_or("");

    const std::string icon = iconNameForType(message.type());
    if (!icon.empty())
        icoMessageType_->setImage(gfx::Image::named(icon));

    // Only kNoLink (1) hides the button; kWebLink is 0 and does show it, so this must not become a
    // test against zero.
    const bool hasGo = newsLinkType_ != kNoLink;
    btnGo_->setHidden(!hasGo);
    layoutDescription(hasGo);
    loadPicture(message);
    setDetailShown(true);

    // The spinner is switched off for the next request to this script, so that call has to come
    // right before the request. The record is not marked here: it counts as unread until the
    // answer brings a new list.
    if (!message.isReaded()) {
        KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(kScript);
        request("lee_mensaje", true, &MessagesOverlay::updateReadMessages);
    }
    deselect_.start(base::Duration(kDeselectDelay), [this] { deselect(); });
}

void MessagesOverlay::fillDetailText(const KLMessage& message)
{
    lblSender_->setText(message.sender().value_or(""));
    lblTitle_->setText(message.title().value_or(""));
    lblDate_->setText(message.date().value_or(""));
    txtViewDescription_->setText(message.description().value_or(""));
}

// Starts from the recorded height each time, so the growth does not add up from one message to the
// next. With a height of 120, a message without a link gets 160 and the next one with a link gets
// 120 again.
void MessagesOverlay::layoutDescription(bool hasGo)
{
    gfx::Rect frame = txtViewDescription_->frame();
    frame.size.height = descriptionHeight_;
    if (!hasGo)
        frame.size.height += kDescriptionGrowthWithoutLink;
    txtViewDescription_->setFrame(frame);
}

void MessagesOverlay::loadPicture(const KLMessage& message)
{
    imgMessage_->setHidden(false);
    // Replaces the previous message's picture straight away, and clearing the awaited address
    // keeps a late one from coming back.
    imgMessage_->setImage(gfx::Image::named(kPlaceholderPicture));
    pictureURL_.clear();
    // Most messages have no picture ("imagen" empty): nothing to ask for.
    const std::string name = message.imageName().value_or("");
    if (name.empty())
        return;
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return;
    // Set before the image is asked for, so that a delivery through imageManager finds the address
    // it must match.
    pictureURL_ = *url;
    auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this), *url, true);
    // An image returned at once is shown here; otherwise the placeholder stays until imageManager
    // brings one.
    if (image)
        imgMessage_->setImage(image);
}

void MessagesOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                   const std::any& /*userInfo*/)
{
    // If message A's picture arrives after B was opened, its address differs from the awaited one
    // and B's picture stays. A null image leaves the placeholder.
    if (!image || url != pictureURL_)
        return;
    imgMessage_->setImage(image);
}

void MessagesOverlay::setDetailShown(bool shown)
{
    ui::View::beginAnimations(shown ? "curlUp" : "curlDown");
    ui::View::setAnimationDuration(kPageCurlDuration);
    ui::View::setAnimationTransition(shown ? ui::ViewAnimationTransition::CurlUp
                                           : ui::ViewAnimationTransition::CurlDown,
                                     base::sharedSelf(this), true);
    // The change of visibility has to fall between beginAnimations and commitAnimations for the
    // curl to apply to it.
    viewMessageDetail_->setHidden(!shown);
    ui::View::commitAnimations();
}

// Only turns the page back: the selected message and its link are kept until another row is chosen
// or unselectMessage runs.
void MessagesOverlay::volver() { setDetailShown(false); }

void MessagesOverlay::deselect()
{
    // By the time the timer fires there may be no selected row, for instance after a reload; then
    // there is nothing to do.
    if (auto selected = tableView_->indexPathForSelectedRow())
        tableView_->deselectRowAtIndexPath(*selected, true);
}

// The address goes along only for a web link; for the other types the number alone decides the
// action.
void MessagesOverlay::goActionTapped()
{
    if (newsLinkType_ != kWebLink)
        NewsPaperNew::doNewPaperNewActionWithType(newsLinkType_);
    else
        NewsPaperNew::doNewPaperNewActionWithType(kWebLink, urlLink_);
    hide();
}

// ---- deleting

void MessagesOverlay::eraseMessage() { request("eliminar_mensaje", true, &MessagesOverlay::fillMessagesWithDictionary); }

// Nothing is sent yet: the question holds the tray weakly, and only a yes, through userSaidYes,
// makes the request.
void MessagesOverlay::cleanTray()
{
    ErrorMessageOverlay::make()->showWithAskType(kDeleteAllAskType, text("mensajes", "eliminar_todos"),
                                                 base::weakSelf(this));
}

void MessagesOverlay::userSaidYes()
{
    // Carries no message ids, so it does not depend on a selection.
    request("eliminar_mensajes", false, &MessagesOverlay::fillMessagesWithDictionary);
}

bool MessagesOverlay::tableViewCanEditRowAtIndexPath(ui::TableView& /*table*/, ui::IndexPath /*indexPath*/)
{
    return true;
}

ui::TableViewCellEditingStyle MessagesOverlay::tableViewEditingStyleForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath indexPath)
{
    // Asked as the swipe starts: the row's message is the one to delete.
    if (indexPath.row >= 0 && indexPath.row < int(dataSource_.size()))
        selectedMessage_ = dataSource_[std::size_t(indexPath.row)];
    // The table may have no such cell to give; the row can still be deleted, only without the
    // editing look.
    if (auto cell = std::dynamic_pointer_cast<NotebookCell>(table.cellForRowAtIndexPath(indexPath)))
        cell->setEditingLook(true);
    return ui::TableViewCellEditingStyle::Delete;
}

// The message to delete was selected when tableViewEditingStyleForRowAtIndexPath ran for the row,
// and eraseMessage sends that one's ids; the row number is only recorded. The row stays in the
// table until the answer rebuilds the list.
void MessagesOverlay::tableViewCommitEditingStyle(ui::TableView& /*table*/, ui::TableViewCellEditingStyle style,
                                                  ui::IndexPath indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete)
        return;
    filaDeleteMsg_ = indexPath.row;
    eraseMessage();
}

// Undoes the look set when the swipe began. The message stays selected, even if the swipe ended
// without a deletion.
void MessagesOverlay::tableViewDidEndEditingRowAtIndexPath(ui::TableView& table,
                                                           std::optional<ui::IndexPath> indexPath)
{
    if (!indexPath)
        return;
    if (auto cell = std::dynamic_pointer_cast<NotebookCell>(table.cellForRowAtIndexPath(*indexPath)))
        cell->setEditingLook(false);
}
