#include "exercise_window.h"

#include "translations.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace nand_adder {

namespace {
QString fromStd(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

ExerciseWindow::ExerciseWindow(QWidget* owner, Moves moves)
    : QWidget(owner, Qt::Tool), m_moves(std::move(moves)), m_task(new QLabel(this)), m_sum(new QLineEdit(this)),
      m_gate(new QComboBox(this)), m_gates(new QLabel(this)), m_check(new QPushButton(tr("&Check"), this)),
      m_next(new QPushButton(tr("&Next task"), this)), m_verdict(new QLabel(this)), m_tally(new QLabel(this))
{
    setWindowTitle(tr("Exercise"));
    setAccessibleName(tr("Exercise"));
    auto* layout = new QGridLayout(this);
    m_task->setWordWrap(true);
    layout->addWidget(m_task, 0, 0, 1, 2);

    // Sum bit 4 on the left, as the readouts stand.
    auto* bits = new QHBoxLayout;
    for (int bit = session::kSumBitCount - 1; bit >= 0; --bit) {
        auto* button = new QPushButton(this);
        button->setFixedWidth(32);
        // Named as the verdict names it.
        button->setAccessibleName(
            fromStd(translatedText({TRANSLATABLE("exercise", "Sum bit %1"), {std::to_string(bit)}})));
        connect(button, &QPushButton::clicked, this, [this, bit] { m_moves.cycleSumBit(bit); });
        m_sumBits[std::size_t(bit)] = button;
        bits->addWidget(button);
    }
    auto* bitsLabel = new QLabel(tr("Sum &bits:"), this);
    bitsLabel->setBuddy(m_sumBits[session::kSumBitCount - 1]);
    layout->addWidget(bitsLabel, 1, 0);
    layout->addLayout(bits, 1, 1);

    m_sum->setValidator(new QIntValidator(0, (1 << session::kSumBitCount) - 1, m_sum));
    m_sum->setAccessibleName(tr("Sum in decimal"));
    connect(m_sum, &QLineEdit::returnPressed, this, [this] { m_moves.typeSum(m_sum->text().toStdString()); });
    auto* sumLabel = new QLabel(tr("&Sum (Enter):"), this);
    sumLabel->setBuddy(m_sum);
    layout->addWidget(sumLabel, 2, 0);
    layout->addWidget(m_sum, 2, 1);

    m_gate->addItem(tr("none"));
    for (const circuit::Gate& gate : circuit::kGates) {
        const std::string_view name = circuit::netName(gate.output);
        m_gate->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())), circuit::index(gate.output));
    }
    m_gate->setAccessibleName(tr("Predict a gate's output"));
    connect(m_gate, &QComboBox::activated, this, [this](int item) {
        if (item > 0)
            m_moves.cycleGate(circuit::Net(m_gate->itemData(item).toInt()));
        m_gate->setCurrentIndex(0);
    });
    auto* gateLabel = new QLabel(tr("&Gate:"), this);
    gateLabel->setBuddy(m_gate);
    layout->addWidget(gateLabel, 3, 0);
    layout->addWidget(m_gate, 3, 1);
    layout->addWidget(m_gates, 4, 0, 1, 2);

    auto* actions = new QHBoxLayout;
    actions->addWidget(m_check);
    actions->addWidget(m_next);
    layout->addLayout(actions, 5, 0, 1, 2);
    // A sum typed but not yet entered counts too.
    connect(m_check, &QPushButton::clicked, this, [this] { m_moves.check(m_sum->text().toStdString()); });
    connect(m_next, &QPushButton::clicked, this, [this] { m_moves.next(); });
    m_verdict->setWordWrap(true);
    layout->addWidget(m_verdict, 6, 0, 1, 2);
    layout->addWidget(m_tally, 7, 0, 1, 2);
    setFixedWidth(340);
}

QString ExerciseWindow::taskText() const { return m_task->text(); }
QString ExerciseWindow::verdictText() const { return m_verdict->text(); }
QString ExerciseWindow::tallyText() const { return m_tally->text(); }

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
    // The field keeps what is being typed into it.
    if (panel.sum.empty())
        m_sum->clear();
    else if (!m_sum->hasFocus())
        m_sum->setText(fromStd(panel.sum));
    m_gate->setEnabled(panel.predicting);
    m_gates->setText(fromStd(panel.gatesLine));
    m_check->setEnabled(panel.predicting);
    m_verdict->setText(fromStd(panel.note.empty() ? panel.verdict : panel.note));
    m_tally->setText(fromStd(panel.tally));
    adjustSize();
}

void ExerciseWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace nand_adder
