#include "exercise_window.h"

#include "translations.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace nand_adder {

namespace {
QString fromStd(const std::string& text) { return QString::fromStdString(text); }
constexpr int kWidth = 340;
}  // namespace

ExerciseWindow::ExerciseWindow(QWidget* owner, const session::ScreenTexts& texts, Moves moves)
    : QWidget(owner, Qt::Tool), m_moves(std::move(moves)), m_task(new QLabel(this)), m_sum(new QLineEdit(this)),
      m_gate(new QComboBox(this)), m_gates(new QLabel(this)), m_check(new QPushButton(fromStd(texts.check), this)),
      m_next(new QPushButton(fromStd(texts.next), this)), m_verdict(new QLabel(this)), m_tally(new QLabel(this))
{
    setWindowTitle(fromStd(texts.exerciseTitle));
    setAccessibleName(fromStd(texts.exerciseTitle));
    auto* layout = new QGridLayout(this);
    m_task->setWordWrap(true);
    // The task is read first: Tab reaches it, before the predictions.
    m_task->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_task, 0, 0, 1, 2);

    // Sum bit 4 on the left, as the readouts stand.
    auto* bits = new QHBoxLayout;
    for (int bit = session::kSumBitCount - 1; bit >= 0; --bit) {
        auto* button = new QPushButton(this);
        button->setFixedWidth(32);
        // Named as the verdict names it.
        button->setAccessibleName(fromStd(texts.sumBitNames[std::size_t(bit)]));
        // Each button is its own context: a screen reader would otherwise
        // hear that it controls the whole window, which receives the click.
        connect(button, &QPushButton::clicked, button, [this, bit] { m_moves.cycleSumBit(bit); });
        m_sumBits[std::size_t(bit)] = button;
        bits->addWidget(button);
    }
    auto* bitsLabel = new QLabel(fromStd(texts.sumBitsLabel), this);
    bitsLabel->setBuddy(m_sumBits[session::kSumBitCount - 1]);
    // Its mnemonic moves the focus to sum bit 4; a button buddy would be clicked.
    bitsLabel->installEventFilter(this);
    layout->addWidget(bitsLabel, 1, 0);
    layout->addLayout(bits, 1, 1);

    // Whatever is typed goes to the presenter, which takes a sum 0..31 and
    // refuses anything else aloud.
    m_sum->setMaxLength(8);
    m_sum->setAccessibleName(fromStd(texts.sumName));
    connect(m_sum, &QLineEdit::returnPressed, this, [this] { m_moves.typeSum(m_sum->text().toStdString()); });
    auto* sumLabel = new QLabel(fromStd(texts.sumLabel), this);
    sumLabel->setBuddy(m_sum);
    layout->addWidget(sumLabel, 2, 0);
    layout->addWidget(m_sum, 2, 1);

    for (const circuit::Gate& gate : circuit::kGates) {
        const std::string_view name = circuit::netName(gate.output);
        m_gate->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())), circuit::index(gate.output));
    }
    m_gate->setAccessibleName(fromStd(texts.gateName));
    // The closed list's keys move through the gates, each said with its
    // prediction, and Enter predicts the one shown; an item chosen from the
    // open list is predicted once.
    m_gate->installEventFilter(this);
    connect(m_gate, &QComboBox::activated, this,
            [this](int item) { m_moves.cycleGate(circuit::Net(m_gate->itemData(item).toInt())); });
    auto* gateLabel = new QLabel(fromStd(texts.gateLabel), this);
    gateLabel->setBuddy(m_gate);
    layout->addWidget(gateLabel, 3, 0);
    layout->addWidget(m_gate, 3, 1);
    layout->addWidget(m_gates, 4, 0, 1, 2);

    auto* actions = new QHBoxLayout;
    actions->addWidget(m_check);
    actions->addWidget(m_next);
    layout->addLayout(actions, 5, 0, 1, 2);
    // A sum typed but not yet entered counts too.
    connect(m_check, &QPushButton::clicked, m_check, [this] { m_moves.check(m_sum->text().toStdString()); });
    connect(m_next, &QPushButton::clicked, m_next, [this] { m_moves.next(); });
    m_verdict->setWordWrap(true);
    m_tally->setWordWrap(true);
    layout->addWidget(m_verdict, 6, 0, 1, 2);
    layout->addWidget(m_tally, 7, 0, 1, 2);

    // Tab follows the screen: the task, sum bits 4 .. 0, the sum, the gate, Check, Next.
    QList<QWidget*> order{m_task};
    for (int bit = session::kSumBitCount - 1; bit >= 0; --bit)
        order << m_sumBits[std::size_t(bit)];
    order << m_sum << m_gate << m_check << m_next;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    setFixedWidth(kWidth);
}

