// The main window: the schematic, the eight input buttons and the thirteen
// labels, built from the tables. A click goes to the press session; the
// window then repaints what the session says changed and copies the captions
// it names. The session holds the whole state; the window keeps none of its
// own and only paces slow motion with its clock.
#pragma once

#include "overflow_line.h"
#include "schematic_view.h"
#include "step_clock.h"
#include "tbutton.h"
#include "tform.h"
#include "tlabel.h"

#include "circuit/panel.h"
#include "session/press_session.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
namespace nand_adder {
class ExerciseWindow;
class TimingWindow;
}
class QActionGroup;
class QMenu;

namespace nand_adder {

inline constexpr QSize kClientSize{schematic::kClientWidth, schematic::kClientHeight};
inline constexpr QPoint kFramePosition{150, 112};

class TForm1 : public TForm {
    Q_OBJECT
public:
    TForm1();

    // 1 <= number <= 13 for labels, 1 <= number <= 8 for buttons.
    TLabel* label(int number) const { return m_labels[number - 1]; }
    TButton* button(int number) const { return m_buttons[number - 1]; }
    SchematicView* schematicView() const { return m_schematic; }
    const circuit::Panel& panel() const { return m_session.panel(); }

    // The projector zoom, 1 (the classic size) to kMaxZoom: drawing, labels
    // and buttons enlarged together, pixel for pixel. Ctrl+Plus, Ctrl+Minus
    // and Ctrl+0 change it.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    // The views, all off in a new window; nothing remembers them. The press
    // session keeps them and says what a change of them shows.
    void setViews(const session::ViewOptions& views);
    const session::ViewOptions& views() const { return m_session.views(); }
    // One view at a time, as the menu sets them. Slow motion: milliseconds
    // per step (session::kMinStepMilliseconds .. kMaxStepMilliseconds), or
    // none for instant presses; switching it off finishes a running playback.
    void setSlowMotion(std::optional<int> stepMilliseconds);
    std::optional<int> slowMotion() const { return m_session.views().stepMilliseconds; }
    void setMarks(bool shown);
    void setPalette(schematic::Palette palette);
    // Sets A and B (0..15) at once, as a lesson starts from them; a playback ends first.
    void setOperands(int a, int b);
    void setNumbers(circuit::NumberView numbers);
    const schematic::View& view() const { return m_session.view(); }
    bool isPlaying() const { return m_session.isPlaying(); }
    // The timing diagram's window, while gate delays are on; nullptr before.
    TimingWindow* timingWindow() const { return m_timing; }
    // The exercise's window, while the exercise view is on; nullptr before.
    ExerciseWindow* exerciseWindow() const { return m_exerciseWindow; }
    const session::PressSession& session() const { return m_session; }
    // What paces slow motion; nullptr: the window's own timer. `clock` must
    // outlive its use. A running playback is finished first.
    void setStepClock(StepClock* clock);

    // The menu of views that the right mouse button, the Menu key and
    // Shift+F10 open.
    QMenu* viewMenu() const { return m_viewMenu; }
    // The signed view's line on the sum (session::overflowText), in the strip
    // below the drawing; hidden while it has nothing to say.
    OverflowLine* overflowLine() const { return m_overflowLine; }

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

protected:
    // Tab, Shift+Tab and the arrow keys cycle through the eight buttons only.
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void press(int button);
    // Shows what the session says changed, and holds a step of slow motion
    // for its time before the next.
    void showChanges(const session::Shown& shown);
    void showNextStepLater();
    void showCaptions();
    // Label `label`'s caption as the views show it (none for the sum in a blank view).
    QString shownLabelCaption(int label) const;
    void showOverflowLine();
    void buildViewMenu();
    void showViewsInMenu();
    void openViewMenuAtFocus();
    void openViewMenu(QPoint at);
    void playWorstCase();
    // Adds the gate's row to the timing diagram, or takes it away.
    void toggleTimingGate(circuit::Net gate);
    // The exercise's moves, shown and, where a screen reader listens, said.
    void exerciseMove(const session::Shown& shown, const std::string& said = {});
    // The check's verdict and the tally, as said after a check.
    std::string checkedText() const;
    void nextTask();

    session::PressSession m_session;
    int m_zoom = 1;
    SchematicView* m_schematic;
    std::array<TLabel*, circuit::kLabelCount> m_labels{};
    std::array<TButton*, circuit::kButtonCount> m_buttons{};

    TimerStepClock m_timerClock;
    StepClock* m_clock = &m_timerClock;
    QMenu* m_viewMenu = nullptr;
    QAction* m_slowAction = nullptr;
    QActionGroup* m_speedGroup = nullptr;
    QAction* m_otherSpeedAction = nullptr;  // a speed from the command line that no preset has
    QAction* m_marksAction = nullptr;
    QAction* m_paletteAction = nullptr;
    QAction* m_delaysAction = nullptr;
    QActionGroup* m_numbersGroup = nullptr;  // unsigned, signed, hex; data: circuit::NumberView
    OverflowLine* m_overflowLine = nullptr;
    QMenu* m_timingGatesMenu = nullptr;  // a check item for each gate, by gateNumber
    QAction* m_exerciseAction = nullptr;
    QAction* m_hideAllAction = nullptr;
    ExerciseWindow* m_exerciseWindow = nullptr;  // made when an exercise is first switched on
    TimingWindow* m_timing = nullptr;  // made when gate delays are first switched on
};

}  // namespace nand_adder
