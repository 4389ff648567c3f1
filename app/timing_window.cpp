#include "timing_window.h"

#include "schematic_view.h"
#include "translations.h"

#include "schematic/timing_diagram.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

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
    QString rows;
    for (const std::string& line : panel.rows)
        rows += QString::fromStdString(line) + QLatin1Char('\n');
    setAccessibleDescription(rows.trimmed());
    setFixedSize(std::max(420, m_diagram.width()), kCounterHeight + (empty ? kEmptyHeight : m_diagram.height()));
    update();
}

void TimingWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(schematic::rgb32(schematic::kWindowColour)));
    painter.drawImage(QPoint(0, kCounterHeight), m_diagram);
}

void TimingWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace nand_adder
