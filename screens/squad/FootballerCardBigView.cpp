/*
 * Fills an overlay from one Footballer and carries the question asked before he is sold. Loading
 * from the interface file binds the outlets and makes the overlay the source of its own points
 * table. Showing stores footballer_ first, because each fill helper reads it from there, and makes
 * the overlay visible last. Pressing sell records the question in type_ and opens a second
 * overlay; userSaidYes reads type_ back to choose between opening a club screen and passing the
 * sale to the delegate.
 */
#include "screens/squad/FootballerCardBigView.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ScreenHost.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/PointsCell.h"
#include "screens/squad/records/Footballer.h"
#include "screens/framework/ScreenText.h"

#include <iostream>

namespace {

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

// The text with "$$$" replaced; the text alone when there is no value.
std::string text(const char* section, const char* reference, const std::optional<std::string>& value)
{
    // Without a value the two-argument lookup is used, so nothing is substituted into the text.
    if (!value)
        return ::text(section, reference);
    // A lookup that finds no text gives an empty string, so callers can set the result on a label
    // directly.
    return I18nManager::getTextWithSection(section, reference, value).value_or("");
}

using ui::outlets::setText;

void setNumber(const std::shared_ptr<ui::Label>& label, int value)
{
    setText(label, vsm_stringWithDecimalFormatFromInt(value));
}

// Flips whatever state the view is in now, so no separate open or closed flag has to be kept in
// step. A null view is ignored.
void toggle(const std::shared_ptr<ui::View>& view)
{
    if (view)
        view->setHidden(!view->isHidden());
}

} // namespace

FootballerCardBigView::FootballerCardBigView() = default;
FootballerCardBigView::~FootballerCardBigView() = default;

std::shared_ptr<FootballerCardBigView> FootballerCardBigView::make(const std::string& nibName)
{
    return Kolvane::makeViewWithNibName<FootballerCardBigView>(nibName);
}

void FootballerCardBigView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    // The outlets bound with outlet() are used by the fill methods, several of them through a
    // plain -> without a null check, so a file for this class has to provide them.
    nib.outlet("viewInside", viewInside_);
    nib.outlet("txtPoints", txtPoints_);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("btnPoints", btnPoints_);
    nib.outlet("btnInfoPoints", btnInfoPoints_);
    nib.outlet("viewPuntosFantasy", viewPuntosFantasy_);
    nib.outlet("txtPtosFantasy", txtPtosFantasy_);
    nib.outlet("txtLevel", txtLevel_);
    nib.outlet("txtEF", txtEF_);
    nib.outlet("txtEquipments", txtEquipments_);
    nib.outlet("lblAttackPtosFantasy", lblAttackPtosFantasy_);
    nib.outlet("lblAttackLevel", lblAttackLevel_);
    nib.outlet("lblAttackEF", lblAttackEF_);
    nib.outlet("lblAttackEquipments", lblAttackEquipments_);
    nib.outlet("lblDefensePtosFantasy", lblDefensePtosFantasy_);
    nib.outlet("lblDefenseLevel", lblDefenseLevel_);
    nib.outlet("lblDefenseEF", lblDefenseEF_);
    nib.outlet("lblDefenseEquipments", lblDefenseEquipments_);
    nib.outlet("txtTotal", txtTotal_);
    nib.outlet("lblTotalAttack", lblTotalAttack_);
    nib.outlet("lblTotalDefense", lblTotalDefense_);
    nib.outlet("tableInfoPuntos", tableInfoPuntos_);
    nib.outlet("viewInfoPuntos", viewInfoPuntos_);
    nib.outlet("lblNoPlay", lblNoPlay_);
    // The sell section: FootballerSellCardBigView has it, the plain
    // FootballerCardBigView has not.
    nib.optionalOutlet("txtSellPlayer", txtSellPlayer_);
    // Outlets bound as optional can stay null after loading; code that touches them has to allow
    // for that, as fillSellSection does for the button.
    nib.optionalOutlet("txtYouGet", txtYouGet_);
    nib.optionalOutlet("lblPlayerCost", lblPlayerCost_);
    nib.optionalOutlet("btnSellPlayer", btnSellPlayer_);
    nib.action("showHidePointsInfo", [this] { showHidePointsInfo(); });
    nib.action("showFantasyPoints", [this] { showFantasyPoints(); });
    nib.action("sellPlayerPressed", [this] { sellPlayerPressed(); });
    nib.action("closeTapped", [this] { hide(); });
}

void FootballerCardBigView::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    auto self = base::sharedSelf(this);
    // The table must already be bound here. It is given the overlay as a weak pointer for its data
    // source, so that link does not make the table an owner of the overlay that holds it.
    tableInfoPuntos_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableInfoPuntos_->setDelegate(self);
}

// ---- showing

