#pragma once

#include "Managers/I18nManager.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/FootballerCardRow.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerTrainingCardView.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"

#include <memory>
#include <string>
#include <vector>

// The pickers' texts on the card fixture, footballers by position and
// playing state, and the rows a picker's table shows.
class PickerTest : public CardTest {
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        I18nManager::sharedManager().textsDownloaded(texts(), Json::array());
    }

    static Json texts()
    {
        return {
            {"alineacion",
             {{"elige_jugador", "Choose a player"}, {"sin_suplentes", "No substitutes"},
              {"cambiar_gk", "Change keeper"}, {"cambiar_df", "Change defender"},
              {"cambiar_md", "Change midfielder"}, {"cambiar_fw", "Change forward"}}},
            {"entrenamiento", {{"selecciona_jugador", "Pick for training"}}},
            {"mejorar", {{"selecciona_jugador2", "Pick to improve"}}},
            {"comun", {{"selecciona_jugador", "Pick a player"}}},
        };
    }

    // An own-squad footballer; `realPlayer` defaults to a player of his own.
    std::shared_ptr<Footballer> player(int position, int playing, int realPlayer = 0)
    {
        ++made_;
        const int id = realPlayer ? realPlayer : 1000 + made_;
        return footballer({{"id", std::to_string(made_)}, {"id_jugador", id}, {"nombre", "P" + std::to_string(made_)},
                              {"posicion", position}, {"convocado", playing}, {"ataque", 50}, {"defensa", 50},
                              {"nivel", 1}, {"rango", 1}, {"id_equipo_real", 1}},
            Footballer::kTypeOwnSquad);
    }

    static std::shared_ptr<FootballersList> listOf(const std::vector<std::shared_ptr<Footballer>>& footballers)
    {
        auto list = std::make_shared<FootballersList>();
        list->fillWithFootballersArray(footballers);
        return list;
    }

    static std::shared_ptr<FootballerCardRow> row(const ui::TableView& table, int index)
    {
        return std::dynamic_pointer_cast<FootballerCardRow>(table.cellForRowAtIndexPath({0, index}));
    }

    // The footballers each row shows, row by row (hidden cards left out).
    static std::vector<std::vector<std::shared_ptr<Footballer>>> shownRows(const ui::TableView& table)
    {
        std::vector<std::vector<std::shared_ptr<Footballer>>> rows;
        for (int r = 0; r < table.numberOfRowsInSection(0); ++r) {
            auto cell = row(table, r);
            rows.emplace_back();
            for (int c = 0; cell && c < FootballerCardRow::kCardsPerRow; ++c)
                if (auto shown = cell->footballerOfCard(c))
                    rows.back().push_back(shown);
        }
        return rows;
    }

    // A touch on card `index` of row `rowIndex`, delivered.
    void touchCard(const ui::TableView& table, int rowIndex, int index)
    {
        auto cell = row(table, rowIndex);
        ASSERT_TRUE(cell);
        tapCard(*cell, index);
        advance(FootballerCardView::kTouchDelay);
    }

    // A tap on card `index` of a row on screen, through the window, not yet
    // delivered.
    void tapCard(const FootballerCardRow& cell, int index)
    {
        auto card = cardView(cell, index);
        ASSERT_TRUE(card);
        EXPECT_TRUE(tapCentre(*window, *card));
    }

    // A touch on card `index` of a row no tap reaches (outside any window),
    // not yet delivered.
    static void touchCard(const FootballerCardRow& cell, int index)
    {
        auto card = cardView(cell, index);
        ASSERT_TRUE(card);
        card->touchDown();
    }

    // The small card the row shows at `index` (inside a training card too).
    static std::shared_ptr<FootballerCardView> cardView(const FootballerCardRow& cell, int index)
    {
        const auto& cards = cell.arrayFootballerCardView();
        if (index < 0 || std::size_t(index) >= cards.size())
            return nullptr;
        if (auto training = std::dynamic_pointer_cast<FootballerTrainingCardView>(cards[std::size_t(index)]))
            return training->footballerCardView();
        return std::dynamic_pointer_cast<FootballerCardView>(cards[std::size_t(index)]);
    }

    // Lets the zoom animations run out.
    void finishAnimations() { advance(0.35); }

    bool isOnScreen(const ScreenOverlay& overlay) const { return overlay.superview() == window; }

private:
    int made_ = 0;
};
