#include "tform1.h"

#include "accessible/accessibility.h"
#include "accessible/schematic_accessible.h"
#include "exercise_window.h"
#include "timing_window.h"
#include "translations.h"

#include "circuit/toggle.h"
#include "desktop/command_line.h"
#include "desktop/window_placement.h"
#include "schematic/controls.h"
#include "schematic/scene.h"
#include "session/spoken.h"
#include "session/views_menu.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRandomGenerator>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <utility>

namespace nand_adder {

namespace {
using ClickHandler = void (TForm1::*)();
// Indexed by button number less one, so the order must follow the button numbers.
constexpr std::array<ClickHandler, circuit::kButtonCount> kClickHandlers{
    &TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click, &TForm1::Button4Click,
    &TForm1::Button5Click, &TForm1::Button6Click, &TForm1::Button7Click, &TForm1::Button8Click,
};

using session::kViewsMenu;
using session::ViewsCommand;

// The signed view's line lies in the empty band above the sum wire S0,
// right of stage 0.
constexpr schematic::Rect kOverflowLineBox{262, 4, 450, 36};
// Checked at compile time over the whole scene: moving an item into the box, or the box onto an
// item, stops the build.
static_assert(std::none_of(schematic::kScene.begin(), schematic::kScene.end(),
                           [](const schematic::SceneEntry& item) {
                               return schematic::extent(item).intersects(kOverflowLineBox);
                           }),
              "the overflow line covers no wire or gate");

// A rectangle as the core's geometry holds it.
schematic::Rect coreRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// The views menu's keys, named as a browser names them (KeyboardEvent.key), as Qt's.
QKeySequence keyNamed(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Qt::Key>, 6> kKeys{{
        {"F5", Qt::Key_F5},
        {"p", Qt::Key_P},
        {"PageDown", Qt::Key_PageDown},
        {"PageUp", Qt::Key_PageUp},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
    }};
    for (const auto& [browserName, key] : kKeys)
        if (browserName == name)
            return {key};
    // An unknown name gives an empty sequence, which no key triggers, so a new key in the menu's
    // table needs a row above as well.
    return {};
}

QString buttonName(int button) { return QString::fromStdString(translatedText(schematic::buttonName(button))); }

}  // namespace

TForm1::TForm1()
    : TForm(QStringLiteral("Sčítačka 4-bitová"), kFramePosition, kClientSize), m_presenter(translatedText),
      m_schematic(new SchematicView(nullptr, m_presenter))
{
    // The accessible gates ask for their texts as they are read.
    m_presenter.setGateTextsInUpdates(false);
    // Created in painting order: a later control lies above an earlier one.
    for (const schematic::SceneEntry& item : schematic::kScene) {
        const QPoint topLeft(item.x, item.y);
        if (item.kind == schematic::ItemKind::Label) {
            const schematic::LabelLook& look = schematic::kLabelLooks[item.control - 1];
            m_labels[item.control - 1] = new TLabel(m_schematic, item, look, classicFont(look.pixelHeight, look.bold),
                                                    QColor::fromRgb(schematic::rgb32(look.colour)));
        } else if (item.kind == schematic::ItemKind::Button) {
            auto* button
                = new TButton(m_schematic, QRect(topLeft, QSize(schematic::kButtonSize, schematic::kButtonSize)),
                              classicFont(schematic::kButtonFontPixelHeight, true), buttonName(item.control),
                              QString::fromStdString(m_presenter.texts().buttonDescriptions[item.control - 1]));
            connect(button, &QPushButton::clicked, this, kClickHandlers[item.control - 1]);
            m_buttons[item.control - 1] = button;
        }
    }
    m_overflowLine = new OverflowLine(
        m_schematic, QRect(kOverflowLineBox.x, kOverflowLineBox.y, kOverflowLineBox.width, kOverflowLineBox.height));
    m_overflowLine->setObjectName(QStringLiteral("overflowLine"));
    showCaptions();
    setCanvas(m_schematic);
    buildViewMenu();
    m_buttons[0]->setFocus(Qt::OtherFocusReason);
    // During an exercise a click on a sum readout cycles that bit's prediction.
    for (int bit = 0; bit < session::kSumBitCount; ++bit)
        connect(m_labels[circuit::kLabelSumBit0 - 1 + bit], &TLabel::clicked, this,
                [this, bit] { showUpdate(m_presenter.cycleSumBit(bit)); });
    connect(m_schematic, &SchematicView::gateClicked, this, &TForm1::clickGate);

    const auto zoomBy = [this](int step) { setZoom(step == 0 ? 1 : m_zoom + step); };
    for (const auto& [keys, step] :
         {std::pair{QKeySequence(QKeySequence::ZoomIn), 1}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
          std::pair{QKeySequence(QKeySequence::ZoomOut), -1}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_0), 0}})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [zoomBy, step = step] { zoomBy(step); });
}

