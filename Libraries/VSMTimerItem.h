#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

// An action for a given date of a VSMTimerLabel: a target (not retained), a
// selector and the date.
class VSMTimerItem {
public:
    VSMTimerItem(std::weak_ptr<void> target, std::function<void()> selector, std::optional<double> date)
        : target_(std::move(target)), selector_(std::move(selector)), date_(date)
    {
    }

    // The selector is any member callable without arguments; it is performed
    // only while the target lives.
    template <class T, class Selector>
        requires std::invocable<Selector, T&>
    static std::shared_ptr<VSMTimerItem> make(const std::shared_ptr<T>& target, Selector selector,
                                              std::optional<double> date)
    {
        std::weak_ptr<T> weak = target;
        return std::make_shared<VSMTimerItem>(
            target,
            [weak, selector] {
                if (auto object = weak.lock())
                    std::invoke(selector, *object);
            },
            date);
    }

    std::weak_ptr<void> target() const { return target_; }
    std::optional<double> date() const { return date_; }
    void setDate(std::optional<double> date) { date_ = date; }

    // The target is still there and there is a selector to perform.
    bool respondsToSelector() const { return !target_.expired() && selector_ != nullptr; }
    void perform() const;

private:
    std::weak_ptr<void> target_;
    std::function<void()> selector_;
    std::optional<double> date_;
};