void FootballerCardBigView::showFootballerBigCardViewWithFootballer(std::shared_ptr<Footballer> footballer)
{
    if (!footballer) {
        std::clog << "[FootballerCardBigView] no footballer to show: the big card stays closed\n";
        return;
    }
    // Checked before footballer_ is replaced, so a refused opening leaves this overlay's content
    // as it was.
    if (anotherBigCardShowing())
        return;
    // Must come before the calls below: showCard and the fill helpers dereference footballer_
    // without checking it.
    footballer_ = std::move(footballer);
    showCard();
    const Footballer& f = *footballer_;
    // The first operand is widened to 64 bits, so adding the two ints cannot overflow. With 7
    // attack and 5 defence points the label ends in ": 12".
    txtPoints_->setText(text("puntos", "ptos_fantasy_partido") + ": "
            + vsm_stringWithDecimalFormatFromInt(std::int64_t(f.attackPtos()) + f.defensePtos()));
    lblPoints_->setText(f.lastResults().value_or(""));
    fillBreakdown();
    fillPointsRows();
    fillSellSection();
    // Drops a question left from an earlier showing, so a later answer is not matched to the
    // previous footballer.
    type_ = kAskSale;
    show();
}

// Looks only at the direct subviews of the window. This overlay does not count as another one, so
// it can be filled again while it is showing. With no window the answer is false and the opening
// goes on.
bool FootballerCardBigView::anotherBigCardShowing() const
{
    auto window = ScreenHost::shared().window();
    if (!window)
        return false;
    for (const auto& view : window->subviews()) {
        // Views of other classes cast to null and are skipped; a big card that is in the window
        // but not showing does not block either.
        const auto* card = dynamic_cast<const FootballerCardBigView*>(view.get());
        if (card && card != this && card->isShowing())
            return true;
    }
    return false;
}

void FootballerCardBigView::showCard()
{
    // Showing again on the same overlay replaces the earlier card instead of stacking a second one
    // over it.
    if (card_)
        card_->removeFromSuperview();
    card_ = FootballerCardView::makeWithNibName(FootballerCardView::kBigNibName);
    // The size is chosen before filling and the face is started last, the order
    // FootballerCardProtocol asks of holders.
    card_->setIsBig(true);
    card_->fillWithFootballer(footballer_);
    card_->startLoadingFace();
    // No upper view: touching the big card does nothing.
    viewInside_->addSubview(card_);
}

void FootballerCardBigView::fillBreakdown()
{
    const Footballer& f = *footballer_;
    // While he is improving, the breakdown shows the level he is moving to. At level 4 the level
    // line says 5 and the level points come from newAttackLevel and newDefenseLevel; otherwise it
    // says 4 with the current points.
    const bool improving = f.isImproveing();
    const int attackLevel = improving ? f.newAttackLevel() : f.attackLevel();
    const int defenseLevel = improving ? f.newDefenseLevel() : f.defenseLevel();

    txtPtosFantasy_->setText(text("puntos", "ptos_fantasy"));
    txtLevel_->setText(text("puntos", "ptos_nivel", std::to_string(improving ? f.level() + 1 : f.level())));
    txtEF_->setText(text("puntos", "ptos_ef"));
    txtEquipments_->setText(text("puntos", "ptos_vg"));
    txtTotal_->setText(text("comun", "total"));

    setNumber(lblAttackPtosFantasy_, f.attackPtos());
    setNumber(lblAttackLevel_, attackLevel);
    setNumber(lblAttackEF_, f.attackEf());
    setNumber(lblAttackEquipments_, f.attackVg());
    setNumber(lblDefensePtosFantasy_, f.defensePtos());
    setNumber(lblDefenseLevel_, defenseLevel);
    setNumber(lblDefenseEF_, f.defenseEf());
    setNumber(lblDefenseEquipments_, f.defenseVg());
    // Adds the same four values as the rows above, including the level points chosen for
    // improving, so the column and its total agree. Widening the first term makes the whole
    // left-to-right sum 64-bit: 7 + 20 + 5 + 3 gives 35.
    lblTotalAttack_->setText(vsm_stringWithDecimalFormatFromInt(std::int64_t(f.attackPtos()) + attackLevel + f.attackEf() + f.attackVg()));
    lblTotalDefense_->setText(vsm_stringWithDecimalFormatFromInt(
            std::int64_t(f.defensePtos()) + defenseLevel + f.defenseEf() + f.defenseVg()));
}

