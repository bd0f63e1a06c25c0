/*
 * Draws one history entry and starts a rematch from it. Filling keeps the entry and a weak
 * reference to the screen, and the button later reads both to launch the rematch. The entry's kind
 * decides the colour of the money and whether the button shows. The same row is switched between
 * its resting and its editing look, and filling always returns it to the resting one.
 */
#include "screens/leagues/HistoricChallengeCell.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIColor/MyColor.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/records/KLMessage.h"

#include <iostream>

namespace {

constexpr std::size_t kAmountsParameters = 4;

int parameter(const KLMessage& message, std::size_t index)
{
    // The length must match exactly before an element is read, which also keeps the index in
    // range. A list of the texts "a", "b", "150", "20" gives 150 for index 2 and 20 for index 3,
    // whereas the same list with a fifth element gives 0 for both.
    const Json& list = message.paramethers();
    if (!list.is_array() || list.size() != kAmountsParameters || !list[index].is_string())
        return 0;
    return VSMSafeAccess::vsm_intValue(list[index]);
}

void setWidth(const std::shared_ptr<ui::Label>& label, double width)
{
    if (!label)
        return;
    gfx::Rect frame = label->frame();
    frame.size.width = width;
    label->setFrame(frame);
}

} // namespace

std::shared_ptr<HistoricChallengeCell> HistoricChallengeCell::make()
{
    return std::dynamic_pointer_cast<HistoricChallengeCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

bool HistoricChallengeCell::setNibProperty(const std::string& name, const Json& value)
{
    // The table is built once and shared by all cells, since it holds member pointers and the cell
    // to change is passed to apply.
    static const ui::NibProperties<HistoricChallengeCell> properties{
        {"editingDescriptionWidth", ui::nib::field(&HistoricChallengeCell::editingDescriptionWidth_, ui::nib::number)},
    };
    // Names the table does not take are offered to the base class, so the ordinary cell properties
    // keep working.
    return properties.apply(*this, name, value) || ui::TableViewCell::setNibProperty(name, value);
}

void HistoricChallengeCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("lblDescription", lblDescription_);
    nib.outlet("lblMoney", lblMoney_);
    nib.outlet("lblExp", lblExp_);
    nib.outlet("btnRematch", btnRematch_);
    nib.action("rematch", [this] { rematch(); });
}

int HistoricChallengeCell::moneyOf(const KLMessage& message) { return parameter(message, 2); }

int HistoricChallengeCell::experienceOf(const KLMessage& message) { return parameter(message, 3); }

std::optional<HistoricChallengeCell::RematchTarget> HistoricChallengeCell::rematchTargetOf(const std::string& link)
{
    // At least one character is needed on each side of the first comma: ",34" and "12," both give
    // nothing.
    const auto comma = link.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 >= link.size())
        return std::nullopt;
    // A second comma ends the club id, and anything after it is ignored. For "12,34,5" the commas
    // are at 2 and 5, so the parts are "12" and "34". For "12,34" there is no second comma and the
    // rest of the link is taken.
    const auto end = link.find(',', comma + 1);
    return RematchTarget{link.substr(0, comma), link.substr(comma + 1, end == std::string::npos ? end : end - comma - 1)};
}

void HistoricChallengeCell::fillWithMessage(const std::shared_ptr<KLMessage>& message,
                                            std::weak_ptr<ChallengeViewControllerCore> caller)
{
    caller_ = std::move(caller);
    myMessage_ = message;
    // The null entry is already stored here, so a press on the button finds no entry and returns.
    if (!message)
        return;
    using VSMFormat::vsm_stringWithDecimalFormatFromInt;
    btnRematch_->setTitle(I18nManager::getTextWithSection("retos", "revancha"));
    lblDescription_->setText(message->date().value_or("") + " - " + message->description().value_or(""));
    lblExp_->setText(vsm_stringWithDecimalFormatFromInt(experienceOf(*message)));
    const int kind = message->idMessage();
    lblMoney_->setText(vsm_stringWithDecimalFormatFromInt(moneyOf(*message)));
    lblMoney_->setTextColor(isLost(kind) ? MyColor::MyRedColor() : gfx::Color::black());
    imgBackground_->setHighlighted(message->isReceivedChallenge());
    // This comes after myMessage_ is set, because the button's visibility is worked out from the
    // stored entry. It also undoes an editing look left from an earlier use of the row.
    setEditingLook(false);
}

void HistoricChallengeCell::setEditingLook(bool editing)
{
    btnRematch_->setHidden(editing || !myMessage_ || !offersRematch(myMessage_->idMessage()));
    if (!lblDescription_)
        return;
    // The resting width is read once, before any narrowing. With 200 at rest and 140 for editing,
    // the row goes to 140 and back to 200; reading it again while narrowed would make 140 the
    // resting width.
    if (!restDescriptionWidth_)
        restDescriptionWidth_ = lblDescription_->frame().width();
    setWidth(lblDescription_, editing ? editingDescriptionWidth_ : *restDescriptionWidth_);
}

void HistoricChallengeCell::rematch()
{
    // The screen is held weakly and may be gone by the time the button is pressed; the press then
    // does nothing.
    auto caller = caller_.lock();
    if (!caller || !myMessage_)
        return;
    // A link without the rival's two ids names nobody to play.
    auto target = rematchTargetOf(myMessage_->link().value_or(""));
    if (!target) {
        std::clog << "[HistoricChallengeCell] the entry " << myMessage_->myId() << " names no rival to play again\n";
        return;
    }
    caller->launchRematchToIdUser(target->idUser, target->idTeam, std::to_string(myMessage_->myId()));
}
