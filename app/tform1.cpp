#include "tform1.h"

#include "accessible/schematic_accessible.h"
#include "command_line.h"
#include "exercise_window.h"
#include "timing_window.h"
#include "translations.h"

#include "circuit/toggle.h"
#include "schematic/controls.h"
#include "schematic/scene.h"
#include "session/spoken.h"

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
#include <utility>

namespace nand_adder {

namespace {
using ClickHandler = void (TForm1::*)();
constexpr std::array<ClickHandler, circuit::kButtonCount> kClickHandlers{
    &TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click, &TForm1::Button4Click,
    &TForm1::Button5Click, &TForm1::Button6Click, &TForm1::Button7Click, &TForm1::Button8Click,
};

constexpr int kDefaultStepMilliseconds = session::kDefaultStepMilliseconds;
using session::kPresetStepMilliseconds;

// The signed view's line lies in the empty band above the sum wire S0,
// right of stage 0.
constexpr schematic::Rect kOverflowLineBox{262, 4, 450, 36};
static_assert(std::none_of(schematic::kScene.begin(), schematic::kScene.end(),
                           [](const schematic::SceneEntry& item) {
                               return schematic::extent(item).intersects(kOverflowLineBox);
                           }),
              "the overflow line covers no wire or gate");

QString buttonName(int button) { return QString::fromStdString(translatedText(schematic::buttonName(button))); }

QString buttonDescription(circuit::Net input)
{
    const QChar operand = QChar::fromLatin1(circuit::operandOf(input));
    switch (const int bit = circuit::bitOf(input)) {
    case 0:
        return TForm1::tr("Operand %1, bit 0 (least significant)").arg(operand);
    case 3:
        return TForm1::tr("Operand %1, bit %2 (most significant)").arg(operand).arg(bit);
    default:
        return TForm1::tr("Operand %1, bit %2").arg(operand).arg(bit);
    }
}
}  // namespace

TForm1::TForm1()
    : TForm(QStringLiteral("Sčítačka 4-bitová"), kFramePosition, kClientSize),
      m_schematic(new SchematicView(nullptr, m_session.panel()))
{
    // Created in painting order: a later control lies above an earlier one.
    for (const schematic::SceneEntry& item : schematic::kScene) {
        const QPoint topLeft(item.x, item.y);
        if (item.kind == schematic::ItemKind::Label) {
            const schematic::LabelLook& look = schematic::kLabelLooks[item.control - 1];
            m_labels[item.control - 1] = new TLabel(
                m_schematic, topLeft, classicFont(look.pixelHeight, look.bold),
                QColor::fromRgb(schematic::rgb32(look.colour)),
                look.meaning.text ? QCoreApplication::translate(look.meaning.context, look.meaning.text) : QString());
        } else if (item.kind == schematic::ItemKind::Button) {
            const circuit::Net input = circuit::inputOfButton(item.control);
            auto* button = new TButton(m_schematic, QRect(topLeft, QSize(schematic::kButtonSize, schematic::kButtonSize)),
                                          classicFont(schematic::kButtonFontPixelHeight, true), buttonName(item.control),
                                          buttonDescription(input));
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
        connect(m_labels[circuit::kLabelSumBit0 - 1 + bit], &TLabel::clicked, this, [this, bit] {
            if (m_session.isPredicting())
                exerciseMove(m_session.cycleSumBitPrediction(bit));
        });
    // With gate delays on, a click on a gate adds its row to the timing
    // diagram or takes it away; otherwise the drawing takes no clicks.
    connect(m_schematic, &SchematicView::gateClicked, this, [this](circuit::Net gate) {
        if (m_session.isPredicting()) {
            m_session.cycleGatePrediction(gate);
            exerciseMove({});
        } else if (m_session.views().gateDelays) {
            toggleTimingGate(gate);
        }
    });

    const auto zoomBy = [this](int step) { setZoom(step == 0 ? 1 : m_zoom + step); };
    for (const auto& [keys, step] : {std::pair{QKeySequence(QKeySequence::ZoomIn), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                                     std::pair{QKeySequence(QKeySequence::ZoomOut), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_0), 0}})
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
    fitOnScreen(kClientSize * zoom);
}

void TForm1::Button1Click() { press(1); }
void TForm1::Button2Click() { press(2); }
void TForm1::Button3Click() { press(3); }
void TForm1::Button4Click() { press(4); }
void TForm1::Button5Click() { press(5); }
void TForm1::Button6Click() { press(6); }
void TForm1::Button7Click() { press(7); }
void TForm1::Button8Click() { press(8); }

void TForm1::press(int button)
{
    // In an exercise the task's own button checks the prediction and the
    // others wait for it: either is said, and shown in the exercise window.
    const bool predicting = m_session.isPredicting();
    const session::Shown shown = m_session.press(button);
    if (shown.pressLocked) {
        const std::string note = session::exerciseLockedText(m_session.exercise().task(), translatedText);
        exerciseMove(shown, note);
        if (m_exerciseWindow)
            m_exerciseWindow->showNote(QString::fromStdString(note));
    } else if (predicting) {
        exerciseMove(shown, checkedText());
    } else {
        showChanges(shown);
    }
}

void TForm1::showChanges(const session::Shown& shown)
{
    m_schematic->show(shown, m_session.view());
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        if (shown.buttonCaptionChanged(button))
            m_buttons[button - 1]->setCaption(QString::fromStdString(m_session.panel().buttonCaption(button)));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        if (shown.labelCaptionChanged(label))
            m_labels[label - 1]->setCaption(shownLabelCaption(label));
    showOverflowLine();
    // Whatever moved the exercise (a press, a check, a task set), its window
    // follows while it is open; opening it shows the session afresh.
    if (m_exerciseWindow && m_exerciseWindow->isVisible())
        m_exerciseWindow->showSession(m_session);
    if (shown.stepMoved && m_timing && m_session.delays()) {
        m_timing->showSession(m_session);
        // Each gate delay is said in one line; the settled press is announced below.
        if (QAccessible::isActive() && !shown.announcement)
            announceText(m_schematic, QString::fromStdString(session::delayStepText(
                                          *m_session.delays(), m_session.stepNumber() - 1, translatedText)));
    }
    // What a screen reader says after the press; nothing to do while none
    // listens. A click that brought the focus has had its bit said with the
    // focus: the sum alone follows.
    if (shown.announcement && QAccessible::isActive()) {
        const int button = shown.announcement->button;
        TButton* pressed = m_buttons[button - 1];
        announcePress(m_schematic, shown.announcement->levelsBefore, button, pressed->accessibleName(),
                      !pressed->takePressCameWithFocus(), m_overflowLine->text());
    }
    showNextStepLater();
}

void TForm1::showOverflowLine()
{
    m_overflowLine->setLine(QString::fromStdString(session::overflowText(m_session, translatedText)));
}

void TForm1::showNextStepLater()
{
    if (m_session.isPlaying())
        m_clock->start(m_session.stepMilliseconds(), [this] { showChanges(m_session.advance()); });
    else
        m_clock->stop();
}

void TForm1::setViews(const session::ViewOptions& views)
{
    showChanges(m_session.setViews(views));
    showViewsInMenu();
    // The timing diagram lives beside the window, only while the view is on.
    if (views.gateDelays && !m_timing) {
        m_timing = new TimingWindow(this);
        m_timing->move(frameGeometry().topRight() + QPoint(8, 0));
        m_timing->showSession(m_session);
    }
    if (m_timing)
        m_timing->setVisible(views.gateDelays && isVisible());
    // So does the exercise.
    const bool exercising = views.exercise != session::ExerciseView::Off;
    if (exercising && !m_exerciseWindow) {
        ExerciseWindow::Moves moves{
            [this](int bit) { exerciseMove(m_session.cycleSumBitPrediction(bit)); },
            [this](int sum) { exerciseMove(m_session.predictSum(sum)); },
            [this](circuit::Net gate) {
                m_session.cycleGatePrediction(gate);
                exerciseMove({});
            },
            [this] {
                const session::Shown shown = m_session.checkPrediction();
                exerciseMove(shown, checkedText());
            },
            [this] { nextTask(); },
        };
        m_exerciseWindow = new ExerciseWindow(this, std::move(moves));
        m_exerciseWindow->move(frameGeometry().bottomLeft() + QPoint(0, 8));
    }
    if (m_exerciseWindow) {
        const bool starts = exercising && !m_exerciseWindow->isVisible() && isVisible();
        m_exerciseWindow->showSession(m_session);
        m_exerciseWindow->setVisible(exercising && isVisible());
        if (starts && QAccessible::isActive())
            announceText(m_schematic, m_exerciseWindow->taskText());
    }
}

void TForm1::exerciseMove(const session::Shown& shown, const std::string& said)
{
    showChanges(shown);
    if (!said.empty() && QAccessible::isActive())
        announceText(m_schematic, QString::fromStdString(said));
}

std::string TForm1::checkedText() const
{
    const session::Exercise& exercise = m_session.exercise();
    if (!exercise.verdict())
        return {};
    return session::exerciseVerdictText(*exercise.verdict(), exercise.task(), translatedText) + ' ' +
           session::exerciseTallyText(exercise, translatedText);
}

void TForm1::nextTask()
{
    const session::Shown shown = m_session.setTask(session::taskFrom(QRandomGenerator::global()->generate()));
    exerciseMove(shown, session::exerciseTaskText(m_session.exercise().task(), translatedText));
}

// Played as gate delays, the worst case's point being its ten delays.
void TForm1::playWorstCase()
{
    session::ViewOptions views = m_session.views();
    views.gateDelays = true;
    setViews(views);
    const session::Shown shown = m_session.playFrom(session::kWorstCase);
    // In an exercise the worst case is the next task, said as Next says it.
    if (m_session.isPredicting())
        exerciseMove(shown, session::exerciseTaskText(m_session.exercise().task(), translatedText));
    else
        showChanges(shown);
}

void TForm1::setOperands(int a, int b) { showChanges(m_session.setOperands(a, b)); }

void TForm1::toggleTimingGate(circuit::Net gate)
{
    m_session.toggleTimingGate(gate);
    if (m_timing)
        m_timing->showSession(m_session);
    showViewsInMenu();
}

void TForm1::setSlowMotion(std::optional<int> stepMilliseconds)
{
    session::ViewOptions views = m_session.views();
    views.stepMilliseconds = stepMilliseconds;
    setViews(views);
}

void TForm1::setMarks(bool shown)
{
    session::ViewOptions views = m_session.views();
    views.marks = shown;
    setViews(views);
}

void TForm1::setPalette(schematic::Palette palette)
{
    session::ViewOptions views = m_session.views();
    views.palette = palette;
    setViews(views);
}

void TForm1::setNumbers(circuit::NumberView numbers)
{
    session::ViewOptions views = m_session.views();
    views.numbers = numbers;
    setViews(views);
}

void TForm1::setStepClock(StepClock* clock)
{
    m_clock->stop();
    showChanges(m_session.finish());
    m_clock = clock ? clock : &m_timerClock;
}

void TForm1::buildViewMenu()
{
    m_viewMenu = new QMenu(this);
    m_viewMenu->setAccessibleName(tr("Views"));
    m_slowAction = m_viewMenu->addAction(tr("&Slow motion"));
    m_slowAction->setCheckable(true);
    connect(m_slowAction, &QAction::toggled, this, [this](bool on) {
        const QAction* speed = m_speedGroup->checkedAction();
        setSlowMotion(on ? std::optional<int>(speed ? speed->data().toInt() : kDefaultStepMilliseconds)
                         : std::nullopt);
    });

    m_speedGroup = new QActionGroup(this);
    const auto addSpeed = [this](int milliseconds) {
        QAction* speed = m_viewMenu->addAction(tr("%1 ms per step").arg(milliseconds));
        speed->setCheckable(true);
        speed->setData(milliseconds);
        m_speedGroup->addAction(speed);
        return speed;
    };
    for (int milliseconds : kPresetStepMilliseconds)
        addSpeed(milliseconds)->setChecked(milliseconds == kDefaultStepMilliseconds);
    m_otherSpeedAction = addSpeed(kDefaultStepMilliseconds);
    m_otherSpeedAction->setVisible(false);
    // Choosing a speed also switches slow motion on.
    connect(m_speedGroup, &QActionGroup::triggered, this,
            [this](const QAction* speed) { setSlowMotion(speed->data().toInt()); });

    m_viewMenu->addSeparator();
    m_marksAction = m_viewMenu->addAction(tr("0 and 1 &marks"));
    m_marksAction->setCheckable(true);
    connect(m_marksAction, &QAction::toggled, this, &TForm1::setMarks);
    m_paletteAction = m_viewMenu->addAction(tr("&Colour-blind palette"));
    m_paletteAction->setCheckable(true);
    connect(m_paletteAction, &QAction::toggled, this, [this](bool on) {
        setPalette(on ? schematic::Palette::ColourBlind : schematic::Palette::Classic);
    });

    m_viewMenu->addSeparator();
    m_numbersGroup = new QActionGroup(this);
    using circuit::NumberView;
    for (const auto& [numbers, text] : {std::pair{NumberView::Unsigned, tr("&Unsigned numbers")},
                                        std::pair{NumberView::Signed, tr("S&igned numbers (two's complement)")},
                                        std::pair{NumberView::Hex, tr("He&x numbers")}}) {
        QAction* choice = m_viewMenu->addAction(text);
        choice->setCheckable(true);
        choice->setChecked(numbers == NumberView::Unsigned);
        choice->setData(int(numbers));
        m_numbersGroup->addAction(choice);
    }
    connect(m_numbersGroup, &QActionGroup::triggered, this,
            [this](const QAction* choice) { setNumbers(NumberView(choice->data().toInt())); });

    m_viewMenu->addSeparator();
    m_delaysAction = m_viewMenu->addAction(tr("&Gate delays"));
    m_delaysAction->setCheckable(true);
    connect(m_delaysAction, &QAction::toggled, this, [this](bool on) {
        session::ViewOptions views = m_session.views();
        views.gateDelays = on;
        setViews(views);
    });
    // The keys of a playback, none of them a key the buttons use: they walk
    // the steps of the press played last, in slow motion or gate delays.
    const auto addStepAction = [this](const QString& text, const QList<QKeySequence>& keys, auto walk) {
        QAction* action = m_viewMenu->addAction(text);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, walk);
        addAction(action);
    };
    addStepAction(tr("&Play or pause"), {QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_P)}, [this] {
        if (m_session.isPlaying()) {
            m_session.pause();
            m_clock->stop();
        } else {
            showChanges(m_session.resume());
        }
    });
    addStepAction(tr("Step &forward"), {QKeySequence(Qt::Key_PageDown)}, [this] { showChanges(m_session.stepForward()); });
    addStepAction(tr("Step &back"), {QKeySequence(Qt::Key_PageUp)}, [this] { showChanges(m_session.stepBack()); });
    addStepAction(tr("To the s&tart"), {QKeySequence(Qt::Key_Home)}, [this] { showChanges(m_session.toStart()); });
    addStepAction(tr("To the &end"), {QKeySequence(Qt::Key_End)}, [this] { showChanges(m_session.toEnd()); });
    m_viewMenu->addAction(tr("&Worst case: 3 + 15, press A1"), this, &TForm1::playWorstCase);
    // The keyboard's way to what a click on a gate does: a check item per
    // gate, stage by stage.
    m_timingGatesMenu = m_viewMenu->addMenu(tr("Gates in the timing &diagram"));
    for (int stage = 0; stage < session::kStageCount; ++stage) {
        if (stage > 0)
            m_timingGatesMenu->addSeparator();
        for (const circuit::Gate& gate : circuit::kGates) {
            if (session::stageOf(gate.output) != stage)
                continue;
            const std::string_view name = circuit::netName(gate.output);
            QAction* item = m_timingGatesMenu->addAction(QString::fromLatin1(name.data(), qsizetype(name.size())));
            item->setCheckable(true);
            item->setData(circuit::index(gate.output));
            connect(item, &QAction::triggered, this, [this, output = gate.output] { toggleTimingGate(output); });
        }
    }

    m_viewMenu->addSeparator();
    m_exerciseAction = m_viewMenu->addAction(tr("Exe&rcise: predict, then press"));
    m_exerciseAction->setCheckable(true);
    m_hideAllAction = m_viewMenu->addAction(tr("Hide a&ll levels"));
    m_hideAllAction->setCheckable(true);
    const auto setExercise = [this] {
        session::ViewOptions views = m_session.views();
        views.exercise = !m_exerciseAction->isChecked() ? session::ExerciseView::Off
                         : m_hideAllAction->isChecked() ? session::ExerciseView::HideAll
                                                        : session::ExerciseView::HideSum;
        setViews(views);
    };
    connect(m_exerciseAction, &QAction::toggled, this, setExercise);
    connect(m_hideAllAction, &QAction::toggled, this, setExercise);

    auto* open = new QAction(this);
    open->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    open->setShortcutContext(Qt::WindowShortcut);
    connect(open, &QAction::triggered, this, &TForm1::openViewMenuAtFocus);
    addAction(open);
}

// The check marks follow the views however they were set.
void TForm1::showViewsInMenu()
{
    if (!m_viewMenu)
        return;
    const QSignalBlocker blockSlow(m_slowAction);
    const QSignalBlocker blockMarks(m_marksAction);
    const QSignalBlocker blockPalette(m_paletteAction);
    const session::ViewOptions& views = m_session.views();
    m_slowAction->setChecked(views.stepMilliseconds.has_value());
    m_marksAction->setChecked(views.marks);
    m_paletteAction->setChecked(views.palette == schematic::Palette::ColourBlind);
    for (QAction* choice : m_numbersGroup->actions()) {
        const QSignalBlocker blockChoice(choice);
        choice->setChecked(choice->data().toInt() == int(views.numbers));
    }
    const QSignalBlocker blockDelays(m_delaysAction);
    m_delaysAction->setChecked(views.gateDelays);
    const QSignalBlocker blockExercise(m_exerciseAction);
    const QSignalBlocker blockHideAll(m_hideAllAction);
    m_exerciseAction->setChecked(views.exercise != session::ExerciseView::Off);
    m_hideAllAction->setChecked(views.exercise == session::ExerciseView::HideAll);
    m_hideAllAction->setEnabled(views.exercise != session::ExerciseView::Off);
    m_timingGatesMenu->setEnabled(views.gateDelays);
    const std::vector<circuit::Net>& picked = m_session.timingGates();
    for (QAction* item : m_timingGatesMenu->actions()) {
        if (item->isSeparator())
            continue;
        const QSignalBlocker blockItem(item);
        item->setChecked(std::any_of(picked.begin(), picked.end(),
                                     [item](circuit::Net gate) { return item->data().toInt() == circuit::index(gate); }));
    }
    if (!views.stepMilliseconds)
        return;
    const int milliseconds = *views.stepMilliseconds;
    bool preset = false;
    for (QAction* speed : m_speedGroup->actions()) {
        if (speed != m_otherSpeedAction && speed->data().toInt() == milliseconds) {
            speed->setChecked(true);
            preset = true;
        }
    }
    m_otherSpeedAction->setVisible(!preset);
    if (!preset) {
        m_otherSpeedAction->setText(tr("%1 ms per step").arg(milliseconds));
        m_otherSpeedAction->setData(milliseconds);
        m_otherSpeedAction->setChecked(true);
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (m_timing && m_session.views().gateDelays)
        m_timing->show();
    if (m_exerciseWindow && m_session.views().exercise != session::ExerciseView::Off) {
        m_exerciseWindow->showSession(m_session);
        m_exerciseWindow->show();
    }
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
    const QWidget* anchor = focused && isAncestorOf(focused) ? focused : m_schematic;
    openViewMenu(anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() / 2)));
}

// The menu takes the keyboard as it opens: a screen reader follows it there
// and says its name, whichever way it was opened.
void TForm1::openViewMenu(QPoint at)
{
    m_viewMenu->popup(at);
    QAccessibleEvent focus(m_viewMenu, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

QString TForm1::shownLabelCaption(int label) const
{
    return QString::fromStdString(std::string(schematic::shownLabelCaption(m_session.panel(), m_session.view(), label)));
}

void TForm1::showCaptions()
{
    for (int button = 1; button <= circuit::kButtonCount; ++button)
        m_buttons[button - 1]->setCaption(QString::fromStdString(m_session.panel().buttonCaption(button)));
    for (int label = 1; label <= circuit::kLabelCount; ++label)
        m_labels[label - 1]->setCaption(shownLabelCaption(label));
}

bool TForm1::focusNextPrevChild(bool next)
{
    int focused = 0;
    for (int i = 0; i < circuit::kButtonCount; ++i)
        if (m_buttons[i]->hasFocus())
            focused = i;
    const int target = (focused + (next ? 1 : circuit::kButtonCount - 1)) % circuit::kButtonCount;
    m_buttons[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace nand_adder