void TForm1::setZoom(int zoom)
{
    zoom = std::clamp(zoom, 1, kMaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_schematic->setZoom(zoom);
    for (TLabel* label : m_labels)
        label->setZoom(zoom);
    for (TButton* button : m_buttons)
        button->setZoom(zoom);
    m_overflowLine->setZoom(zoom);
    if (m_timing)
        m_timing->setZoom(zoom);
    fitOnScreen(kClientSize * zoom);
    placePanelWindows();
}

void TForm1::Button1Click() { press(1); }
void TForm1::Button2Click() { press(2); }
void TForm1::Button3Click() { press(3); }
void TForm1::Button4Click() { press(4); }
void TForm1::Button5Click() { press(5); }
void TForm1::Button6Click() { press(6); }
void TForm1::Button7Click() { press(7); }
void TForm1::Button8Click() { press(8); }

// A click that brought the focus has had its bit said with the focus.
void TForm1::press(int button)
{
    // Taking the flag also clears it, so it is read once for each press and passed on; a second
    // read would give false.
    showUpdate(m_presenter.press(button, m_buttons[button - 1]->takePressCameWithFocus()));
}

void TForm1::clickGate(circuit::Net gate) { showUpdate(m_presenter.clickGate(gate)); }

void TForm1::showUpdate(const session::Update& update)
{
    const session::Shown& shown = update.shown;
    m_schematic->show(shown);
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        if (shown.buttonCaptionChanged(button))
            m_buttons[button - 1]->setCaption(QString::fromStdString(panel().buttonCaption(button)));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        if (shown.labelCaptionChanged(label))
            showLabel(label);
    if (update.overflowChanged)
        showOverflowLine();
    if (update.viewsChanged)
        showPaletteColours();
    if (update.menuChanged)
        showMenu();
    QStringList opened;
    if (update.viewsChanged || update.exerciseChanged || update.timingChanged)
        opened = showPanelWindows(update);
    // Nothing to do while no screen reader listens.
    if ((!update.spoken.empty() || !opened.isEmpty()) && QAccessible::isActive())
        say(update, opened);
    showNextStepLater(shown.stepMoved);
}

// Each line once, in order, in the window that has the keyboard: a screen
// reader hears it there. The windows that opened come first. The press's
// announcement, the last line when the update has one, goes with the gates
// whose levels it changed.
void TForm1::say(const session::Update& update, const QStringList& opened)
{
    QWidget* active = QApplication::activeWindow();
    const bool aside = active != nullptr && (active == m_timing || active == m_exerciseWindow);
    const auto sayLine = [this, active, aside](const QString& text) {
        if (!aside || !announceIn(active, text))
            announceText(m_schematic, text);
    };
    for (const QString& line : opened)
        sayLine(line);
    for (std::size_t line = 0; line < update.spoken.size(); ++line) {
        const QString text = QString::fromStdString(update.spoken[line]);
        if (update.shown.announcement && line + 1 == update.spoken.size()) {
            if (aside)
                announceIn(active, text);
            // The gates' changes go to the drawing's objects, wherever the line was said.
            announcePress(m_schematic, update.shown.announcement->levelsBefore, aside ? QString() : text);
        } else {
            sayLine(text);
        }
    }
}

// F6 and Shift+F6: the next or previous of the program's windows on screen.
void TForm1::activateNextWindow(bool forward)
{
    QList<QWidget*> shown{this};
    for (QWidget* window : std::initializer_list<QWidget*>{m_timing, m_exerciseWindow})
        if (window && window->isVisible())
            shown << window;
    const qsizetype at = std::max<qsizetype>(shown.indexOf(QApplication::activeWindow()), 0);
    QWidget* next = shown[(at + (forward ? 1 : shown.size() - 1)) % shown.size()];
    next->raise();
    next->activateWindow();
}

// The window's background and its labels' texts in the palette's colours;
// the drawing's own come from the core's painter.
void TForm1::showPaletteColours()
{
    if (views().palette == m_shownPalette)
        return;
    m_shownPalette = views().palette;
    const auto colour = [](schematic::Rgb rgb) { return QColor::fromRgb(schematic::rgb32(rgb)); };
    const schematic::PaletteColours& colours = schematic::paletteColours(m_shownPalette);
    setWindowColours(colour(colours.background), colour(colours.ink));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        m_labels[label - 1]->setColours(
            colour(schematic::labelColour(schematic::kLabelLooks[std::size_t(label - 1)], m_shownPalette)),
            colour(colours.background));
}

void TForm1::showOverflowLine() { m_overflowLine->setLine(QString::fromStdString(m_presenter.overflowLine())); }

// Starts the wait for one step. When it ends, the callback advances the presenter and shows the
// result, which leads back here for the next wait, until isPlaying gives false. m_heldMilliseconds
// is the length of the wait now running, or 0 when there is none.
void TForm1::showNextStepLater(bool stepMoved)
{
    if (!isPlaying()) {
        m_clock->stop();
        m_heldMilliseconds = 0;
        return;
    }
    const int milliseconds = session().stepMilliseconds();
    // An update that neither moves a step nor changes the speed leaves the running wait alone;
    // restarting it would put the step off each time. A change from 500 to 200 ms during a wait
    // starts a new one of 200.
    if (!stepMoved && milliseconds == m_heldMilliseconds)
        return;
    m_heldMilliseconds = milliseconds;
    m_clock->start(milliseconds, [this] {
        // Cleared before advancing: otherwise the call that follows could take the wait just ended
        // for one still running, and playback at an unchanged speed could stall.
        m_heldMilliseconds = 0;
        showUpdate(m_presenter.advance());
    });
}

QStringList TForm1::showPanelWindows(const session::Update& update)
{
    // Each extra window lives beside this one, only while its view is on,
    // and is placed as it opens.
    QStringList opened;
    const session::TimingPanel& timing = m_presenter.timingPanel();
    if (timing.shown && !m_timing) {
        m_timing = new TimingWindow(this, QString::fromStdString(m_presenter.texts().timingTitle));
        leaveKeypadToScreenReader(m_timing);
        m_timing->setZoom(m_zoom);
        connect(m_timing, &TimingWindow::closed, this, [this] { closePanel(session::Panel::Timing); });
    }
    const session::ExercisePanel& exercise = m_presenter.exercisePanel();
    if (exercise.shown && !m_exerciseWindow)
        makeExerciseWindow();
    if (m_timing && (update.timingChanged || update.viewsChanged))
        m_timing->showPanel(timing);
    // The exercise's window follows the presenter only while it is open.
    if (m_exerciseWindow && (update.viewsChanged || (update.exerciseChanged && m_exerciseWindow->isVisible())))
        m_exerciseWindow->showPanel(exercise);
    if (!update.viewsChanged) {
        keepPanelWindowsOnScreen();
        return opened;
    }
    const bool timingOpens = m_timing != nullptr && timing.shown && isVisible() && !m_timing->isVisible();
    const bool exerciseOpens
        = m_exerciseWindow != nullptr && exercise.shown && isVisible() && !m_exerciseWindow->isVisible();
    if (timingOpens || exerciseOpens)
        placePanelWindows();
    else
        keepPanelWindowsOnScreen();
    if (m_timing)
        m_timing->setVisible(timing.shown && isVisible());
    if (m_exerciseWindow)
        m_exerciseWindow->setVisible(exercise.shown && isVisible());
    if (timingOpens)
        opened << QString::fromStdString(m_presenter.texts().timingOpened);
    if (exerciseOpens)
        opened << QString::fromStdString(m_presenter.texts().exerciseOpened);
    return opened;
}

void TForm1::placePanelWindows()
{
    std::vector<QWidget*> windows;
    if (m_timing && m_presenter.timingPanel().shown)
        windows.push_back(m_timing);
    if (m_exerciseWindow && m_presenter.exercisePanel().shown)
        windows.push_back(m_exerciseWindow);
    const QRect available = availableArea();
    if (windows.empty() || available.isEmpty())
        return;
    std::vector<schematic::Size> frames;
    frames.reserve(windows.size());
    for (const QWidget* window : windows) {
        const QSize size = outerFrame(*window).size();
        frames.push_back({size.width(), size.height()});
    }
    // The title bar, so that this window can still be moved, and the
    // buttons and readouts, which an exercise needs in sight.
    const QRect frame = outerFrame(*this);
    const QPoint client = clientOffset(*this);
    std::vector<schematic::Rect> keepClear{{0, 0, frame.width(), client.y()}};
    for (const QWidget* control : m_buttons)
        keepClear.push_back(coreRect(QRect(control->mapTo(this, QPoint(0, 0)) + client, control->size())));
    for (const QWidget* control : m_labels)
        keepClear.push_back(coreRect(QRect(control->mapTo(this, QPoint(0, 0)) + client, control->size())));
    const WindowPlacement placement
        = placeWindows(coreRect(available), coreRect(frame), frames, keepClear, clientOffset(*windows.front()).y());
    const QPoint main(placement.main.x, placement.main.y);
    if (main != frame.topLeft())
        move(main);
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i]->move(placement.extras[i].x, placement.extras[i].y);
}

