#include "display_check.h"

#include "plain_text.h"
#include "translations.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace nand_adder {

namespace {

// Outside values are quoted by nand_adder::quoted, named in full: for a
// std::string, std::quoted would be found too.

bool isSet(const char* variable) { return std::getenv(variable) != nullptr; }

bool equals(const char* variable, std::string_view value)
{
    const char* set = std::getenv(variable);
    return set != nullptr && set == value;
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string result;
    for (const std::string& text : texts)
        result += (result.empty() ? "" : std::string(separator)) + text;
    return result;
}

// What Qt reads from its arguments: first the options it reads before it
// picks the window system (it takes each with two dashes too, and the next
// argument as its value whatever that holds), then, from the arguments left,
// those of the X platform. An option given twice counts the last time.
struct QtOptions {
    std::optional<std::string> platform;       // -platform
    std::optional<std::string> pluginPath;     // -platformpluginpath
    std::optional<std::string> display;        // -display, read by the X platform
    std::vector<std::string> withoutPlatform;  // the arguments after the program's name, but -platform and its value
};

constexpr std::string_view kQtValueOptions[]
    = {"-platformpluginpath", "-platform", "-platformtheme", "-qwindowgeometry", "-geometry", "-qwindowtitle", "-title",
       "-qwindowicon",        "-icon"};
constexpr std::string_view kXValueOptions[] = {"-display", "-name", "-visual"};

std::string_view optionName(std::string_view argument)
{
    if (argument.substr(0, 2) == "--")
        argument.remove_prefix(1);
    return argument;
}

bool among(std::string_view name, const auto& options)
{
    return std::find(std::begin(options), std::end(options), name) != std::end(options);
}

QtOptions readQtOptions(const std::vector<std::string>& arguments)
{
    QtOptions options;
    std::vector<std::string> left;  // what Qt leaves for the X platform, after the program's name
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view name = optionName(arguments[i]);
        if (arguments[i].empty() || arguments[i][0] != '-' || !among(name, kQtValueOptions)) {
            options.withoutPlatform.push_back(arguments[i]);
            left.push_back(arguments[i]);
            continue;
        }
        const std::string& option = arguments[i];
        const std::optional<std::string> value
            = i + 1 < arguments.size() ? std::optional(arguments[++i]) : std::nullopt;
        if (name == "-platform") {
            if (value)
                options.platform = value;
            continue;
        }
        options.withoutPlatform.push_back(option);
        if (value)
            options.withoutPlatform.push_back(*value);
        if (name == "-platformpluginpath" && value)
            options.pluginPath = value;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::string_view name = optionName(left[i]);
        if (among(name, kXValueOptions) && i + 1 < left.size()) {
            if (name == "-display")
                options.display = left[i + 1];
            ++i;
        }
    }
    return options;
}

// Where the list of window systems comes from.
enum class Source { QtChoice, Environment, Argument };

// Qt's own choice where neither -platform nor QT_QPA_PLATFORM names one
// (QGuiApplication of Qt 6, built with xcb as its default as Debian's is):
// Wayland first where a Wayland session is named, X in any case.
std::string qtOwnChoice()
{
    const bool waylandSession = isSet("WAYLAND_DISPLAY") || equals("XDG_SESSION_TYPE", "wayland");
    return waylandSession ? "wayland;xcb" : "xcb";
}

struct WindowSystem {
    std::string entry;  // as written, with the plugin's arguments: "xcb:foo"
    std::string name;   // the plugin's key, in lower case: "xcb"
};

// The entries of a ';'-separated list, each "name:argument:..."; empty
// entries and empty names are skipped, as Qt skips them.
std::vector<WindowSystem> windowSystems(std::string_view list)
{
    std::vector<WindowSystem> systems;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        const std::string_view entry = list.substr(0, end);
        list.remove_prefix(std::min(end + 1, list.size()));
        std::string_view rest = entry;
        while (!rest.empty() && rest.front() == ':')
            rest.remove_prefix(1);
        const std::string_view name = rest.substr(0, std::min(rest.find(':'), rest.size()));
        if (name.empty())
            continue;
        systems.push_back(
            {std::string(entry), QString::fromUtf8(name.data(), qsizetype(name.size())).toLower().toStdString()});
    }
    return systems;
}

