// Measures how long a program takes from exec to its window being mapped
// and painted, and its peak resident memory, on the X display it runs on.
//
//   startup-probe RUNS PROGRAM_A PROGRAM_B
//
// Runs the two programs alternately RUNS times each. Both are expected to
// place their window's client area at (150, 112); a program counts as
// painted once the pixel at the client area's (745, 470) is no longer the
// black of the empty screen. Prints each run, the medians, and B / A ratios.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    double cpuMilliseconds = 0;  // of all the program's threads, until its window was painted
    long peakKiB = 0;
};

// CPU time so far of every thread of the process, from the scheduler's
// nanosecond counters.
double cpuMilliseconds(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return total;
}

long peakResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool painted(QScreen* screen)
{
    const QImage pixel = screen->grabWindow(0, 150 + 745, 112 + 470, 1, 1).toImage();
    return !pixel.isNull() && (pixel.pixel(0, 0) & 0xffffff) != 0;
}

Sample measure(const QString& program, QScreen* screen)
{
    while (painted(screen))
        QThread::msleep(20);  // the previous window must be gone
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    process.waitForStarted();
    Sample sample;
    while (!painted(screen)) {
        if (timer.elapsed() > 20000) {
            std::fprintf(stderr, "startup-probe: %s showed no window in 20 s\n", qPrintable(program));
            break;
        }
        QThread::usleep(1000);
    }
    sample.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    sample.cpuMilliseconds = cpuMilliseconds(process.processId());
    QThread::msleep(300);  // let it settle before reading its peak memory
    sample.peakKiB = peakResidentKiB(process.processId());
    process.terminate();
    process.waitForFinished(5000);
    return sample;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup-probe RUNS PROGRAM_A PROGRAM_B\n");
        return 2;
    }
    const int runs = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    const QString programs[2] = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
    QScreen* screen = QGuiApplication::primaryScreen();

    std::vector<double> times[2];
    std::vector<double> cpu[2];
    std::vector<long> memory[2];
    for (int run = 0; run < runs; ++run) {
        for (int p = 0; p < 2; ++p) {
            const Sample sample = measure(programs[p], screen);
            times[p].push_back(sample.milliseconds);
            cpu[p].push_back(sample.cpuMilliseconds);
            memory[p].push_back(sample.peakKiB);
            std::printf("run %d  %-28s %8.1f ms %8.1f ms CPU %8ld KiB\n", run + 1,
                        qPrintable(programs[p].section('/', -1)), sample.milliseconds, sample.cpuMilliseconds,
                        sample.peakKiB);
        }
    }
    const double timeA = median(times[0]);
    const double timeB = median(times[1]);
    const long memoryA = median(memory[0]);
    const long memoryB = median(memory[1]);
    const double cpuA = median(cpu[0]);
    const double cpuB = median(cpu[1]);
    std::printf("\nmedian over %d runs           start-up    CPU until painted   peak RSS\n", runs);
    std::printf("%-28s %8.1f ms %8.1f ms %12ld KiB\n", qPrintable(programs[0].section('/', -1)), timeA, cpuA, memoryA);
    std::printf("%-28s %8.1f ms %8.1f ms %12ld KiB\n", qPrintable(programs[1].section('/', -1)), timeB, cpuB, memoryB);
    std::printf("ratio B / A                  %8.2f    %8.2f    %12.2f\n", timeB / timeA, cpuB / cpuA,
                double(memoryB) / double(memoryA));
    return 0;
}
