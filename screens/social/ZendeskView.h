#pragma once

#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "screens/social/HelpViewCore.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class Label;
} // namespace ui

class ZendeskIncidenceCell;

// The support overlay: the kinds of problem the server lists ("soporte"),
// the frequent questions of the kind chosen, then the game's forum (for the
// kinds it handles) or a ticket to the help desk. Three pages, one at a
// time: the first step (option list and forum button), the questions of an
// option, and the ticket form; back returns to the first step. Opened from
// the "more" menu with section 4. Main thread only.
class ZendeskView : public HelpViewCore,
                    public ui::TableViewDataSource,
                    public ui::TableViewDelegate,
                    public ui::TextFieldDelegate,
                    public ui::TextViewDelegate {
public:
    static constexpr const char* kNibName = "ZendeskView";
    // The kinds the forum serves; any other goes to the ticket form.
    static constexpr const char* kForumKinds[] = {"reglas", "conexion", "login_fb", "login_vsm", "jugadores"};
    static constexpr const char* kQuestionFont = "HelveticaNeue";
    static constexpr double kDeselectDelay = 0.1;
    static constexpr double kMoveDuration = 0.3;

    ZendeskView();
    // A new one from its interface file.
    static std::shared_ptr<ZendeskView> make();
    static bool isForumKind(const std::string& kind);

    // The support section to open (callers pass 4).
    void setSection(int section) { setMySection(section); }
    int section() const { return mySection(); }

    void fillZendeskTexts();
    void fillOptionsStep1() override;
    void showHideOptions();
    void deselect();
    void fillFaqsWithOptionName(const std::string& name, const std::string& kind);
    void showSupport();
    void goToForum();
    void goBack();
    void sendZendesk();

    // Table data source and delegate of both lists.
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // A reused cell of that interface file's identifier, or a new one.
    std::shared_ptr<ZendeskIncidenceCell> getCellWithTable(ui::TableView& table, const std::string& nibName);

    // Keyboard and editing.
    void keyboardWillShow();
    void keyboardWillHide();
    // Lifted over the keyboard, the overlay still takes the touches on the
    // strip of screen it uncovered below it, so that none reaches the screen
    // underneath while the keyboard is up or the lift runs.
    bool pointInside(gfx::Point point, const ui::Event* event) const override;
    void textViewDidBeginEditing(ui::TextView& view) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    // A touch outside the entries takes the keyboard away.
    void dismissKeyboard();

    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    const Json& dictFaq() const { return dictFaq_; }
    const Json& arrayFaqs() const { return arrayFaqs_; }

    const std::shared_ptr<ui::Label>& txtSeccion() const { return txtSeccion_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::Button>& btnBack() const { return btnBack_; }
    const std::shared_ptr<ui::View>& optionsView() const { return optionsView_; }
    const std::shared_ptr<ui::View>& step1View() const { return step1View_; }
    const std::shared_ptr<ui::Button>& btnSelOptions() const { return btnSelOptions_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& btnVsmForum() const { return btnVsmForum_; }
    const std::shared_ptr<ui::View>& faqsView() const { return faqsView_; }
    const std::shared_ptr<ui::Label>& lblTipo() const { return lblTipo_; }
    const std::shared_ptr<ui::Label>& txtNoSol() const { return txtNoSol_; }
    const std::shared_ptr<ui::TableView>& tableViewFaqs() const { return tableViewFaqs_; }
    const std::shared_ptr<ui::Button>& btnGoForm() const { return btnGoForm_; }
    const std::shared_ptr<ui::View>& zendeskView() const { return zendeskView_; }
    const std::shared_ptr<ui::TextField>& txtFieldZendEmail() const { return txtFieldZendEmail_; }
    const std::shared_ptr<ui::TextField>& txtFieldZendSubject() const { return txtFieldZendSubject_; }
    const std::shared_ptr<ui::Button>& btnSend() const { return btnSend_; }
    const std::shared_ptr<ui::TextView>& txtViewDescription() const { return txtViewDescription_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;
    // The interface file gives the size of the questions' and answers' font
    // ("questionFontSize") and the space before the text of the form's
    // fields ("fieldLeftSpace").
    bool setNibProperty(const std::string& name, const Json& value) override;
    double questionFontSize() const { return questionFontSize_; }
    double fieldLeftSpace() const { return fieldLeftSpace_; }

private:
    // The text of question-list row `row` (a question or its answer).
    std::string faqText(int row) const;
    void moveTo(double y);

    std::shared_ptr<ui::Label> txtSeccion_;
    std::shared_ptr<ui::Button> btnClose_;
    std::shared_ptr<ui::Button> btnBack_;
    std::shared_ptr<ui::View> optionsView_;
    std::shared_ptr<ui::View> step1View_;
    std::shared_ptr<ui::Button> btnSelOptions_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> btnVsmForum_;
    std::shared_ptr<ui::View> faqsView_;
    std::shared_ptr<ui::Label> lblTipo_;
    std::shared_ptr<ui::Label> txtNoSol_;
    std::shared_ptr<ui::TableView> tableViewFaqs_;
    std::shared_ptr<ui::Button> btnGoForm_;
    // The room the interface file leaves at the go button's left for the
    // support face's sign; the forum's face has none.
    gfx::EdgeInsets goFormSignRoom_;
    Json arrayFaqs_ = Json::array();
    Json dictFaq_ = Json::object();
    std::shared_ptr<ui::View> zendeskView_;
    std::shared_ptr<ui::TextField> txtFieldZendEmail_;
    std::shared_ptr<ui::TextField> txtFieldZendSubject_;
    std::shared_ptr<ui::Button> btnSend_;
    std::shared_ptr<ui::TextView> txtViewDescription_;
    std::string type_;

    std::string descriptionPlaceholder_;
    std::vector<base::Subscription> keyboard_;
    base::OneShotTimer deselectTimer_;
    double questionFontSize_ = 0;
    double fieldLeftSpace_ = 0;
};
