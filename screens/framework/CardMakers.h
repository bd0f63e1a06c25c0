#pragma once

#include <functional>
#include <memory>
#include <string>

class Footballer;
class MatchResults;

namespace ui {
class ImageView;
class Label;
class View;
} // namespace ui

// The card makers: the squad subsystem's footballer cards, big card and team
// sheets that other subsystems show. The squad screens are built on this
// framework, so the composition root installs the makers here at start-up,
// all at once, instead of the framework including them; without one, asking
// logs one line and gives nothing. Main thread.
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
    // A challenge launched from a team sheet hands its played match here.
    using Challenged = std::function<void(const std::shared_ptr<MatchResults>& result)>;

    CardMaker card;
    // The same card in its mini layout (the small frame pictures); without
    // a mini maker, the plain card.
    CardMaker miniCard;
    std::function<CardLabels(ui::View& card)> cardLabels;
    // FootballerCardBigView from "FootballerCardBigView", shown with the
    // footballer.
    std::function<void(const std::shared_ptr<Footballer>& footballer)> bigCard;
    // Another manager's team sheet (TechnicalTokenOverlay) with the
    // from-tournament flag the caller passes; a challenge launched from it
    // hands its played match to `challenged` after the sheet has opened the
    // result screen itself.
    std::function<void(int idRival, int idTeam, bool fromTournament, Challenged challenged)> teamSheet;
    // The user's own team sheet opened on its players section.
    std::function<void()> ownPlayers;

    static const CardMakers& installed();
    static void install(CardMakers makers);

    static std::shared_ptr<ui::View> makeCard(const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                                              std::function<void()> touched);
    static std::shared_ptr<ui::View> makeMiniCard(const std::string& nibName,
                                                  const std::shared_ptr<Footballer>& footballer,
                                                  std::function<void()> touched);
    static CardLabels readCardLabels(ui::View& card);
    static void showFootballerBigCard(const std::shared_ptr<Footballer>& footballer);
    static void showTeamSheet(int idRival, int idTeam, bool fromTournament, Challenged challenged);
    static void showOwnPlayers();
};
