#include "timing_window.h"

#include "schematic_view.h"
#include "translations.h"

#include "schematic/timing_diagram.h"
#include "session/spoken.h"

#include <QLabel>
#include <QPainter>

namespace nand_adder {

namespace {
constexpr int kCounterHeight = 20;
}  // namespace

TimingWindow::TimingWindow(QWidget* owner) : QWidget(owner, Qt::Tool), m_counter(new QLabel(this))
{
    setWindowTitle(tr("Timing diagram"));
    setAccessibleName(tr("Timing diagram"));
    m_counter->setGeometry(4, 0, 400, kCounterHeight);
    m_counter->setText(tr("no press played as gate delays yet"));
    setFixedSize(420, kCounterHeight + 80);
}

QString TimingWindow::counter() const { return m_counter->text(); }

void TimingWindow::showSession(const session::PressSession& session)
{
    const circuit::DelayedPress* press = session.delays();
    if (!press || press->levels.empty())
        return;
    const int delay = session.stepNumber() - 1;
    m_counter->setText(QString::fromStdString(session::delayCounterText(*press, delay, translatedText)));
    m_diagram = timingDiagramImage(*press, session.timingOptions());
    QString rows;
    for (const std::string& line : session::timingDiagramLines(*press, session.timingGates(), translatedText))
        rows += QString::fromStdString(line) + QLatin1Char('\n');
    setAccessibleDescription(rows.trimmed());
    setFixedSize(std::max(420, m_diagram.width()), kCounterHeight + m_diagram.height());
    update();
}

void TimingWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)));
    painter.drawImage(QPoint(0, kCounterHeight), m_diagram);
}

}  // namespace nand_adder
