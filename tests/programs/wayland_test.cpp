// The real program natively on Wayland, in Weston's headless compositor with
// a 1024 x 768 output and no X server: the window opens and shows the client
// area the snapshot tool draws for the same state, a press made through the
// accessibility bus (as a screen reader makes it; nothing else can press in
// a compositor without input devices) changes it to the next state's,
// nothing is said on standard error, and a zoomed window asks for no more
// than the output, its client-side title bar counted. Pictures are taken by
// Weston's screenshooter. Runs on a private session bus (dbus-run-session).
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <optional>

namespace {

constexpr QSize kOutput{1024, 768};
const QString kSocket = QStringLiteral("nand-adder-test");

// A missing tool skips the test where it may, and fails it on CI, where
// scripts/install-deps.sh test installs every tool the suite needs.
#define REQUIRE(condition, why)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL(why);                                                                                            \
            QSKIP(why);                                                                                                \
        }                                                                                                              \
    } while (false)

// An accessible object on the accessibility bus.
struct Accessible {
    QString service;
    QString path;
};

QDBusMessage callAccessible(const QDBusConnection& bus, const Accessible& object, const QString& interface,
                            const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, 5000);
}

QString nameOf(const QDBusConnection& bus, const Accessible& object)
{
    const QDBusMessage reply
        = callAccessible(bus, object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                         {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

QList<Accessible> childrenOf(const QDBusConnection& bus, const Accessible& object)
{
    const QDBusMessage reply
        = callAccessible(bus, object, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
    QList<Accessible> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        children.append({service, path.path()});
    }
    list.endArray();
    return children;
}

// The first object named `name` in the tree of the application named
// `application`, searched breadth first.
std::optional<Accessible> findAccessible(const QDBusConnection& bus, const QString& application, const QString& name)
{
    const Accessible registry{QStringLiteral("org.a11y.atspi.Registry"),
                              QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Accessible& app : childrenOf(bus, registry)) {
        if (nameOf(bus, app) != application)
            continue;
        QList<Accessible> queue{app};
        for (int i = 0; i < queue.size() && i < 2000; ++i) {
            if (nameOf(bus, queue[i]) == name)
                return queue[i];
            queue += childrenOf(bus, queue[i]);
        }
    }
    return std::nullopt;
}

// Where `part` lies pixel for pixel within `whole`, if anywhere.
std::optional<QPoint> find(const QImage& whole, const QImage& part)
{
    const QImage big = whole.convertToFormat(QImage::Format_RGB32);
    const QImage small = part.convertToFormat(QImage::Format_RGB32);
    const std::size_t rowBytes = std::size_t(small.width()) * 4;
    for (int y = 0; y + small.height() <= big.height(); ++y) {
        for (int x = 0; x + small.width() <= big.width(); ++x) {
            const std::ptrdiff_t offset = std::ptrdiff_t(x) * 4;
            int row = 0;
            while (row < small.height()
                   && std::memcmp(big.constScanLine(y + row) + offset, small.constScanLine(row), rowBytes) == 0)
                ++row;
            if (row == small.height())
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The box around the pixels of `expected` that `whole` shows otherwise at
// `place`, leaving out those in `ignored`; empty where all agree.
QRect differences(const QImage& whole, QPoint place, const QImage& expected, const QRect& ignored = {})
{
    QRect box;
    if (!QRect(QPoint(0, 0), whole.size()).contains(QRect(place, expected.size())))
        return {QPoint(0, 0), expected.size()};
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (!ignored.contains(x, y) && whole.pixel(place + QPoint(x, y)) != expected.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    QProcess m_weston;
    QString m_runtime;

    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        return environment;
    }

    // A picture of the whole output.
    QImage screenshot()
    {
        QTemporaryDir folder(m_scratch.filePath(QStringLiteral("shot-XXXXXX")));
        QProcess shooter;
        shooter.setProcessEnvironment(programEnvironment());
        shooter.setWorkingDirectory(folder.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
            return {};
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
        return files.isEmpty() ? QImage() : QImage(folder.filePath(files.constFirst()));
    }

    // The client area as the snapshot tool draws it after `presses`.
    QImage clientArea(const QString& presses)
    {
        const QString file = m_scratch.filePath(QStringLiteral("client-%1.png").arg(presses));
        QStringList arguments{QStringLiteral("-o"), file};
        if (!presses.isEmpty())
            arguments << QStringLiteral("--press") << presses;
        QProcess snapshot;
        snapshot.start(QStringLiteral(SNAPSHOT_BINARY), arguments);
        snapshot.waitForFinished(60000);
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    void stop(QProcess& program)
    {
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished(10000);
        }
    }

private slots:
    void initTestCase()
    {
        REQUIRE(!QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()
                    && !QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter")).isEmpty(),
                "weston and weston-screenshooter (Debian's weston) are not installed");
        QVERIFY(m_scratch.isValid());
        m_runtime = m_scratch.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // No panel, no lock screen: the whole output for the window.
        const QString config = m_scratch.filePath(QStringLiteral("weston.ini"));
        QFile ini(config);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\nbackground-color=0xff204060\n");
        ini.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        m_weston.setProcessEnvironment(environment);
        m_weston.setProcessChannelMode(QProcess::MergedChannels);
        // --debug lets the screenshooter take pictures; the pixman renderer
        // gives it pixels to take.
        m_weston.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                        QStringLiteral("--width=%1").arg(kOutput.width()),
                        QStringLiteral("--height=%1").arg(kOutput.height()), QStringLiteral("--socket=") + kSocket,
                        QStringLiteral("--config=") + config, QStringLiteral("--idle-time=0"),
                        QStringLiteral("--debug")});
        QVERIFY2(m_weston.waitForStarted(), "weston does not start");
        const QString socket = m_runtime + QLatin1Char('/') + kSocket;
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(socket) || m_weston.state() != QProcess::Running,
                                  "weston makes no socket", 20000);
        QVERIFY2(m_weston.state() == QProcess::Running, m_weston.readAll().constData());
    }

    void cleanupTestCase()
    {
        if (m_weston.state() != QProcess::NotRunning)
            stop(m_weston);
    }

    // The window opens on Wayland itself and shows the drawing of the start;
    // Button4 (A0), pressed as a screen reader presses it, turns it into the
    // drawing of A = 1; and the program says nothing on standard error.
    void windowOpensNativelyAndAPressChangesThePicture()
    {
        REQUIRE(QDBusConnection::sessionBus().isConnected(), "no session bus (dbus-run-session runs the test)");
        QDBusConnection session = QDBusConnection::sessionBus();
        REQUIRE(session.interface()->startService(QStringLiteral("org.a11y.Bus")).isValid(),
                "the session bus cannot start the accessibility bus (Debian's at-spi2-core)");
        QDBusMessage enable
            = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        enable.setArguments(
            {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(true))});
        QCOMPARE(session.call(enable).type(), QDBusMessage::ReplyMessage);
        const QDBusMessage address = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        QCOMPARE(address.type(), QDBusMessage::ReplyMessage);
        const QDBusConnection a11y = QDBusConnection::connectToBus(address.arguments().constFirst().toString(),
                                                                   QStringLiteral("wayland-test-a11y"));
        QVERIFY(a11y.isConnected());

        const QImage start = clientArea({});
        const QImage pressed = clientArea(QStringLiteral("4"));
        QVERIFY(!start.isNull() && !pressed.isNull() && start != pressed);

        QProcess program;
        QProcessEnvironment environment = programEnvironment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NAND_ADDER_BINARY), {});
        QVERIFY(program.waitForStarted());

        // The window is found by the lower half of its client area, which
        // holds no control with the keyboard focus. The headless compositor
        // has no keyboard to give the window, so Button1 shows no focus
        // frame there, unlike in the snapshot: its box is left out.
        const int half = start.height() / 2;
        const QImage lowerHalf = start.copy(0, half, start.width(), start.height() - half);
        std::optional<QPoint> found;
        QImage shot;
        const bool shows = QTest::qWaitFor(
            [&] {
                return program.state() != QProcess::Running
                    || (found = find(shot = screenshot(), lowerHalf)).has_value();
            },
            20000);
        QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());
        if (!shows)
            shot.save(QStringLiteral("wayland-actual.png"));
        QVERIFY2(shows, "the window's client area does not show on the output (image written)");
        const QPoint place = *found - QPoint(0, half);
        const QRect focusFrame = differences(shot, place, start);
        if (focusFrame.width() > 24 || focusFrame.height() > 24) {
            shot.save(QStringLiteral("wayland-actual.png"));
            start.save(QStringLiteral("wayland-expected.png"));
        }
        QVERIFY2(focusFrame.width() <= 24 && focusFrame.height() <= 24,
                 "the window differs from the snapshot beyond a focus frame (images written)");

        std::optional<Accessible> button;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         button = findAccessible(a11y, QStringLiteral("nand-adder"), QStringLiteral("A bit 0"));
                         return button.has_value();
                     },
                     20000),
                 "no button 'A bit 0' on the accessibility bus");
        const QDBusMessage done
            = callAccessible(a11y, *button, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
        QCOMPARE(done.type(), QDBusMessage::ReplyMessage);

        const bool shown = QTest::qWaitFor(
            [&] { return differences(shot = screenshot(), place, pressed, focusFrame).isEmpty(); }, 10000);
        if (!shown) {
            shot.save(QStringLiteral("wayland-actual.png"));
            pressed.save(QStringLiteral("wayland-expected.png"));
            QFAIL("the press does not show on the output as the snapshot draws it (images written)");
        }
        QVERIFY2(program.state() == QProcess::Running, "the program ended by itself");
        stop(program);
        QCOMPARE(program.readAllStandardError(), QByteArray());
    }

    // The window and its client-side title bar, as the window asks Weston
    // for them (the buffers it hands over and the window geometry it sets),
    // fit the 1024 x 768 output at every zoom; a zoom too large for it fills it.
    void zoomedWindowFitsTheOutput_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("fills");
        QTest::newRow("x1") << 1 << false;
        QTest::newRow("x2") << 2 << true;
        QTest::newRow("x4") << 4 << true;
    }
    void zoomedWindowFitsTheOutput()
    {
        QFETCH(int, zoom);
        QFETCH(bool, fills);
        QProcess program;
        QProcessEnvironment environment = programEnvironment();
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NAND_ADDER_BINARY), {QStringLiteral("--zoom"), QString::number(zoom)});
        QVERIFY(program.waitForStarted());
        QByteArray protocol;
        const QRegularExpression buffer(QStringLiteral(R"(create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),)"));
        const bool handed = QTest::qWaitFor(
            [&] {
                protocol += program.readAllStandardError();
                return buffer.match(QString::fromLatin1(protocol)).hasMatch() || program.state() != QProcess::Running;
            },
            20000);
        QTest::qWait(500);
        stop(program);
        protocol += program.readAllStandardError();
        const QString log = QString::fromLatin1(protocol);

        QList<QSize> asked;
        for (const QRegularExpressionMatch& match : buffer.globalMatch(log))
            asked << QSize(match.captured(1).toInt(), match.captured(2).toInt());
        QSize geometry;
        const QRegularExpression windowGeometry(
            QStringLiteral(R"(xdg_surface@\d+\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\))"));
        for (const QRegularExpressionMatch& match : windowGeometry.globalMatch(log)) {
            geometry = QSize(match.captured(1).toInt(), match.captured(2).toInt());
            asked << geometry;
        }
        QVERIFY2(handed && !asked.isEmpty() && geometry.isValid(), qPrintable(log.right(2000)));
        for (const QSize& size : asked)
            QVERIFY2(size.width() <= kOutput.width() && size.height() <= kOutput.height(),
                     qPrintable(QStringLiteral("asks for %1 x %2").arg(size.width()).arg(size.height())));
        if (fills)
            QCOMPARE(geometry, kOutput);
        else
            QVERIFY(geometry.width() > 751 && geometry.height() > 474);  // the client area and a frame
    }
};

QTEST_GUILESS_MAIN(WaylandTest)

#include "wayland_test.moc"
