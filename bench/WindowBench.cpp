// What the window costs while a player looks at it: local play launched to
// the filled home against the stand-in server, shown in a real window (a
// private Xvfb) at 2x (640x960), and the window path run (events, the run
// loop, damage tracking, drawing and presenting) for a fixed stretch of the
// program's clock, a display frame (1/60 s) a turn:
//   - the save-game prompt up (its confetti and background drifting);
//   - the home once the prompt is closed with its "Later" button;
//   - the match animation of the result screen over the home.
// Reported per second of screen time: the process's CPU time (cpu_core, the
// share of one core), the frames drawn and the pixels drawn; for the match,
// also the share of display frames drawn while a goal's digit flips (1: the
// display's rate).
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/LaunchOptions.h"
#include "bench/BenchScene.h"
#include "bench/LaunchToHome.h"
#include "platform/base/Clock.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/shell/ShellOptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "screens/framework/NewsPaperView.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/leagues/AnimateMatch.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/social/SaveGameSafelyOverlay.h"
#include "server/StandInServer.h"
#include "tests/platform/shell/XvfbDisplay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

std::shared_ptr<NewsPaperView> newspaperIn(const ui::View& view)
{
    for (const auto& sub : view.subviews()) {
        if (auto newspaper = std::dynamic_pointer_cast<NewsPaperView>(sub))
            return newspaper;
        if (auto newspaper = newspaperIn(*sub))
            return newspaper;
    }
    return nullptr;
}

constexpr double kFrame = 1.0 / 60;
constexpr double kZoom = 2;

double processCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// A side of the match: eleven players and its goals.
Json side(int id, int team, const std::string& name, int goals)
{
    Json squad = Json::object();
    for (int k = 1; k <= 11; ++k) {
        const int footballer = id * 100 + k;
        squad[std::to_string(footballer)] = {{"id", footballer},
                                             {"nombre", "Player " + std::to_string(k)},
                                             {"posicion", k == 1 ? 1 : k <= 5 ? 2 : k <= 9 ? 3 : 4}};
    }
    return {{"id", id}, {"id_equipo", team}, {"nombre", name}, {"goles", goals}, {"ataque", 1200}, {"defensa", 900},
            {"plantilla", squad}};
}

// A match of a goal every few minutes, both sides in turn.
std::shared_ptr<MatchResults> match(int userId, int teamId)
{
    Json goals = Json::array();
    int home = 0, away = 0;
    for (int minute = 7; minute <= 88; minute += 9) {
        const bool local = (minute / 9) % 2 == 0;
        (local ? home : away)++;
        goals.push_back({{"equipo", local ? "local" : "visitante"}, {"minuto", minute},
                         {"id_futbolista", local ? userId * 100 + 10 : 55 * 100 + 11}});
    }
    return MatchResults::initWithDictionary({{"local", side(userId, teamId, "Kolvane FC", home)},
                                            {"visitante", side(55, 9, "Rivals", away)},
                                            {"recompensa", {{"presupuesto", 1200}, {"experiencia", 15}}},
                                            {"goles", goals}});
}

// Local play in a window, reached once and shared by the benchmarks in the
// order they run.
class Session {
public:
    static std::unique_ptr<Session>& slot()
    {
        static std::unique_ptr<Session> session;
        return session;
    }

    static Session* get(benchmark::State& state)
    {
        auto& session = slot();
        static std::string failure;
        if (!session && failure.empty()) {
            session = std::make_unique<Session>();
            failure = session->open();
            if (!failure.empty())
                session.reset();
        }
        if (!session)
            state.SkipWithError(failure.c_str());
        return session.get();
    }

    ~Session()
    {
        matchScreen_.reset();
        desktop_.reset();
        launch_.delegate.reset();
        if (server_)
            server_->stop();
        base::SharedRegistry::resetAll();
        base::RunLoop::resetMain();
        if (!data_.empty())
            std::filesystem::remove_all(data_);
    }

