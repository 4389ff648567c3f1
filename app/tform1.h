// The main window: the schematic, the eight input buttons and the thirteen
// labels, built from the tables, and the menu of views built from the core's
// table. Every move (a click, a step of the clock, a view, an exercise move)
// goes to the presenter; the window then copies out its update: repaints
// the areas it names, copies the captions that changed, says its lines, and
// shows the overflow line, the exercise and the timing diagram as the
// presenter words them. The presenter holds the whole state; the window
// keeps none of its own and only paces playbacks with its clock.
#pragma once

#include "overflow_line.h"
#include "schematic_view.h"
#include "step_clock.h"
#include "tbutton.h"
#include "tform.h"
#include "tlabel.h"

#include "circuit/panel.h"
#include "session/presenter.h"
#include "session/views_menu.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
namespace nand_adder {
class ExerciseWindow;
class TimingWindow;
}  // namespace nand_adder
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
    const circuit::Panel& panel() const { return session().panel(); }

    // The projector zoom, 1 (the classic size) to kMaxZoom: drawing, labels
    // and buttons enlarged together, pixel for pixel. Ctrl+Plus, Ctrl+Minus
    // and Ctrl+0 change it.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    // The views, all off in a new window; nothing remembers them. The
    // presenter keeps them and says what a change of them shows.
    void setViews(const session::ViewOptions& views);
    // A teacher's list of tasks: the exercise on, the list played in order;
    // an empty list changes nothing.
    void startTaskList(const std::vector<session::ExerciseTask>& tasks);
    const session::ViewOptions& views() const { return m_presenter.views(); }
    // Sets A and B (0..15) at once, as a lesson starts from them; a playback ends first.
    void setOperands(int a, int b);
    const schematic::View& view() const { return session().view(); }
    bool isPlaying() const { return session().isPlaying(); }
    // The timing diagram's window, while gate delays are on; nullptr before.
    TimingWindow* timingWindow() const { return m_timing; }
    // The exercise's window, while the exercise view is on; nullptr before.
    ExerciseWindow* exerciseWindow() const { return m_exerciseWindow; }
    const session::Presenter& presenter() const { return m_presenter; }
    const session::PressSession& session() const { return m_presenter.session(); }
    // What paces slow motion; nullptr: the window's own timer. `clock` must
    // outlive its use. A running playback is finished first.
    void setStepClock(StepClock* clock);

    // The menu of views that the right mouse button, the Menu key and
    // Shift+F10 open.
    QMenu* viewMenu() const { return m_viewMenu; }
    // The signed view's line on the sum (session::Presenter::overflowLine), in
    // the strip below the drawing; hidden while it has nothing to say.
    OverflowLine* overflowLine() const { return m_overflowLine; }

    // Showing the window places its extra windows first (placePanelWindows).
    void setVisible(bool visible) override;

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
    void framed() override;

private:
    void press(int button);
    // Shows what a move changed and says its lines, then holds a step of a
    // playback for its time before the next.
    void showUpdate(const session::Update& update);
    void say(const session::Update& update, const QStringList& opened);
    void activateNextWindow(bool forward);
    // Holds the step on screen for its time before the next; a step already
    // held keeps its time unless `stepMoved` or its time changed.
    void showNextStepLater(bool stepMoved);
    void showCaptions();
    void showLabel(int label);
    // Label `label`'s caption as the views show it (none for the sum in a blank view).
    QString shownLabelCaption(int label) const;
    void showOverflowLine();
    void showPaletteColours();
    // The timing diagram's and the exercise's windows, each made when its
    // view is first switched on and shown while it is on.
    // Returns a line for each window that opened.
    QStringList showPanelWindows(const session::Update& update);
    void makeExerciseWindow();
    // Places the timing diagram's and the exercise's windows that are
    // shown, beside this window where they fit (desktop/window_placement.h).
    void placePanelWindows();
    // Places them again where one of them has grown past the screen's edge.
    void keepPanelWindowsOnScreen();
    // A panel's window closed from its title bar: its view goes off.
    void closePanel(session::Panel panel);
    void buildViewMenu();
    void addTimingGatesMenu(const QString& title);
    void showMenu();
    void openViewMenuAtFocus();
    void openViewMenu(QPoint at);
    void clickGate(circuit::Net gate);

    session::Presenter m_presenter;
    int m_zoom = 1;
    SchematicView* m_schematic;
    std::array<TLabel*, circuit::kLabelCount> m_labels{};
    std::array<TButton*, circuit::kButtonCount> m_buttons{};

    TimerStepClock m_timerClock;
    StepClock* m_clock = &m_timerClock;
    int m_heldMilliseconds = 0;  // how long the step on screen is held; 0 while none is
    QMenu* m_viewMenu = nullptr;
    // Each entry of session::kViewsMenu with its action; no action for a separator.
    std::array<QAction*, session::kViewsMenu.size()> m_viewActions{};
    // A step time from the command line that no preset has: an entry like the
    // table's, after them, shown only while it is the step time.
    QAction* m_otherSpeedAction = nullptr;
    QMenu* m_timingGatesMenu = nullptr;  // a check item for each gate, by gateNumber
    OverflowLine* m_overflowLine = nullptr;
    schematic::Palette m_shownPalette = schematic::Palette::Classic;
    ExerciseWindow* m_exerciseWindow = nullptr;  // made when an exercise is first switched on
    TimingWindow* m_timing = nullptr;            // made when gate delays are first switched on
};

}  // namespace nand_adder
