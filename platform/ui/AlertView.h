#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class AlertView;

// Told what happened to an alert. Every method is optional. Not retained.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // The user tapped a button (before the alert goes).
    virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
    virtual void willPresentAlertView(AlertView& /*alert*/) {}
    virtual void didPresentAlertView(AlertView& /*alert*/) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
    // The alert has left the window.
    virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
};

// A modal message with buttons over the key window. The cancel button (when
// given) has index 0 and the others follow in order. A tap on a button tells
// the delegate alertViewClickedButtonAtIndex and dismisses the alert; the
// window keeps the alert alive while it is shown. Main thread only.
class AlertView : public View {
public:
    static constexpr double kDismissDuration = 0.2;
    static constexpr double kWidth = 284;

    AlertView();
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles = {});
    static std::shared_ptr<AlertView> make(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           const std::string& cancelButtonTitle,
                                           const std::vector<std::string>& otherButtonTitles = {})
    {
        return std::make_shared<AlertView>(std::move(title), std::move(message), std::move(delegate),
                                           cancelButtonTitle, otherButtonTitles);
    }

    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& message() const { return message_; }
    void setMessage(std::string message);

    // Returns the new button's index.
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return int(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(int index) { cancelButtonIndex_ = index; }
    int firstOtherButtonIndex() const;

    // Puts the alert on top of the key window (nothing without one).
    void show();
    bool isVisible() const { return visible_; }
    // Closes the alert as if by that button, without alertViewClickedButtonAtIndex;
    // animated, it fades out on the clock before it leaves.
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

    // The buttons as shown (index order).
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

    void layoutSubviews() override;

private:
    void build();
    void buttonTapped(int index);
    void finishDismiss(int buttonIndex);

    std::weak_ptr<AlertViewDelegate> delegate_;
    std::string title_, message_;
    std::vector<std::string> buttonTitles_;
    int cancelButtonIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;
    std::shared_ptr<View> box_;
    std::shared_ptr<Label> titleLabel_, messageLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

} // namespace ui
