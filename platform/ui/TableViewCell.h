#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// A row of a table. Its content goes into contentView (an interface file's
// subviews of a cell land there); the standard labels and image view are made
// when first asked for. Cells are recycled by reuse identifier: a table hands
// a cell that scrolled away out again through dequeueReusableCell, after
// prepareForReuse.
class TableViewCell : public View {
public:
    static constexpr double kDefaultHeight = 44;

    TableViewCell();
    explicit TableViewCell(TableViewCellStyle style, std::string reuseIdentifier = {});
    static std::shared_ptr<TableViewCell> make(TableViewCellStyle style = TableViewCellStyle::Default,
                                               std::string reuseIdentifier = {})
    {
        return std::make_shared<TableViewCell>(style, std::move(reuseIdentifier));
    }
    // A cell from the interface file "<name>.json" (its last top-level view,
    // which must be a cell); `reuseIdentifier`, when given, replaces the
    // file's. std::logic_error when the file has no cell.
    static std::shared_ptr<TableViewCell> cellWithNibName(const std::string& name,
                                                          const std::string& reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    TableViewCellStyle style() const { return style_; }

    const std::shared_ptr<View>& contentView();
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);

    // Called before the table hands the cell out again: unselects it and
    // closes its delete button. Subclasses clear their content here.
    virtual void prepareForReuse();

    // The swipe-to-delete button (shown by the table).
    void showDeleteConfirmation(const std::string& title, std::function<void()> onDelete);
    void hideDeleteConfirmation();
    bool isShowingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void addNibChild(const std::shared_ptr<NibObject>& child) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    // The content view joins the cell on first use (a view cannot adopt
    // subviews while it is being constructed).
    void attachContentView();
    void updateSelectionLook();
    void updateAccessory();

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_, detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_, selectedBackgroundView_, defaultSelectedBackground_;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<Label> accessoryMark_;
    std::shared_ptr<Button> deleteButton_;
    bool selected_ = false;
    bool highlighted_ = false;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
};

} // namespace ui