    // Figures of one stretch of the program's clock.
    struct Stretch {
        double cpuSeconds = 0;
        int frames = 0;
        double pixels = 0;
    };

    Stretch run(double seconds)
    {
        const int frames = desktop_->frameCount();
        const double pixels = desktop_->pixelsDrawn();
        const double cpu = processCpuSeconds();
        for (double t = 0; t < seconds; t += kFrame)
            turn();
        return {processCpuSeconds() - cpu, desktop_->frameCount() - frames, desktop_->pixelsDrawn() - pixels};
    }

    // Turns until `done` holds, at most `seconds` of the program's clock.
    bool runUntil(const std::function<bool()>& done, double seconds)
    {
        for (double t = 0; t < seconds && !done(); t += kFrame)
            turn();
        return done();
    }

    std::shared_ptr<SaveGameSafelyOverlay> prompt() const
    {
        auto home = std::dynamic_pointer_cast<RootViewControllerCore>(launch_.delegate->rootViewController());
        auto overlay = home ? std::dynamic_pointer_cast<SaveGameSafelyOverlay>(home->saveGameSafelyOverlay()) : nullptr;
        return overlay && overlay->superview() ? overlay : nullptr;
    }

    // The day's newspaper, which local play opens over the home at login.
    std::shared_ptr<NewsPaperView> newspaper() const { return newspaperIn(*window_); }

    // A tap at the control's centre, through the window's hit-testing.
    void tap(const ui::View& control)
    {
        const gfx::Point centre = control.convertPointToView(control.bounds().center(), window_.get());
        window_->sendTouch(ui::TouchPhase::Began, centre);
        window_->sendTouch(ui::TouchPhase::Ended, centre);
    }

    void showMatch()
    {
        matchScreen_ = std::make_shared<MatchResultsViewController>();
        window_->addSubview(matchScreen_->view());
        const int user = std::atoi(UserManager::sharedManager().userId().value_or("1234").c_str());
        matchScreen_->setMatchResults(match(user, UserManager::sharedManager().idTeam()));
    }

    bool matchPlaying() const
    {
        return matchScreen_ && matchScreen_->matchAnimation() && !matchScreen_->matchAnimation()->hasEnded();
    }

    // A score's digit is mid-turn: every display frame shows a new step.
    bool goalFlipping() const
    {
        if (!matchPlaying())
            return false;
        const auto& animation = matchScreen_->matchAnimation();
        for (const auto& digit : {animation->scoreLocal(), animation->scoreAway()})
            if (digit && digit->layer()->animationForKey("transform"))
                return true;
        return false;
    }

    // Turns for `seconds`, counting the turns while `during` holds and the
    // frames drawn in them.
    std::pair<int, int> framesWhile(const std::function<bool()>& during, double seconds)
    {
        int turns = 0, frames = 0;
        for (double t = 0; t < seconds; t += kFrame) {
            const bool counted = during();
            const int before = desktop_->frameCount();
            turn();
            if (counted) {
                ++turns;
                frames += desktop_->frameCount() - before;
            }
        }
        return {turns, frames};
    }