void TForm1::keepPanelWindowsOnScreen()
{
    const QRect available = availableArea();
    for (const QWidget* window : {static_cast<QWidget*>(m_timing), static_cast<QWidget*>(m_exerciseWindow)})
        if (window != nullptr && window->isVisible() && !available.isEmpty()
            && !available.contains(outerFrame(*window))) {
            placePanelWindows();
            return;
        }
}

void TForm1::framed() { placePanelWindows(); }

void TForm1::closePanel(session::Panel panel)
{
    // Closing the program closes its extra windows too: nothing to switch off then.
    if (isVisible())
        showUpdate(m_presenter.closePanel(panel));
}

void TForm1::makeExerciseWindow()
{
    ExerciseWindow::Moves moves{
        [this](int bit) { showUpdate(m_presenter.cycleSumBit(bit)); },
        [this](const std::string& typed) { showUpdate(m_presenter.typeSum(typed)); },
        [this](circuit::Net gate) { showUpdate(m_presenter.cycleGate(gate)); },
        [this](circuit::Net gate) { showUpdate(m_presenter.tellGate(gate)); },
        [this](const std::string& typed) { showUpdate(m_presenter.check(typed)); },
        [this] { showUpdate(m_presenter.nextTask(QRandomGenerator::global()->generate())); },
    };
    m_exerciseWindow = new ExerciseWindow(this, m_presenter.texts(), std::move(moves));
    leaveKeypadToScreenReader(m_exerciseWindow);
    connect(m_exerciseWindow, &ExerciseWindow::closed, this, [this] { closePanel(session::Panel::Exercise); });
}

