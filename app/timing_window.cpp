#include "timing_window.h"

#include "accessible/accessibility.h"
#include "schematic_view.h"
#include "translations.h"

#include "schematic/timing_diagram.h"

#include <QLabel>
#include <QPainter>

#include <utility>

namespace nand_adder {

namespace {
constexpr int kCounterHeight = 20;
constexpr int kEmptyHeight = 80;  // below the counter, with no diagram
}  // namespace

TimingWindow::TimingWindow(QWidget* owner) : QWidget(owner, Qt::Tool), m_counter(new QLabel(this))
{
    setWindowTitle(tr("Timing diagram"));
    setAccessibleName(tr("Timing diagram"));
    m_counter->setGeometry(4, 0, 400, kCounterHeight);
    showPanel({});
}

QString TimingWindow::counter() const { return m_counter->text(); }

void TimingWindow::showPanel(const session::TimingPanel& panel)
{
    const bool empty = panel.press == nullptr || panel.press->levels.empty();
    m_counter->setText(empty ? tr("no press played as gate delays yet") : QString::fromStdString(panel.counter));
    m_diagram = empty ? QImage() : timingDiagramImage(*panel.press, panel.options);
    QStringList lines;
    for (const std::string& line : panel.rows)
        lines << QString::fromStdString(line);
    const QStringList before = std::exchange(m_lines, lines);
    setFixedSize(std::max(420, m_diagram.width()), kCounterHeight + (empty ? kEmptyHeight : m_diagram.height()));
    update();
    showLinesChanged(this, before);
}

QRect TimingWindow::lineRect(int line) const
{
    if (line == 0)
        return {0, kCounterHeight, width(), schematic::kTimingHeaderHeight};
    return {0, kCounterHeight + schematic::timingRowTop(line - 1), width(), schematic::kTimingRowHeight};
}

void TimingWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)));
    painter.drawImage(QPoint(0, kCounterHeight), m_diagram);
}

}  // namespace nand_adder
