#pragma once

#include "platform/base/Installed.h"

#include <functional>
#include <memory>
#include <string>

class Footballer;

namespace ui {
class ImageView;
class Label;
class View;
} // namespace ui

// The card makers: the squad subsystem's footballer cards that other
// subsystems place (the big card and the team sheets are the navigator's
// routes). The squad screens are built on this framework, so the application
// implements the makers once and installs their maker at start-up instead of
// the framework including them. Every maker is pure virtual, so an
// implementation that leaves one out does not build; reaching the makers
// before a maker is installed is a std::logic_error. Main thread.
class CardMakers {
public:
    // The attack and defence labels of a card that card() made (null for
    // another view), for screens that animate the numbers on a card.
    struct CardLabels {
        std::shared_ptr<ui::Label> attack, defense;
        // The level and name labels and the position picture, for rows that
        // place them (the auctions).
        std::shared_ptr<ui::Label> level, name;
        std::shared_ptr<ui::ImageView> position;
    };

    using Make = base::Installed<CardMakers>::Make;
    static constexpr const char* kInstalledName = "CardMakers";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Screens, 3};

    virtual ~CardMakers() = default;

    // The installed makers, made by the installed maker on first use.
    static CardMakers& shared() { return base::Installed<CardMakers>::shared(); }
    // The maker the program uses; returns the one it replaces.
    static Make installMaker(Make make) { return base::Installed<CardMakers>::installMaker(make); }

    // A card from the card interface file `nibName` ("FootballerCardAlignGK",
    // ...), filled with the footballer, its face loading, touches on; a touch
    // runs `touched` (0.2 s after it, as every card reports).
    virtual std::shared_ptr<ui::View> card(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                           std::function<void()> touched) = 0;
    // The same card in its mini layout (the small frame pictures).
    virtual std::shared_ptr<ui::View> miniCard(const std::string& nibName,
                                               const std::shared_ptr<Footballer>& footballer,
                                               std::function<void()> touched) = 0;
    virtual CardLabels cardLabels(ui::View& card) = 0;

    // The installed makers' card(), miniCard() and cardLabels(), as the
    // screens place cards.
    static std::shared_ptr<ui::View> makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                              std::function<void()> touched)
    {
        return shared().card(nibName, footballer, std::move(touched));
    }
    static std::shared_ptr<ui::View> makeMiniCard(const std::string& nibName,
                                                  const std::shared_ptr<Footballer>& footballer,
                                                  std::function<void()> touched)
    {
        return shared().miniCard(nibName, footballer, std::move(touched));
    }
    static CardLabels readCardLabels(ui::View& card) { return shared().cardLabels(card); }
};