void TForm1::setViews(const session::ViewOptions& views) { showUpdate(m_presenter.setViews(views)); }

void TForm1::setOperands(int a, int b) { showUpdate(m_presenter.setOperands(a, b)); }

void TForm1::startTaskList(const std::vector<session::ExerciseTask>& tasks)
{
    if (!tasks.empty())
        showUpdate(m_presenter.startTaskList(tasks));
}

// The old clock is stopped while m_clock still points to it; swapped first, it could later fire a
// callback that advances the presenter. Null brings back the window's own timer clock. The pointer
// is merely kept, so a clock passed in must outlive its use here.
void TForm1::setStepClock(StepClock* clock)
{
    m_clock->stop();
    m_heldMilliseconds = 0;
    showUpdate(m_presenter.finish());
    m_clock = clock ? clock : &m_timerClock;
}

// The menu as the core's table has it. The playback's keys work with the
// menu closed, none of them a key the buttons use.
void TForm1::buildViewMenu()
{
    m_viewMenu = new QMenu(this);
    m_viewMenu->setAccessibleName(QString::fromStdString(m_presenter.texts().views));
    QActionGroup* group = nullptr;  // of the entries of one choice: the step times, the number views
    for (std::size_t i = 0; i < kViewsMenu.size(); ++i) {
        const session::ViewsMenuEntry& entry = kViewsMenu[i];
        const bool last = i + 1 == kViewsMenu.size();
        if (entry.command == ViewsCommand::Separator) {
            // One that ends the table is for what a front end adds after it; the window adds nothing.
            if (!last)
                m_viewMenu->addSeparator();
            continue;
        }
        const QString words = QString::fromStdString(session::wordsOf(entry, translatedText));
        if (entry.command == ViewsCommand::TimingGates) {
            addTimingGatesMenu(words);
            m_viewActions[i] = m_timingGatesMenu->menuAction();
            continue;
        }
        QAction* action = m_viewMenu->addAction(words);
        action->setCheckable(session::isCheckable(entry));
        connect(action, &QAction::triggered, this, [this, i](bool on) { showUpdate(m_presenter.chooseEntry(i, on)); });
        m_viewActions[i] = action;
        QList<QKeySequence> keys;
        for (std::string_view key : entry.keys)
            if (!key.empty())
                keys << keyNamed(key);
        if (!keys.isEmpty()) {
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        const bool oneOfAChoice = entry.command == ViewsCommand::StepTime || entry.command == ViewsCommand::Numbers;
        if (!oneOfAChoice)
            continue;
        if (i == 0 || kViewsMenu[i - 1].command != entry.command)
            group = new QActionGroup(this);
        group->addAction(action);
        if (entry.command == ViewsCommand::StepTime && (last || kViewsMenu[i + 1].command != entry.command)) {
            m_otherSpeedAction = m_viewMenu->addAction(QString());
            m_otherSpeedAction->setCheckable(true);
            m_otherSpeedAction->setVisible(false);
            group->addAction(m_otherSpeedAction);
            connect(m_otherSpeedAction, &QAction::triggered, this,
                    [this](bool on) { showUpdate(m_presenter.chooseEntry(session::Presenter::kOtherStepTime, on)); });
        }
    }

    // After the table: the window's own key to its other windows.
    m_viewMenu->addSeparator();
    for (const auto& [words, keys, forward] :
         {std::tuple{QString::fromStdString(m_presenter.texts().nextWindow), QKeySequence(Qt::Key_F6), true},
          std::tuple{QString::fromStdString(m_presenter.texts().previousWindow), QKeySequence(Qt::SHIFT | Qt::Key_F6),
                     false}}) {
        QAction* action = m_viewMenu->addAction(words);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, [this, forward = forward] { activateNextWindow(forward); });
        addAction(action);
    }

    auto* open = new QAction(this);
    open->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    open->setShortcutContext(Qt::WindowShortcut);
    connect(open, &QAction::triggered, this, &TForm1::openViewMenuAtFocus);
    addAction(open);
    showMenu();
}

