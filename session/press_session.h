// The press session: the one place that decides what a press shows, step by
// step, and when it is announced. Every front end (the window, the page, the
// snapshot tool) holds one, sets its pace and shows what it says:
//
//   session::PressSession session;                 // A = B = 0, every view off
//   session::Shown shown = session.press(4);       // Button4: A0 toggles
//   repaint(shown.areas); copy captions(shown);    // from session.panel() and session.view()
//   while (session.isPlaying())                    // slow motion: one step per tick
//       show(session.advance());                   //   after session.stepMilliseconds()
//
// The rules it keeps:
//   - Without slow motion a press is shown at once, whole, and announced.
//   - With slow motion a press plays its steps (circuit::toggleInSteps): the
//     first shows at once, each further one on advance(); the gate of a gate
//     step is framed; the press is announced with its last step, when the sum
//     shows.
//   - A press during a playback first takes that playback to its end (shown
//     and announced, merged into what the press shows), so no press is lost
//     and the last picture is always that of instant presses.
//   - Switching slow motion off ends a playback the same way; a change of
//     marks or palette repaints the whole drawing.
#pragma once

#include "view_options.h"

#include "circuit/panel.h"
#include "circuit/toggle.h"
#include "schematic/painter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace session {

// A press to tell a screen reader about: which button, and the levels it
// heard last, so that it can be told which gates changed since.
struct Announcement {
    int button = 1;
    std::array<bool, circuit::kOverlayTotal> levelsBefore{};
};

// What one change of the screen shows, against what was shown before it.
struct Shown {
    schematic::ChangedAreas areas{};  // the drawing's areas to repaint
    bool wholeDrawing = false;        // a change of view: repaint all of it instead
    std::uint8_t changedButtons = 0;  // bit b - 1: Button b's caption changed
    std::uint16_t changedLabels = 0;  // bit l - 1: Label l's caption changed
    std::optional<Announcement> announcement;

    // 1 <= button <= 8, 1 <= label <= 13.
    bool buttonCaptionChanged(int button) const { return (changedButtons >> (button - 1)) & 1u; }
    bool labelCaptionChanged(int label) const { return (changedLabels >> (label - 1)) & 1u; }
    bool isEmpty() const
    {
        return areas.count == 0 && !wholeDrawing && changedButtons == 0 && changedLabels == 0 && !announcement;
    }
};

class PressSession {
public:
    explicit PressSession(const ViewOptions& views = {});

    // What is on screen now: during a playback, the step being shown.
    const circuit::Panel& panel() const { return m_panel; }
    // The chosen views with the gate of the step on screen framed.
    const schematic::View& view() const { return m_view; }
    const ViewOptions& views() const { return m_views; }

    // Presses `button` (1..8); another number changes and shows nothing.
    Shown press(int button);

    bool isPlaying() const { return m_next < m_steps.size(); }
    // How long the step on screen is held before the next: the step time.
    int stepMilliseconds() const { return m_views.stepMilliseconds.value_or(kDefaultStepMilliseconds); }
    // The next step of the playback; nothing when none is running.
    Shown advance();
    // The playback's last step at once; nothing when none is running.
    Shown finish();
    // The step on screen (1..stepCount()) of the press being played or
    // played last, and how many it has; 0 of 0 before the first playback.
    int stepNumber() const { return int(m_next); }
    int stepCount() const { return int(m_steps.size()); }

    // Sets every view at once; see the rules above.
    Shown setViews(const ViewOptions& views);

private:
    // From the screen as `before` and `viewBefore` left it to what is shown now.
    Shown changesSince(const circuit::Panel& before, const schematic::View& viewBefore) const;
    void showStep(std::size_t step);
    // Shows step `step` of the playback; the press is announced with its last.
    Shown moveTo(std::size_t step);
    Announcement announce(int button);

    ViewOptions m_views;
    circuit::Panel m_panel;
    schematic::View m_view;
    std::vector<circuit::SteppedPanel> m_steps;  // of the press played last
    std::size_t m_next = 0;                      // the step after the one on screen
    int m_playedButton = 1;
    std::array<bool, circuit::kOverlayTotal> m_heard{};  // the levels as last announced
};

}  // namespace session