// The keys of Qt's platform plugins, sorted, in the folders Qt looks in:
// the plugin path (of -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH),
// and the folder "platforms" there, in QT_PLUGIN_PATH's folders, in Qt's
// own plugin folder and beside the program.
std::vector<std::string> platformPlugins(const std::optional<std::string>& pluginPathOption)
{
    const QString interface = QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3");
    QStringList folders;
    const QString pluginPath = pluginPathOption ? QString::fromStdString(*pluginPathOption)
                                                : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!pluginPath.isEmpty())
        folders << pluginPath << pluginPath + QStringLiteral("/platforms");
    QStringList libraryFolders
        = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    libraryFolders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        libraryFolders << QString::fromStdString(program.parent_path().string());
    for (const QString& folder : libraryFolders)
        folders << folder + QStringLiteral("/platforms");

    std::vector<std::string> keys;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            // Read from the file without loading the library.
            const QJsonObject plugin = QPluginLoader(file.absoluteFilePath()).metaData();
            if (plugin.value(QLatin1String("IID")).toString() != interface)
                continue;
            const QJsonArray names
                = plugin.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const auto& name : names)
                keys.push_back(name.toString().toLower().toStdString());
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Why a window system does not open: a part of a longer line, and where one
// says it better, a line of its own for when it was the only one tried.
struct Failure {
    Message part;
    std::optional<Message> alone;
};

// `connection` holds the connection when the display opens.
std::optional<Failure> openX(const std::optional<std::string>& displayOption, xcb_connection_t*& connection)
{
    // An empty -display leaves the display to DISPLAY, for Qt too.
    const bool byOption = displayOption && !displayOption->empty();
    const char* display = byOption ? displayOption->c_str() : std::getenv("DISPLAY");
    if (display == nullptr)
        return Failure{{TRANSLATABLE("nand-adder", "no X display: DISPLAY is not set"), {}},
                       Message{TRANSLATABLE("nand-adder",
                                            "no display to open the window on (DISPLAY is not set); "
                                            "try: xvfb-run -a nand-adder"),
                               {}}};

    // The connection Qt's xcb platform makes.
    connection = xcb_connect(display, nullptr);
    if (xcb_connection_has_error(connection) == 0)
        return {};
    xcb_disconnect(connection);
    connection = nullptr;
    const Message part{TRANSLATABLE("nand-adder", "the X display %1 named by %2 cannot be opened"),
                       {nand_adder::quoted(display), byOption ? "-display" : "DISPLAY"}};
    if (byOption)
        return Failure{part,
                       Message{TRANSLATABLE("nand-adder",
                                            "cannot open the X display %1 named by -display; "
                                            "check it, or try: xvfb-run -a nand-adder"),
                               {nand_adder::quoted(display)}}};
    return Failure{part,
                   Message{TRANSLATABLE("nand-adder",
                                        "cannot open the X display %1 named by DISPLAY; check "
                                        "DISPLAY, or try: xvfb-run -a nand-adder"),
                           {nand_adder::quoted(display)}}};
}

// libwayland reports a failed connection on standard error itself; while
// the check connects it says nothing, and afterwards what it says by default.
void quietLog(const char* /*format*/, va_list /*arguments*/) {}
void standardErrorLog(const char* format, va_list arguments) { std::vfprintf(stderr, format, arguments); }

// The connection Qt's Wayland platform makes: to WAYLAND_DISPLAY, or
// wayland-0 where that is not set, in XDG_RUNTIME_DIR unless it is a path.
std::optional<Failure> openWayland()
{
    // A connection handed over by whoever started the program, for Qt to take.
    if (isSet("WAYLAND_SOCKET"))
        return {};
    const char* set = std::getenv("WAYLAND_DISPLAY");
    const std::string name = set != nullptr ? set : "wayland-0";
    std::string socket = name;
    if (name.empty() || name[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0')
            return Failure{
                {TRANSLATABLE("nand-adder", "the Wayland display %1 has no socket: XDG_RUNTIME_DIR is not set"),
                 {nand_adder::quoted(name)}},
                {}};
        socket = std::string(runtime) + "/" + name;
    }
    wl_log_set_handler_client(quietLog);
    wl_display* display = wl_display_connect(nullptr);
    // A compositor that takes the connection and closes it is no better than none.
    const bool answers = display != nullptr && wl_display_roundtrip(display) >= 0;
    if (display != nullptr)
        wl_display_disconnect(display);
    wl_log_set_handler_client(standardErrorLog);
    if (answers)
        return {};
    return Failure{
        {TRANSLATABLE("nand-adder", "no Wayland compositor answers at %1"), {nand_adder::quotedName(socket)}}, {}};
}

Message frame(Source source, const std::string& list, const std::string& parts)
{
    switch (source) {
    case Source::Environment:
        return {TRANSLATABLE("nand-adder", "cannot open the window with QT_QPA_PLATFORM=%1: %2"),
                {nand_adder::quoted(list), parts}};
    case Source::Argument:
        return {TRANSLATABLE("nand-adder", "cannot open the window with -platform %1: %2"),
                {nand_adder::quoted(list), parts}};
    case Source::QtChoice:
        break;
    }
    return {TRANSLATABLE("nand-adder", "cannot open the window: %1"), {parts}};
}

Message problemLine(Source source, const std::string& list, const std::vector<Failure>& failures)
{
    if (failures.size() == 1 && failures.front().alone)
        return *failures.front().alone;
    if (failures.empty())
        return frame(source, list, translatedText({TRANSLATABLE("nand-adder", "it names no window system"), {}}));
    std::vector<std::string> parts;
    parts.reserve(failures.size());
    for (const Failure& failure : failures)
        parts.push_back(translatedText(failure.part));
    return frame(source, list, joined(parts, "; "));
}

// What Qt says while it starts the window system, held until it has started
// it; a fatal message ends the program with the line instead.
struct HeldMessage {
    QtMsgType type;
    int line;
    std::optional<std::string> file, function, category;
    QString text;
};

struct StartGuard {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    std::string failure;
    std::vector<HeldMessage> held;
};

StartGuard& startGuard()
{
    static StartGuard guard;
    return guard;
}

std::optional<std::string> copied(const char* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

const char* pointer(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    StartGuard& guard = startGuard();
    const std::lock_guard lock(guard.mutex);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "nand-adder: %s\n", guard.failure.c_str());
        std::_Exit(1);
    }
    guard.held.push_back(
        {type, context.line, copied(context.file), copied(context.function), copied(context.category), text});
}

}  // namespace