// The keyboard's way to what a click on a gate does: a check item per gate,
// stage by stage.
void TForm1::addTimingGatesMenu(const QString& title)
{
    m_timingGatesMenu = m_viewMenu->addMenu(title);
    for (int stage = 0; stage < session::kStageCount; ++stage) {
        if (stage > 0)
            m_timingGatesMenu->addSeparator();
        // The whole gate table is gone through for each stage, so the items are grouped by stage
        // whatever the table's order; within a stage they keep that order.
        for (const circuit::Gate& gate : circuit::kGates) {
            if (session::stageOf(gate.output) != stage)
                continue;
            const std::string_view name = circuit::netName(gate.output);
            QAction* item = m_timingGatesMenu->addAction(QString::fromLatin1(name.data(), qsizetype(name.size())));
            item->setCheckable(true);
            // showViewsInMenu finds the gates to tick by this number.
            item->setData(circuit::index(gate.output));
            connect(item, &QAction::triggered, this,
                    [this, output = gate.output] { showUpdate(m_presenter.toggleTimingGate(output)); });
        }
    }
}

// The ticks, the entries enabled and the step time as the presenter shows the menu.
void TForm1::showMenu()
{
    const session::MenuState& menu = m_presenter.menu();
    for (std::size_t i = 0; i < kViewsMenu.size(); ++i) {
        QAction* action = m_viewActions[i];
        if (action == nullptr)
            continue;
        action->setEnabled(menu.entries[i].enabled);
        if (session::isCheckable(kViewsMenu[i]))
            action->setChecked(menu.entries[i].checked);
    }
    m_otherSpeedAction->setVisible(menu.otherStepTime);
    m_otherSpeedAction->setText(QString::fromStdString(menu.stepWords));
    if (menu.otherStepTime)
        m_otherSpeedAction->setChecked(true);
    for (QAction* item : m_timingGatesMenu->actions()) {
        if (item->isSeparator())
            continue;
        const session::TimingGateItem& shown
            = menu.gates[std::size_t(schematic::gateNumber(circuit::Net(item->data().toInt())))];
        item->setChecked(shown.checked);
        item->setEnabled(shown.enabled);
    }
}

