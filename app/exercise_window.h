// An exercise, beside the main window while the exercise view is on: the
// task, the prediction (the five sum bits as buttons that cycle ? 0 1, the
// decimal sum typed in, a gate's output chosen from a list), Check and Next,
// the verdict and the tally. The presenter holds all of it and words every
// text (session::ExercisePanel); this window only shows the panel and passes
// the student's moves on.
#pragma once

#include "session/presenter.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nand_adder {

class ExerciseWindow : public QWidget {
    Q_OBJECT
public:
    // The moves go to the window that owns the presenter: it shows what they
    // change. A sum goes as typed, the presenter deciding on it.
    struct Moves {
        std::function<void(int bit)> cycleSumBit;
        std::function<void(const std::string& typed)> typeSum;
        std::function<void(circuit::Net gate)> cycleGate;
        // The gate list's current item moved to `gate`: what is predicted of it is said.
        std::function<void(circuit::Net gate)> sayGate;
        std::function<void(const std::string& typed)> check;
        std::function<void()> next;
    };

    // `texts` words its title, labels and buttons (the presenter's).
    ExerciseWindow(QWidget* owner, const session::ScreenTexts& texts, Moves moves);

    // Shows the panel; its note, when it has one, in the verdict's place.
    void showPanel(const session::ExercisePanel& panel);

    QString taskText() const;
    QString verdictText() const;
    QString tallyText() const;
    QString gatesText() const;
    QPushButton* sumBitButton(int bit) const { return m_sumBits[std::size_t(bit)]; }
    QLineEdit* sumField() const { return m_sum; }
    QPushButton* checkButton() const { return m_check; }
    QPushButton* nextButton() const { return m_next; }
    QComboBox* gateList() const { return m_gate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    // Closed from its title bar: the exercise is to go off.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The gate list's move to the next or previous item, without acting on it.
    void moveGateList(int by);
    // Fits the window's height to its texts at its fixed width.
    void fitHeight();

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
    std::string m_shownSum;  // the panel's sum and task last shown
    std::string m_shownTask;
};

}  // namespace nand_adder
