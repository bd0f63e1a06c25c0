/*
 * Puts one message into a row and switches that row between its normal and its editing look.
 * bindOutlets has to run first, because both steps use the bound views without a check. They can
 * then come in either order: the fill sets texts and pictures, the look sets the date's visibility
 * and the text's width.
 */
#include "screens/social/NotebookCell.h"

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/social/MessagesOverlay.h"

std::shared_ptr<NotebookCell> NotebookCell::make()
{
    auto cell = std::dynamic_pointer_cast<NotebookCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
    if (cell)
        cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

void NotebookCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblContent", lblContent_);
    nib.outlet("lblDate", lblDate_);
    nib.outlet("imgCellBack", imgCellBack_);
    nib.outlet("imgTypeIco", imgTypeIco_);
}

void NotebookCell::fillCellWithMessage(const KLMessage& message)
{
    lblTitle_->setText(message.title().value_or(""));
    lblContent_->setText(message.description().value_or(""));
    lblDate_->setText(message.date().value_or(""));

    backgroundName_ = message.isReaded() ? kReadBackground : kUnreadBackground;
    auto image = gfx::Image::named(backgroundName_);
    // A missing picture goes on as null, since only a loaded one can be made resizable.
    imgCellBack_->setImage(image ? image->resizableImage({5, 0, 5, 0}) : image);

    // A type without an icon keeps the one the row had.
    const std::string icon = MessagesOverlay::iconNameForType(message.type());
    if (!icon.empty())
        imgTypeIco_->setImage(gfx::Image::named(icon));
}

void NotebookCell::setEditingLook(bool editing)
{
    lblDate_->setHidden(editing);
    gfx::Rect frame = lblContent_->frame();
    // The widths are the phone's row's; a tablet's row, laid out wider, keeps
    // them in proportion to its own text box.
    if (layoutWidth_ <= 0)
        layoutWidth_ = frame.width();
    // The layout width is kept from the first call because later frames may already be narrowed. A
    // box laid out at 442 gives scale 2: 340 while editing, 442 after.
    const double scale = layoutWidth_ / kContentWidth;
    frame.size.width = (editing ? kContentWidthEditing : kContentWidth) * scale;
    lblContent_->setFrame(frame);
}