// Placed before the window is shown, while a move still places its frame
// where the window system has not framed it yet.
void TForm1::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (m_exerciseWindow && m_presenter.exercisePanel().shown)
            m_exerciseWindow->showPanel(m_presenter.exercisePanel());
        placePanelWindows();
    }
    TForm::setVisible(visible);
}

void TForm1::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (m_timing && m_presenter.timingPanel().shown)
        m_timing->show();
    if (m_exerciseWindow && m_presenter.exercisePanel().shown)
        m_exerciseWindow->show();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    openViewMenu(event->globalPos());
    event->accept();
}

// From the keyboard the menu opens at the focused button.
void TForm1::openViewMenuAtFocus()
{
    const QWidget* focused = QApplication::focusWidget();
    // The focus may be nowhere or in another window, such as the exercise; the menu then opens at
    // the middle of the schematic.
    const QWidget* anchor = focused && isAncestorOf(focused) ? focused : m_schematic;
    openViewMenu(anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() / 2)));
}

// The menu takes the keyboard as it opens: a screen reader follows it there
// and says its name, whichever way it was opened.
void TForm1::openViewMenu(QPoint at)
{
    // Unlike exec, popup returns at once, so the focus event below is sent while the menu is open.
    m_viewMenu->popup(at);
    QAccessibleEvent focus(m_viewMenu, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

QString TForm1::shownLabelCaption(int label) const
{
    return QString::fromStdString(std::string(schematic::shownLabelCaption(panel(), view(), label)));
}

void TForm1::showCaptions()
{
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        m_buttons[button - 1]->setCaption(QString::fromStdString(panel().buttonCaption(button)));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        showLabel(label);
}

// A readout's caption, and what a screen reader hears for it as the presenter says it.
void TForm1::showLabel(int label)
{
    const bool readout = schematic::kLabelLooks[std::size_t(label - 1)].meaning.text != nullptr;
    m_labels[label - 1]->setCaption(shownLabelCaption(label),
                                    readout ? QString::fromStdString(m_presenter.readoutText(label)) : QString());
}

// A button passes the request up through its parents to the window, so Tab and the arrow keys
// handled in TButton both end here. The focus goes round the buttons in number order; with none
// focused, the count starts from the first.
bool TForm1::focusNextPrevChild(bool next)
{
    int focused = 0;
    for (int i = 0; i < circuit::kButtonCount; ++i)
        if (m_buttons[i]->hasFocus())
            focused = i;
    // Going back adds kButtonCount - 1 instead of subtracting 1, which keeps the remainder from
    // going negative. With eight buttons, back from index 0 gives 7 % 8 = 7, and forward from 7
    // gives 8 % 8 = 0.
    const int target = (focused + (next ? 1 : circuit::kButtonCount - 1)) % circuit::kButtonCount;
    m_buttons[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace nand_adder
