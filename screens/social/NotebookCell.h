#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class KLMessage;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One row of the message tray: title, text and date on the read or unread
// background, with the message type's icon. While the row's delete button
// shows, the date hides and the text narrows. Main thread only.
class NotebookCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "NotebookCell";
    static constexpr const char* kReadBackground = "message.png";
    static constexpr const char* kUnreadBackground = "message_unread.png";
    static constexpr double kContentWidth = 221;
    static constexpr double kContentWidthEditing = 170;

    NotebookCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}
    // A new row from its interface file, with a clear background.
    static std::shared_ptr<NotebookCell> make();

    void fillCellWithMessage(const KLMessage& message);
    // The look while the delete button shows (true) and after: the text's
    // widths, kContentWidth and kContentWidthEditing on the phone, in
    // proportion to the text box of the row's layout elsewhere.
    void setEditingLook(bool editing);

    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblContent() const { return lblContent_; }
    const std::shared_ptr<ui::Label>& lblDate() const { return lblDate_; }
    const std::shared_ptr<ui::ImageView>& imgCellBack() const { return imgCellBack_; }
    const std::shared_ptr<ui::ImageView>& imgTypeIco() const { return imgTypeIco_; }
    // The name of the background the last fill chose.
    const char* backgroundName() const { return backgroundName_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::Label> lblTitle_, lblContent_, lblDate_;
    std::shared_ptr<ui::ImageView> imgCellBack_, imgTypeIco_;
    const char* backgroundName_ = kReadBackground;
    double layoutWidth_ = 0; // the text box's width in the row's interface file
};
