// The shop with 200 items on a phone, drawn headless: the catalogue (20
// limited editions, 90 equipment items, 90 general items) filled from its
// answer and drawn as one frame; then each tab scrolled from top to bottom a
// screen at a time with a frame each, and the five position filters toggled
// in turn with a frame each. Counters: the rows of the general tab, the
// frames drawn.
#include "Managers/UserManager.h"
#include "app/AppScreenHost.h"
#include "app/ViewClassRegistration.h"
#include "bench/BenchScene.h"
#include "platform/base/Clock.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screens/market/ShopView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kLimited = 20;
constexpr int kEquipment = 90;
constexpr int kGeneral = 90;

Json item(int id, int buyType, int cost)
{
    return {{"id", id},           {"nombre", "Item " + std::to_string(id)}, {"imagen", "item.png"},
            {"tipo", buyType},    {"coste_original", cost},                 {"coste", id % 7 == 0 ? cost - 1 : cost},
            {"min_nivel", id % 11 == 0 ? 40 : 0}, {"nuevo", id % 5 == 0 ? 1 : 0}};
}

Json generalItem(int id)
{
    Json entry = item(id, 1 + id % 2, 10 + id);
    entry["desc"] = "What item " + std::to_string(id) + " does for the squad";
    return entry;
}

Json equipmentItem(int id)
{
    Json entry = item(id, 1 + id % 2, 20 + id);
    entry.update({{"posicion", id % 5}, {"ataque", id % 60}, {"defensa", 60 - id % 60}, {"partidos_valido", 5},
                  {"contador", id % 3}});
    return entry;
}

Json catalogue()
{
    Json limited = Json::array(), equipment = Json::array(), general = Json::array();
    for (int k = 0; k < kLimited; ++k) {
        Json entry = k % 2 ? equipmentItem(1000 + k) : generalItem(1000 + k);
        entry.update({{"tipo_limited", k % 2 ? 2 : 1}, {"stock", k % 3 ? 0 : 10 + k}, {"fecha_limited", 3600 * k}});
        limited.push_back(std::move(entry));
    }
    for (int k = 0; k < kEquipment; ++k)
        equipment.push_back(equipmentItem(2000 + k));
    for (int k = 0; k < kGeneral; ++k)
        general.push_back(generalItem(3000 + k));
    return {{"status", 0}, {"datos", {{"limited", limited}, {"equipamientos", equipment}, {"general", general}}}};
}

// A phone window on the manual clock with a manager of level 20; runs `body`
// with a shop laid on the window, then drops everything.
template <class Body>
void withShop(benchmark::State& state, Body body)
{
    BenchScene scene(state, KOLVANE_BENCH_RESOURCES);
    if (!scene.ready())
        return;
    {
        UserManager::sharedManager().setNivel(20);
        registerViewClasses();
        AppScreenHost::install();
        auto window = ui::Window::make();
        window->makeKeyAndVisible();
        // Laid on the window without showing: showing asks the server.
        auto shop = ShopView::make();
        window->addSubview(shop);
        body(*window, *shop);
        shop->removeFromSuperview();
    }
}

void frame(ui::Window& window)
{
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(ui::LayerRenderer::render(window, 1));
}

// Scrolls the table from its top to its end a page at a time, a frame each.
int scrollThrough(ui::Window& window, ui::TableView& table)
{
    int frames = 0;
    table.setContentOffset({0, 0});
    const double page = table.frame().height();
    for (double y = 0;; y += page) {
        const double end = std::max(0.0, table.contentSize().height - page);
        table.setContentOffset({0, std::min(y, end)});
        frame(window);
        ++frames;
        if (y >= end)
            break;
    }
    return frames;
}

void BM_ShopFillAndFrame(benchmark::State& state)
{
    withShop(state, [&](ui::Window& window, ShopView& shop) {
        const Json answer = catalogue();
        int rows = 0;
        for (auto _ : state) {
            shop.fillViewWithDictionary(answer);
            frame(window);
            rows = shop.tableView()->numberOfRowsInSection(ShopView::kRegularSection);
        }
        state.counters["rows"] = rows;
        if (rows != kGeneral / 2)
            state.SkipWithError("the general items were not all laid out");
    });
}

void BM_ShopScrolledAndFiltered(benchmark::State& state)
{
    withShop(state, [&](ui::Window& window, ShopView& shop) {
        shop.fillViewWithDictionary(catalogue());
        int frames = 0;
        for (auto _ : state) {
            frames = 0;
            shop.changeSearch(*shop.btnGeneral());
            frames += scrollThrough(window, *shop.tableView());
            shop.showEquipmentsSection();
            frames += scrollThrough(window, *shop.tableView());
            for (const auto& filter : shop.arrayButtonsEquipment()) {
                shop.changeSearch(*filter);
                frame(window);
                ++frames;
            }
        }
        state.counters["frames"] = frames;
        if (shop.arrayFilter().empty())
            state.SkipWithError("the forwards' filter kept nothing");
    });
}

} // namespace

BENCHMARK(BM_ShopFillAndFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopScrolledAndFiltered)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
