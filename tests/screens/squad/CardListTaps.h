#pragma once

#include "platform/ui/TableView.h"
#include "screens/squad/FootballerCardRow.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerTrainingCardView.h"
#include "screens/squad/records/Footballer.h"
#include "tests/screens/squad/WindowTaps.h"

#include <memory>

// The small card of footballer `id` among the rows of cards a table shows
// (the pickers' lists), or null when no shown row has him.
inline std::shared_ptr<ui::View> shownCardOf(ui::TableView& table, int id)
{
    table.layoutIfNeeded();
    for (int r = 0; r < table.numberOfRowsInSection(0); ++r) {
        auto row = std::dynamic_pointer_cast<FootballerCardRow>(table.cellForRowAtIndexPath({0, r}));
        for (int c = 0; row && c < FootballerCardRow::kCardsPerRow; ++c) {
            auto shown = row->footballerOfCard(c);
            if (!shown || shown->idUserFootballer() != id)
                continue;
            std::shared_ptr<ui::View> card = row->arrayFootballerCardView()[std::size_t(c)];
            if (auto training = std::dynamic_pointer_cast<FootballerTrainingCardView>(card))
                return training->footballerCardView();
            return card;
        }
    }
    return nullptr;
}
