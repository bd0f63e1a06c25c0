// The footballer picker over a squad of 500: the table reloaded (the filter
// runs again at every row count) and scrolled through every row, one row
// height a step, for the training picker (training cards) and the
// improvement picker (small cards). Counters: the rows, the footballers
// listed and the card rows in existence at the end (shown or waiting for
// reuse).
#include "app/AppScreenHost.h"
#include "app/ViewClassRegistration.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/ui/TableView.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/records/FootballersList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kSquadSize = 500;

std::shared_ptr<FootballersList> squad()
{
    FootballersList::Records records;
    for (int i = 0; i < kSquadSize; ++i) {
        // Every position and playing state, the bench (never listed) too.
        const Json dict{{"id", std::to_string(i + 1)}, {"id_jugador", 10000 + i}, {"nombre", "P" + std::to_string(i)},
                        {"posicion", 1 + i % 4}, {"convocado", i % 5}, {"ataque", 40 + i % 50},
                        {"defensa", 30 + i % 60}, {"nivel", 1 + i % 10}, {"rango", 1 + i % 5}, {"ef", i % 101},
                        {"id_equipo_real", 1 + i % 20}};
        records.push_back(Footballer::makeFootballerWithDictionary(dict, Footballer::kTypeOwnSquad,
                                                                   Footballer::Reminders::Never));
    }
    auto list = std::make_shared<FootballersList>();
    list->fillWithFootballersArray(records);
    return list;
}

void scrollEveryRow(benchmark::State& state, int type)
{
    base::setResourcesDirectory(KOLVANE_BENCH_RESOURCES);
    base::RunLoop::installMain(std::make_unique<base::ManualClock>());
    registerViewClasses();
    AppScreenHost::install();
    {
        auto overlay = FootballerFilterOverlay::makeViewWithNibName(FootballerFilterOverlay::kNibName, squad(), type,
                                                                    nullptr);
        ui::TableView& table = *overlay->tableView();
        const double rowHeight = FootballerFilterOverlay::rowHeightForType(type);
        int rows = 0;
        for (auto _ : state) {
            table.reloadData();
            rows = table.numberOfRowsInSection(0);
            const double end = table.contentSize().height - table.bounds().height();
            for (double offset = 0; offset <= end; offset += rowHeight) {
                table.setContentOffset({0, offset});
                table.layoutSubviews();
            }
            table.setContentOffset({0, 0});
        }
        state.counters["rows"] = double(rows);
        state.counters["listed"] = double(overlay->dataSource().size());
        state.counters["rows_made"] = double(table.visibleCells().size() + table.reusableCellCount());
    }
    base::SharedRegistry::resetAll();
    base::RunLoop::resetMain();
}

void BM_TrainingPickerScroll(benchmark::State& state) { scrollEveryRow(state, FootballerFilterOverlay::kTypeTraining); }
void BM_ImprovementPickerScroll(benchmark::State& state)
{
    scrollEveryRow(state, FootballerFilterOverlay::kTypeImprovement);
}

} // namespace

BENCHMARK(BM_TrainingPickerScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImprovementPickerScroll)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
