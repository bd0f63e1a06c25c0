#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class ChallengeViewControllerCore;
class KLMessage;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One entry of the challenge history: date and text, money and experience,
// a highlighted background for challenges received, and a rematch button for
// the lost ones (kinds 2 and 5), whose link names the rival. Main thread only.
class HistoricChallengeCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "HistoricChallengeCell";

    HistoricChallengeCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    // A new row from its interface file.
    static std::shared_ptr<HistoricChallengeCell> make();

    // The money and experience of an entry: elements 2 and 3 of a
    // four-element "parametros", each a text read as a whole number; 0
    // otherwise.
    static int moneyOf(const KLMessage& message);
    static int experienceOf(const KLMessage& message);
    static bool offersRematch(int kind) { return kind == 2 || kind == 5; }
    static bool isLost(int kind) { return kind == 2 || kind == 5; }
    // The rival's user id and club id from a link "<user>,<club>"; nothing
    // without two parts.
    struct RematchTarget {
        std::string idUser, idTeam;
    };
    static std::optional<RematchTarget> rematchTargetOf(const std::string& link);

    void fillWithMessage(const std::shared_ptr<KLMessage>& message, std::weak_ptr<ChallengeViewControllerCore> caller);
    // The rematch button.
    void rematch();
    // While its delete button shows, the row hides the rematch and narrows
    // its text; afterwards it looks as its entry says again.
    void setEditingLook(bool editing);

    const std::shared_ptr<KLMessage>& myMessage() const { return myMessage_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::Label>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<ui::Label>& lblMoney() const { return lblMoney_; }
    const std::shared_ptr<ui::Label>& lblExp() const { return lblExp_; }
    const std::shared_ptr<ui::Button>& btnRematch() const { return btnRematch_; }

    void bindOutlets(ui::NibBinder& nib) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    std::weak_ptr<ChallengeViewControllerCore> caller_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::Label> lblDescription_, lblMoney_, lblExp_;
    std::shared_ptr<ui::Button> btnRematch_;
    std::shared_ptr<KLMessage> myMessage_;
    // The description's width at rest, read from the interface file before
    // the first change of look; while the delete button shows it narrows to
    // the file's "editingDescriptionWidth".
    std::optional<double> restDescriptionWidth_;
    double editingDescriptionWidth_ = 0;
};
