// What a press costs, from the toggle handler to the pixels, against the
// least that a repaint of the frame can cost.
#include "tests/test_support.h"

#include "circuit/gate_delays.h"
#include "schematic/timing_diagram.h"
#include "session/press_session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = schematic::kDrawingWidth;
constexpr int kHeight = schematic::kDrawingHeight;

using testing_support::OwnedFrame;
using testing_support::panelAt;

// The floor of a full repaint: fill the frame with the window colour and
// copy it once, as the screen gets it.
void BM_FrameFloor(benchmark::State& state)
{
    std::vector<std::uint32_t> frame(std::size_t(kWidth) * kHeight);
    std::vector<std::uint32_t> screen(frame.size());
    const std::uint32_t window = schematic::rgb32(schematic::kWindowColour);
    for (auto _ : state) {
        std::fill(frame.begin(), frame.end(), window);
        std::memcpy(screen.data(), frame.data(), frame.size() * 4);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameFloor);

// The whole scene; the argument is A * 16 + B (0: start, 255: A = B = 15).
void BM_PaintFull(benchmark::State& state)
{
    const int ab = int(state.range(0));
    const circuit::Panel panel = panelAt(ab / 16, ab % 16);
    OwnedFrame frame;
    for (auto _ : state) {
        schematic::paintSchematic(frame.frame(), panel);
        benchmark::DoNotOptimize(frame.pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintFull)->Arg(0)->Arg(255);

// One press per iteration: the state alternates between the start state and
// the state after the press, so it never drifts.
void BM_Toggle(benchmark::State& state)
{
    const int button = int(state.range(0));
    circuit::Panel panel = circuit::startPanel();
    for (auto _ : state) {
        circuit::toggle(panel, button);
        benchmark::DoNotOptimize(&panel);
    }
}
BENCHMARK(BM_Toggle)->DenseRange(1, 8);

// A press and the repaint of exactly what it changed, as the window does it
// (alternating states as in BM_Toggle).
void BM_PressToFrame(benchmark::State& state)
{
    const int button = int(state.range(0));
    circuit::Panel panel = circuit::startPanel();
    OwnedFrame frame;
    schematic::paintSchematic(frame.frame(), panel);
    schematic::ChangedAreas changed;
    for (auto _ : state) {
        const auto before = panel.overlayShown;
        circuit::toggle(panel, button);
        schematic::findChangedAreas(before, panel, changed);
        schematic::repaintChangedAreas(frame.frame(), panel, changed);
        benchmark::DoNotOptimize(frame.pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PressToFrame)->DenseRange(1, 8);

// One frame of slow motion, as the window shows it: the step's changed
// overlays and the moved gate frame repainted, marks on. The steps of a
// press are made when the press comes (toggleInSteps), so each iteration
// also pays its share of that: a press's steps are made every 12 to 23
// iterations. The state alternates as in BM_PressToFrame.
void BM_StepFrame(benchmark::State& state)
{
    const int button = int(state.range(0));
    circuit::Panel panel = circuit::startPanel();
    schematic::View shownView;
    shownView.marks = true;
    OwnedFrame frame;
    schematic::paintSchematic(frame.frame(), panel, shownView);
    schematic::ChangedAreas changed;
    std::vector<circuit::SteppedPanel> steps;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == steps.size()) {
            circuit::Panel after = panel;
            steps = circuit::toggleInSteps(after, button);
            next = 0;
        }
        const circuit::SteppedPanel& stepped = steps[next++];
        schematic::View view = shownView;
        view.framedGates = 0;
        if (stepped.step.kind == circuit::StepKind::Gate)
            view.frame(stepped.step.net);
        schematic::findChangedAreas(panel.overlayShown, shownView, stepped.panel, view, changed);
        schematic::repaintChangedAreas(frame.frame(), stepped.panel, changed, view);
        panel = stepped.panel;
        shownView = view;
        benchmark::DoNotOptimize(frame.pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepFrame)->DenseRange(1, 8);

// All gate delays of a press, computed once when the press comes: the
// argument is the press, A * 16 + B then the button (A = 3, B = 15, A1 is
// the worst case, 10 delays; A = 0, B = 0, B0 one of the shortest, 2). To
// hold against BM_PaintFull.
void BM_DelaysOfPress(benchmark::State& state)
{
    const int ab = int(state.range(0));
    const circuit::Panel panel = panelAt(ab / 16, ab % 16);
    for (auto _ : state) {
        const circuit::DelayedPress press = circuit::delaysOfPress(panel, int(state.range(1)));
        benchmark::DoNotOptimize(press.levels.data());
    }
}
BENCHMARK(BM_DelaysOfPress)->Args({3 * 16 + 15, 3})->Args({0, 8});

// One step of a press played as gate delays, as the window shows it: the
// session's next step and the repaint of the areas it names. Each press is
// made when the one before has played out (its delays, the panels of its
// steps and its first picture), so every step also pays its share of that:
// a press every 4 to 12 steps. To hold against BM_PressToFrame.
void BM_DelayStepFrame(benchmark::State& state)
{
    const int button = int(state.range(0));
    session::ViewOptions views;
    views.gateDelays = true;
    session::PressSession session(views);
    for (int press : circuit::pressesToReach(3, 15))
        session.press(press);
    session.finish();
    OwnedFrame frame;
    schematic::paintSchematic(frame.frame(), session.panel(), session.view());
    for (auto _ : state) {
        const session::Shown shown = session.isPlaying() ? session.advance() : session.press(button);
        schematic::repaintChangedAreas(frame.frame(), session.panel(), shown.areas, session.view());
        benchmark::DoNotOptimize(frame.pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DelayStepFrame)->DenseRange(1, 8);

// The whole timing diagram of the worst case with three gates' rows added,
// painted again as a step moves the delay on screen.
void BM_TimingDiagramPaint(benchmark::State& state)
{
    const circuit::DelayedPress press = circuit::delaysOfPress(panelAt(3, 15), 3);
    schematic::TimingOptions options;
    options.extraRows = {circuit::Net::M3_1, circuit::Net::M2_2, circuit::Net::M2_3};
    const schematic::Size size = schematic::timingDiagramSize(press, options);
    OwnedFrame frame(size.width, size.height);
    int delay = 0;
    for (auto _ : state) {
        options.markedDelay = delay;
        delay = (delay + 1) % (press.settledAfter() + 1);
        schematic::paintTimingDiagram(frame.frame(), press, options);
        benchmark::DoNotOptimize(frame.pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TimingDiagramPaint);

}  // namespace

BENCHMARK_MAIN();