DisplayCheck::DisplayCheck(const std::vector<std::string>& qtArguments)
{
    const QtOptions options = readQtOptions(qtArguments);
    Source source = Source::QtChoice;
    std::string list;
    const char* environment = std::getenv("QT_QPA_PLATFORM");
    if (options.platform) {
        source = Source::Argument;
        list = *options.platform;
    } else if (environment != nullptr && *environment != '\0') {
        source = Source::Environment;
        list = environment;
    } else {
        list = qtOwnChoice();
    }

    const std::vector<WindowSystem> systems = windowSystems(list);
    const std::vector<std::string> plugins
        = systems.empty() ? std::vector<std::string>{} : platformPlugins(options.pluginPath);
    std::vector<Failure> failures;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const WindowSystem& system = systems[i];
        std::optional<Failure> failure;
        if (!std::binary_search(plugins.begin(), plugins.end(), system.name)) {
            if (plugins.empty())
                failure
                    = Failure{{TRANSLATABLE("nand-adder", "Qt has no plugin for the window system %1 (it has none)"),
                               {nand_adder::quoted(system.name)}},
                              {}};
            else
                failure = Failure{{TRANSLATABLE("nand-adder", "Qt has no plugin for the window system %1 (it has: %2)"),
                                   {nand_adder::quoted(system.name), joined(plugins, ", ")}},
                                  {}};
        } else if (system.name == "xcb") {
            failure = openX(options.display, m_connection);
        } else if (system.name.rfind("wayland", 0) == 0) {
            failure = openWayland();
        }
        // Any other window system (offscreen, minimal, eglfs ...) is left to
        // Qt once its plugin is there; guardStart() and startFailure() cover
        // its failing to start.
        if (failure) {
            failures.push_back(*failure);
            continue;
        }
        std::vector<std::string> rest;
        for (std::size_t j = i; j < systems.size(); ++j)
            rest.push_back(systems[j].entry);
        const std::string handed = joined(rest, ";");
        // First, so that no option before it takes it as its value.
        m_qtArguments = {qtArguments.empty() ? std::string("nand-adder") : qtArguments.front(), "-platform", handed};
        m_qtArguments.insert(m_qtArguments.end(), options.withoutPlatform.begin(), options.withoutPlatform.end());
        m_startFailure = translatedText(
            frame(source, list,
                  translatedText({TRANSLATABLE("nand-adder", "Qt could not start the window system %1"),
                                  {nand_adder::quoted(handed)}})));
        return;
    }
    m_problem = problemLine(source, list, failures);
}

DisplayCheck::~DisplayCheck() { release(); }

void DisplayCheck::guardStart()
{
    StartGuard& guard = startGuard();
    {
        const std::lock_guard lock(guard.mutex);
        guard.failure = m_startFailure;
        guard.held.clear();
    }
    guard.previous = qInstallMessageHandler(holdOrFail);
    m_guarding = true;
}

std::optional<std::string> DisplayCheck::startFailure()
{
    if (!m_guarding || !QGuiApplication::screens().isEmpty())
        return {};
    m_guarding = false;
    StartGuard& guard = startGuard();
    qInstallMessageHandler(guard.previous);
    const std::lock_guard lock(guard.mutex);
    guard.held.clear();
    return m_startFailure;
}

void DisplayCheck::release()
{
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
    if (!m_guarding)
        return;
    m_guarding = false;
    StartGuard& guard = startGuard();
    qInstallMessageHandler(guard.previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(guard.mutex);
        held.swap(guard.held);
    }
    for (const HeldMessage& message : held)
        guard.previous(message.type,
                       QMessageLogContext(pointer(message.file), message.line, pointer(message.function),
                                          pointer(message.category)),
                       message.text);
}

}  // namespace nand_adder
