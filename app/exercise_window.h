// An exercise, beside the main window while the exercise view is on: the
// task, the prediction (the five sum bits as buttons that cycle ? 0 1, the
// decimal sum typed in, a gate's output chosen from a list), Check and Next,
// the verdict and the tally. The press session holds all of it; this window
// only shows it and passes the student's moves on.
#pragma once

#include "session/press_session.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nand_adder {

class ExerciseWindow : public QWidget {
    Q_OBJECT
public:
    // The moves go to the window that owns the session: it shows what they change.
    struct Moves {
        std::function<void(int bit)> cycleSumBit;
        std::function<void(int sum)> predictSum;
        std::function<void(circuit::Net gate)> cycleGate;
        std::function<void()> check;
        std::function<void()> next;
    };

    ExerciseWindow(QWidget* owner, Moves moves);

    // Shows where `session`'s exercise stands.
    void showSession(const session::PressSession& session);
    // A line in the verdict's place until the next showSession: why a press did nothing.
    void showNote(const QString& note);

    QString taskText() const;
    QString verdictText() const;
    QString tallyText() const;
    QPushButton* sumBitButton(int bit) const { return m_sumBits[std::size_t(bit)]; }
    QLineEdit* sumField() const { return m_sum; }
    QPushButton* checkButton() const { return m_check; }
    QPushButton* nextButton() const { return m_next; }

private:
    Moves m_moves;
    QLabel* m_task;
    std::array<QPushButton*, session::kSumBitCount> m_sumBits{};
    QLineEdit* m_sum;
    QComboBox* m_gate;
    QLabel* m_gates;
    QPushButton* m_check;
    QPushButton* m_next;
    QLabel* m_verdict;
    QLabel* m_tally;
};

}  // namespace nand_adder