    std::string open()
    {
        std::string reason;
        if (!XvfbDisplay::ensure(reason))
            return "no X display: " + reason;
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string folder = (std::filesystem::temp_directory_path() / "kolvane-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            return "no temporary data folder";
        data_ = folder;
        base::setDataDirectory(data_);
        base::setResourcesDirectory(renderedResourcesOr(KOLVANE_BENCH_BUILD_RESOURCES, KOLVANE_BENCH_RESOURCES));
        auto clock = std::make_unique<base::ManualClock>();
        clock_ = clock.get();
        base::RunLoop::installMain(std::move(clock));
        shell::configureDevice(shell::DeviceKind::Phone, 2.0);

        server_ = std::make_unique<standin::StandInServer>();
        server_->start();
        LaunchOptions options;
        options.server = server_->host() + ":" + std::to_string(server_->port());
        LaunchOptions::setCurrent(options);
        AppConfigManager::setResourcePlistOverride("url_game", options.server);
        installCoreWiring();
        launch_ = LaunchToHome::run(*clock_);
        if (!launch_.reached)
            return "the home tab was not reached";
        window_ = launch_.delegate->window();
        try {
            desktop_.emplace(window_, kZoom, "kolvane bench");
        } catch (const std::exception& error) {
            return error.what();
        }
        // The display's rate is the manual clock's: a frame a turn.
        desktop_->setFrameInterval(0);
        // The home asks for its data a few seconds after it shows; the
        // prompt comes with the answer.
        if (!runUntil([this] { return prompt() != nullptr; }, 60))
            return "the save-game prompt did not come";
        return {};
    }

    base::ManualClock& clock() { return *clock_; }

private:
    void turn()
    {
        clock_->advance(kFrame);
        // The server's answers come on workers: take what arrived.
        desktop_->runFrame(0);
    }

    std::string data_;
    base::ManualClock* clock_ = nullptr;
    std::unique_ptr<standin::StandInServer> server_;
    LaunchToHome launch_;
    std::shared_ptr<ui::Window> window_;
    std::optional<shell::DesktopWindow> desktop_;
    std::shared_ptr<MatchResultsViewController> matchScreen_;
};

void report(benchmark::State& state, const Session::Stretch& stretch, double seconds)
{
    state.SetIterationTime(stretch.cpuSeconds);
    state.counters["cpu_core"] = stretch.cpuSeconds / seconds;
    state.counters["frames_per_s"] = stretch.frames / seconds;
    state.counters["Mpixels_per_s"] = stretch.pixels / seconds / 1e6;
}

// Settled first (the prompt's entrance and the footballer's rise), then 20 s.
void BM_SaveGamePromptAtRest(benchmark::State& state)
{
    Session* session = Session::get(state);
    if (!session)
        return;
    session->run(3);
    for (auto _ : state) {
        if (!session->prompt()) {
            state.SkipWithError("the prompt is not up");
            return;
        }
        report(state, session->run(20), 20);
    }
}

void BM_HomeAtRest(benchmark::State& state)
{
    Session* session = Session::get(state);
    if (!session)
        return;
    if (auto newspaper = session->newspaper()) {
        session->tap(*newspaper->btnClose());
        if (!session->runUntil([session] { return session->newspaper() == nullptr; }, 10)) {
            state.SkipWithError("the newspaper did not close");
            return;
        }
    }
    if (auto prompt = session->prompt()) {
        session->tap(*prompt->btnSkip());
        if (!session->runUntil([session] { return session->prompt() == nullptr; }, 10)) {
            state.SkipWithError("the prompt did not close");
            return;
        }
    }
    session->run(3);
    for (auto _ : state)
        report(state, session->run(20), 20);
}

// The first 10 s of the match animation: goals flipping, the clock and the
// dial moving, captions sliding.
void BM_MatchAnimation(benchmark::State& state)
{
    Session* session = Session::get(state);
    if (!session)
        return;
    for (auto _ : state) {
        session->showMatch();
        if (!session->runUntil([session] { return session->matchPlaying(); }, 5)) {
            state.SkipWithError("the match animation did not start");
            return;
        }
        report(state, session->run(10), 10);
        // The rest of the match: while a goal flips, is every display frame
        // drawn?
        const auto [turns, frames] = session->framesWhile([session] { return session->goalFlipping(); }, 60);
        state.counters["flip_frames_drawn_share"] = turns > 0 ? double(frames) / turns : 0;
    }
}

} // namespace

BENCHMARK(BM_SaveGamePromptAtRest)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeAtRest)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchAnimation)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The session (its window, server and data folder) goes before exit.
    Session::slot().reset();
    return 0;
}
