/*
 * Makes the rows of the overlay's lists from their interface files and puts a title or an already
 * sized label into them.
 */
#include "screens/social/ZendeskIncidenceCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

std::shared_ptr<ZendeskIncidenceCell> ZendeskIncidenceCell::make(const std::string& nibName)
{
    // The one name is passed as both arguments; a file whose cell is of another class gives null,
    // which callers must test for.
    auto cell = std::dynamic_pointer_cast<ZendeskIncidenceCell>(ui::TableViewCell::cellWithNibName(nibName, nibName));
    if (cell)
        cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

void ZendeskIncidenceCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgBack", imgBack_);
    // Only the incidence file shows its text here; the answer and ask cells
    // (ZendeskAnswerCell, ZendeskAskCell) have none.
    nib.optionalOutlet("lblText", lblText_);
}

void ZendeskIncidenceCell::fillWithOptions(const std::string& title)
{
    if (lblText_)
        lblText_->setText(title);
}

void ZendeskIncidenceCell::fillWithLabel(const std::shared_ptr<ui::Label>& label)
{
    // A null label leaves the background as it is but still clears lblText.
    if (label) {
        gfx::Rect frame = imgBack_->frame();
        frame.size.height = label->frame().height();
        imgBack_->setFrame(frame);
    }
    lblText_ = label;
}
