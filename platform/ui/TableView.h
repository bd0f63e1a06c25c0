#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableViewPool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SectionHeaderViews.h"
#include "platform/ui/SystemTexts.h"
#include "platform/ui/TableBatchUpdate.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/VisibleCells.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

// What a table shows. The two row methods are required; returning a null
// cell is a std::logic_error (as the platform raises). Not retained.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int tableViewNumberOfRowsInSection(TableView& table, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath indexPath) = 0;
    virtual int numberOfSectionsInTableView(TableView& /*table*/) { return 1; }
    // A plain header label when the delegate gives no header view.
    virtual std::string tableViewTitleForHeaderInSection(TableView& /*table*/, int /*section*/) { return {}; }
    // Rows that answer true can be swiped to delete (a data source that
    // deletes rows implements this and the commit below).
    virtual bool tableViewCanEditRowAtIndexPath(TableView& /*table*/, IndexPath /*indexPath*/) { return false; }
    virtual void tableViewCommitEditingStyle(TableView& /*table*/, TableViewCellEditingStyle /*style*/,
                                             IndexPath /*indexPath*/)
    {
    }
};

// How a table looks and what it tells about taps; also its scroll delegate.
// Every method is optional. Not retained.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // Defaults: the table's rowHeight, sectionHeaderHeight.
    virtual double tableViewHeightForRowAtIndexPath(TableView& table, IndexPath indexPath);
    virtual double tableViewHeightForHeaderInSection(TableView& table, int section);
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView& /*table*/, int /*section*/)
    {
        return nullptr;
    }
    // The empty space under a section's rows. Default: the table's
    // sectionFooterHeight.
    virtual double tableViewHeightForFooterInSection(TableView& table, int section);
    virtual void tableViewWillDisplayCell(TableView& /*table*/, TableViewCell& /*cell*/, IndexPath /*indexPath*/) {}
    virtual void tableViewDidSelectRowAtIndexPath(TableView& /*table*/, IndexPath /*indexPath*/) {}
    virtual void tableViewDidDeselectRowAtIndexPath(TableView& /*table*/, IndexPath /*indexPath*/) {}
    virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView& /*table*/,
                                                                             IndexPath /*indexPath*/)
    {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(TableView& /*table*/,
                                                                                  IndexPath /*indexPath*/)
    {
        return systemText(SystemText::Delete);
    }
    // A row's delete button went away: after its delete was committed, or
    // closed without one (the row, when the table still shows it).
    virtual void tableViewDidEndEditingRowAtIndexPath(TableView& /*table*/, std::optional<IndexPath> /*indexPath*/) {}
};

// Rows in sections, in a scroll view. Only the cells that can be seen exist:
// the data source makes them (usually through dequeueReusableCell), and a cell
// that scrolls out of sight waits in the reuse pool of its identifier. Row
// heights are asked of the delegate at each reload or update.
//
// Updates: the data source changes its model first, then tells the table
// (insertRows, deleteRows, insertSections, deleteSections, alone or between
// beginUpdates and endUpdates). The table checks the new counts against the
// old ones and the changes (a mismatch is a std::logic_error naming the
// section), moves the cells it keeps, and slides the inserted and deleted rows
// in and out over kUpdateAnimationDuration on the clock.
class TableView : public ScrollView {
public:
    static constexpr double kUpdateAnimationDuration = 0.3;
    static constexpr double kDefaultRowHeight = 44;

    explicit TableView(const gfx::Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;
    static std::shared_ptr<TableView> make(const gfx::Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain)
    {
        return std::make_shared<TableView>(frame, style);
    }

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // Also the scroll delegate.
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height) { sectionFooterHeight_ = height; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    gfx::Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(gfx::Color color) { separatorColor_ = color; }
    bool showsSeparators() const { return showsSeparators_; }
    void setShowsSeparators(bool on) { showsSeparators_ = on; }

    // Views above the first section and below the last.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);

    // Cells.
    // A cell waiting for reuse under `identifier`, else one made from the
    // interface file registered for it, else null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // As above, but never null: std::logic_error when nothing is registered.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
    // Cells for `identifier` are made from the interface file "<nibName>.json".
    void registerNib(const std::string& nibName, const std::string& identifier);
    // How many cells wait for reuse (all identifiers).
    std::size_t reusableCellCount() const;

    void reloadData();
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // Only the cells that are shown; null for a row out of sight.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(gfx::Point point) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    gfx::Rect rectForRowAtIndexPath(IndexPath indexPath) const;
    gfx::Rect rectForHeaderInSection(int section) const;
    // The header view shown for a section (null when none or out of sight).
    std::shared_ptr<View> headerViewForSection(int section) const;

    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    // Selection (one row). selectRow and deselectRow tell the delegate
    // nothing; a tap on a row does.
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                              TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);

    // Updates.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::set<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<int>& sections, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);

    // Swipe-to-delete: the row whose delete button shows, if any.
    std::optional<IndexPath> indexPathShowingDeleteConfirmation() const;
    void hideDeleteConfirmation();

    void layoutSubviews() override;
    bool setNibProperty(const std::string& name, const Json& value) override;

protected:
    void didScroll() override;
    void didTapContent(gfx::Point point, const TouchSet& touches, const Event& event) override;
    bool shouldHandleHorizontalSwipe(gfx::Point start, double dx) override;

private:
    struct Section {
        double top = 0;          // of the header
        double headerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double bottom = 0;       // after the footer
    };
    struct PendingUpdate {
        TableBatchUpdate changes;
        TableViewRowAnimation animation = TableViewRowAnimation::Automatic;
    };

    void computeLayout();
    // Cells made for rows in `slideIn` slide in from the right.
    void tile(const std::set<IndexPath>& slideIn = {});
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<TableViewCell> makeCell(IndexPath indexPath);
    void placeHeaders();
    std::shared_ptr<View> makeHeader(int section);
    std::vector<IndexPath> rowsInRect(const gfx::Rect& rect) const;
    void applyUpdate();
    std::vector<int> rowCounts() const;
    void noteUpdate(TableViewRowAnimation animation);
    void commitDelete(const std::weak_ptr<TableViewCell>& cell);
    // Closes the shown delete button; the delegate is told when `tell`.
    void endDeleteConfirmation(bool tell);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = kDefaultRowHeight;
    double sectionHeaderHeight_ = 0;
    double sectionFooterHeight_ = 0;
    bool allowsSelection_ = true;
    gfx::Color separatorColor_ = gfx::Color::white(0.88);
    bool showsSeparators_ = true;
    std::shared_ptr<View> tableHeaderView_, tableFooterView_, backgroundView_;

    std::vector<Section> sections_;
    bool loaded_ = false;
    VisibleCells<TableViewCell> visible_;
    ReusableViewPool<TableViewCell> reusePool_;
    std::optional<IndexPath> rowBeingMade_; // while the data source makes its cell
    std::map<std::string, std::string> registeredNibs_;
    SectionHeaderViews headers_;
    std::optional<IndexPath> selected_;
    std::weak_ptr<TableViewCell> deleteConfirmationCell_;
    int updateDepth_ = 0;
    PendingUpdate pending_;
};

} // namespace ui