void FootballerCardBigView::fillPointsRows()
{
    // Clears the message of an earlier fill, since the path with rows returns without touching it
    // again.
    lblNoPlay_->setText("");
    // Only dictionaries are rows: anything else in the server's list is
    // left out rather than shown as an empty line.
    arrayPointsInfo_ = Json::array();
    const Json& rows = footballer_->arrayPuntos();
    // A value that is not an array leaves the list empty and ends in the "no_juega" message,
    // without a log line.
    if (rows.is_array()) {
        for (const Json& row : rows)
            if (row.is_object())
                arrayPointsInfo_.push_back(row);
        // The difference in size is the number left out: 5 entries of which 3 are objects logs 2.
        if (arrayPointsInfo_.size() != rows.size())
            std::clog << "[FootballerCardBigView] " << rows.size() - arrayPointsInfo_.size()
                      << " points rows that are not dictionaries left out\n";
    }
    if (!arrayPointsInfo_.empty()) {
        tableInfoPuntos_->reloadData();
        return;
    }
    // Stays empty when the team id is unknown; text() then returns the message without a club name
    // put in.
    std::optional<std::string> club;
    if (auto team = AppConfigManager::sharedManager().getRealTeamWithId(footballer_->idTeam()))
        club = team->name();
    lblNoPlay_->setText(text("puntos", "no_juega", club));
    // Reloaded for an empty list too, so the table drops rows it showed before.
    tableInfoPuntos_->reloadData();
}

void FootballerCardBigView::fillSellSection()
{
    // A missing name becomes an empty string rather than no value, so the placeholder is still
    // replaced instead of appearing in the text.
    const std::optional<std::string> name = footballer_->name().value_or("");
    setText(txtSellPlayer_, text("ficha_equipo", "vender_jugador"));
    setText(txtYouGet_, text("ficha_equipo", "recupera_ficha", name));
    if (btnSellPlayer_)
        btnSellPlayer_->setTitle(text("ficha_equipo", "vender"));
}

void FootballerCardBigView::showHidePointsInfo() { toggle(viewInfoPuntos_); }

void FootballerCardBigView::showFantasyPoints() { toggle(viewPuntosFantasy_); }

// ---- selling

void FootballerCardBigView::sellPlayerPressed()
{
    if (!footballer_)
        return;
    const Footballer& f = *footballer_;
    std::string message;
    // The first match wins: a footballer who is both in the line-up and in training gets the
    // line-up question. Each branch sets type_ together with its message, because userSaidYes
    // knows the question only by type_.
    if (f.isTitular()) {
        type_ = kAskStarter;
        message = text("error", "no_vender_alineado");
    } else if (f.isTraining()) {
        type_ = kAskTraining;
        message = text("error", "no_vender_entrenando");
    } else if (f.isImproveing()) {
        type_ = kAskImproving;
        message = text("error", "no_vender_mejorando");
    } else {
        type_ = kAskSale;
        message = text("ficha_equipo", "vender_pregunta", f.name().value_or(""));
    }
    // The question gets only a weak pointer as its delegate, so waiting for an answer does not
    // keep this overlay alive.
    auto self = base::weakSelf(this);
    ErrorCustomMessageOverlay::make()->showWithAskType(
        type_, message, std::nullopt, footballer_, std::weak_ptr<AskUserDelegate>(self));
}

void FootballerCardBigView::userSaidYes()
{
    // Copied before the reset, so the switch still sees which question was answered while type_ is
    // back at its resting value on every way out.
    const int asked = type_;
    type_ = kAskSale;
    // Zero means the question was the sale itself. The other questions map to a child of the club
    // screen: kAskTraining, 22, gives child 2.
    int child = 0;
    switch (asked) {
    case kAskStarter: child = 1; break;
    case kAskTraining: child = 2; break;
    case kAskImproving: child = 3; break;
    default: break;
    }
    if (child != 0) {
        // Hold on: the notification closes this overlay too.
        auto self = shared_from_this();
        ClubController::createControllerAutomaticallyWithNibName("ClubController", child);
        base::NotificationCenter::defaultCenter().post(kMustBeClosedNotification, self);
        return;
    }
    // The delegate is held weakly and may be gone. Then no sale is passed on and the overlay stays
    // open, as hide() is reached only after the delegate was called.
    auto delegate = delegate_.lock();
    if (!delegate || !footballer_)
        return;
    delegate->sellPlayerWithID(footballer_->idUserFootballer());
    hide();
}

// ---- the points table

int FootballerCardBigView::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    // Before the first showing the list is a null Json, not an array, and counts as no rows.
    return arrayPointsInfo_.is_array() ? static_cast<int>(arrayPointsInfo_.size()) : 0;
}

// The clear background is set only when a cell is made; a reused cell is returned as it is, and
// the caller fills it either way.
std::shared_ptr<ui::TableViewCell> FootballerCardBigView::getCellWithTable(ui::TableView& table)
{
    if (auto cell = table.dequeueReusableCell(PointsCell::kReuseIdentifier))
        return cell;
    auto cell = PointsCell::make();
    cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

std::shared_ptr<ui::TableViewCell> FootballerCardBigView::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath)
{
    auto cell = getCellWithTable(table);
    if (auto points = std::dynamic_pointer_cast<PointsCell>(cell)) {
        // A negative row turns into a huge unsigned number, so the one comparison rejects both
        // ends. A row outside the list fills the cell with a null Json instead of reading past the
        // end.
        const auto row = static_cast<std::size_t>(indexPath.row);
        points->fillWithRow(row < arrayPointsInfo_.size() ? arrayPointsInfo_[row] : Json());
    }
    return cell;
}
