#pragma once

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
// installs the function that makes the set at start-up instead of the
// framework including them; reaching the makers before it is installed, or
// a maker a set leaves out, is a std::logic_error. Main thread.
struct CardMakers {
    // A card from the card interface file `nibName` ("FootballerCardAlignGK",
    // ...), filled with the footballer, its face loading, touches on; a touch
    // runs `touched` (0.2 s after it, as every card reports).
    using CardMaker = std::function<std::shared_ptr<ui::View>(
        const std::string& nibName, const std::shared_ptr<Footballer>& footballer, std::function<void()> touched)>;
    // The attack and defence labels of a card that makeCard made (null for
    // another view), for screens that animate the numbers on a card.
    struct CardLabels {
        std::shared_ptr<ui::Label> attack, defense;
        // The level and name labels and the position picture, for rows that
        // place them (the auctions).
        std::shared_ptr<ui::Label> level, name;
        std::shared_ptr<ui::ImageView> position;
    };

    CardMaker card;
    // The same card in its mini layout (the small frame pictures).
    CardMaker miniCard;
    std::function<CardLabels(ui::View& card)> cardLabels;

    // Makes the program's set; installed once, it serves every later reset
    // of the shared objects. Returns the one it replaces.
    using Make = CardMakers (*)();
    static Make installMaker(Make make);

    static const CardMakers& installed();
    // Puts `makers` in place of the installed set until the shared objects
    // are reset (a test's own cards).
    static void install(CardMakers makers);

    static std::shared_ptr<ui::View> makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                              std::function<void()> touched);
    static std::shared_ptr<ui::View> makeMiniCard(const std::string& nibName,
                                                  const std::shared_ptr<Footballer>& footballer,
                                                  std::function<void()> touched);
    static CardLabels readCardLabels(ui::View& card);
};