bool ExerciseWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut && qobject_cast<QLabel*>(watched)) {
        m_sumBits[session::kSumBitCount - 1]->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (watched == m_gate && event->type() == QEvent::Wheel)
        return true;
    // Orca hears no value of a closed list as it takes the focus: the gate
    // shown is said with its prediction.
    if (watched == m_gate && event->type() == QEvent::FocusIn && m_gate->isEnabled())
        m_moves.sayGate(circuit::Net(m_gate->currentData().toInt()));
    if (watched != m_gate || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers().testAnyFlags(Qt::AltModifier | Qt::ControlModifier))
        return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveGateList(-1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveGateList(1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        moveGateList(-m_gate->count());
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_End:
        moveGateList(m_gate->count());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit m_gate->activated(m_gate->currentIndex());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void ExerciseWindow::moveGateList(int by)
{
    const int item = std::clamp(m_gate->currentIndex() + by, 0, m_gate->count() - 1);
    if (item == m_gate->currentIndex())
        return;
    m_gate->setCurrentIndex(item);
    m_moves.sayGate(circuit::Net(m_gate->itemData(item).toInt()));
}

// The window opens on its first prediction, after the task.
void ExerciseWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* first = m_sumBits[session::kSumBitCount - 1];
    (first->isEnabled() ? first : m_next)->setFocus(Qt::OtherFocusReason);
}

void ExerciseWindow::fitHeight()
{
    QLayout* grid = layout();
    grid->activate();
    setFixedHeight(grid->hasHeightForWidth() ? grid->totalHeightForWidth(kWidth) : grid->totalSizeHint().height());
}

QString ExerciseWindow::taskText() const { return m_task->text(); }
QString ExerciseWindow::verdictText() const { return m_verdict->text(); }
QString ExerciseWindow::tallyText() const { return m_tally->text(); }
QString ExerciseWindow::gatesText() const { return m_gates->text(); }

void ExerciseWindow::showPanel(const session::ExercisePanel& panel)
{
    m_task->setText(fromStd(panel.task));
    for (std::size_t bit = 0; bit < m_sumBits.size(); ++bit) {
        QPushButton* button = m_sumBits[bit];
        button->setText(fromStd(panel.sumBits[bit]));
        button->setAccessibleDescription(fromStd(panel.sumBitPredictions[bit]));
        button->setEnabled(panel.predicting);
    }
    m_sum->setEnabled(panel.predicting);
    // The field keeps what is typed into it, refused or not yet entered,
    // until the predicted sum or the task changes.
    if (panel.sum != m_shownSum || panel.task != m_shownTask)
        m_sum->setText(fromStd(panel.sum));
    m_shownSum = panel.sum;
    m_shownTask = panel.task;
    m_gate->setEnabled(panel.predicting);
    m_gates->setText(fromStd(panel.gatesLine));
    m_check->setEnabled(panel.predicting);
    m_verdict->setText(fromStd(panel.note.empty() ? panel.verdict : panel.note));
    m_tally->setText(fromStd(panel.tally));
    fitHeight();
}

void ExerciseWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace nand_adder
