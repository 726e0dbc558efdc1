// The Qt application: starting it (or saying clearly why not), the message loop, the error box,
// system colours and fonts.

#include "QtNative.h"
#include "SysApi.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTimer>

#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace ui::sys;

namespace {

std::string ProgramName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether Qt will try the X server alone: X asked for by name, or nothing asked for outside
// a Wayland session (Qt then tries Wayland first and X after it).
bool OnlyXIsTried() {
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty())
        return platform.rfind("xcb", 0) == 0 && platform.find(';') == std::string::npos;
    return Environment("WAYLAND_DISPLAY").empty() && Environment("XDG_SESSION_TYPE") != "wayland";
}

// Qt aborts with a core dump when it cannot open its display; we say so in one line instead.
// For the X server we can tell why before Qt tries. The connection that found the display
// answering is handed back open, to be closed once Qt has its own: an X server left without
// clients resets itself (Xvfb and xvfb-run's do, unless started with -noreset), which takes
// tens of milliseconds, and it refuses a client that connects meanwhile, so Qt would abort
// after all.
std::string XDisplayProblem(xcb_connection_t*& answering) {
    const std::string display = Environment("DISPLAY");
    if (display.empty())
        return "DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return "no X server answers on DISPLAY=" + display;
    }
    answering = connection;
    return {};
}

std::string ProgramShortName;
constexpr const char* InSession = "run it in a desktop session";
constexpr const char* OnX = "run it in a desktop session or set DISPLAY to a running X server";

[[noreturn]] void ExitWithoutDisplay(const std::string& problem, const char* advice) {
    std::fprintf(stderr, "%s: cannot open a display: %s; %s\n", ProgramShortName.c_str(),
                 problem.c_str(), advice);
    std::fflush(stderr);
    // Qt is half started: nothing of it may run on the way out.
    std::_Exit(1);
}

// What Qt says while it starts: kept back, and shown only when it does start. When it cannot
// start any platform it ends the process with a fatal message; the one line says why.
struct TStartMessage {
    QtMsgType Type;
    std::string Category;
    std::string Text;
};
std::vector<TStartMessage> StartMessages;
QtMessageHandler OuterHandler = nullptr;

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        StartMessages.push_back(
            {type, context.category != nullptr ? context.category : "", message.toStdString()});
        return;
    }
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (!platform.empty())
        ExitWithoutDisplay(
            "the window system QT_QPA_PLATFORM=" + platform + " could not be started", InSession);
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    std::string problem = wayland.empty()
                              ? "no Wayland display answers"
                              : "no Wayland display answers on WAYLAND_DISPLAY=" + wayland;
    if (const std::string display = Environment("DISPLAY"); display.empty())
        problem += " and DISPLAY is not set";
    else
        problem += " and no X server answers on DISPLAY=" + display;
    ExitWithoutDisplay(problem, InSession);
}

void StartedWithMessages() {
    qInstallMessageHandler(OuterHandler);
    for (const TStartMessage& message : StartMessages) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.Category.c_str());
        if (message.Type == QtInfoMsg)
            logger.info("%s", message.Text.c_str());
        else if (message.Type == QtDebugMsg)
            logger.debug("%s", message.Text.c_str());
        else
            logger.warning("%s", message.Text.c_str());
    }
    StartMessages.clear();
}

TColor ClassicSystemColor(unsigned index) {
    // Windows' classic scheme, for a colour asked before the window system runs.
    switch (index) {
    case 5:
        return 0xFFFFFF;
    case 15:
        return 0xC8D0D4;
    case 16:
        return 0x808080;
    case 24:
        return 0xE1FFFF;
    default:
        return 0x000000;
    }
}

bool Started() {
    return QApplication::instance() != nullptr;
}

} // namespace

namespace ui::backend {

void Start() {
    if (Started())
        return;
    // Qt gets the program's name alone: only the first argument means anything to this
    // program, and Qt's own options (-platform, -display, -geometry, -stylesheet...) are
    // not among its arguments. Qt's settings come from the environment.
    const std::vector<std::string> arguments = ProcessCommandLine();
    static std::string program = arguments.empty() ? "tamsuvi" : arguments.front();
    ProgramShortName = ProgramName(program);
    xcb_connection_t* answering = nullptr;
    if (OnlyXIsTried())
        if (const std::string problem = XDisplayProblem(answering); !problem.empty())
            ExitWithoutDisplay(problem, OnX);
    static std::array<char*, 2> argv{program.data(), nullptr};
    static int argc = 1;
    OuterHandler = qInstallMessageHandler(WhileStarting);
    // Lives until the process ends; reachable through qApp.
    new QApplication(argc, argv.data());
    StartedWithMessages();
    if (answering != nullptr)
        xcb_disconnect(answering);
    // The program ends when its main form's close completes, not when its last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(qt::MakeProgramStyle());
    qt::InstallFontSubstitutes();
    qt::InstallAccessibleInterfaces();
    // Qt builds every widget with the application's font before the layer gives it its own,
    // and message boxes and menus keep it: the layer's default font, so that its face is the
    // only one loaded and they look like the program's windows.
    QApplication::setFont(qt::ToQFont(TFont()));
    if (!Application->Title().empty())
        SetApplicationTitle(Application->Title());
    if (!Application->Icon->Empty())
        SetApplicationIcon(*Application->Icon);
}

TColor SystemColor(TColor color) {
    const unsigned index = color & 0xFFu;
    if (!Started())
        return ClassicSystemColor(index);
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5:
        return qt::FromQColor(palette.color(QPalette::Base));
    case 8:
        return qt::FromQColor(palette.color(QPalette::WindowText));
    case 15:
        return qt::FromQColor(palette.color(QPalette::Button));
    case 16:
        return qt::FromQColor(palette.color(QPalette::Dark));
    case 23:
        return qt::FromQColor(palette.color(QPalette::ToolTipText));
    case 24:
        return qt::FromQColor(palette.color(QPalette::ToolTipBase));
    default:
        return ClassicSystemColor(index);
    }
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
    // The application's own box: no owner window, every window of the program waits for it.
    ShowMessageBox(nullptr, text, caption, ui::MessageBoxLook(MB_OK | MB_ICONERROR));
}

void RunEventLoop() {
    QApplication::exec();
}

void QuitEventLoop() {
    QApplication::exit(0);
}

void SetApplicationTitle(const std::string& title) {
    if (Started())
        QApplication::setApplicationName(qt::ToQString(title));
}

void SetApplicationIcon(const TBitmap& icon) {
    if (!Started() || icon.Image() == nullptr || icon.Image()->Image.isNull())
        return;
    const QPixmap picture = QPixmap::fromImage(icon.Image()->Image);
    QApplication::setWindowIcon(QIcon(picture));
    qt::AddIconSizesAfterFirstPaint(picture);
}

} // namespace ui::backend

namespace ui::qt {

namespace {

// The icon's other sizes, where the program carries them, so that the task bar and the window
// switcher need not scale one picture. They come right after the first window's first paint:
// each is read, and all of them go to the window manager, which reads them before it maps a
// window, and together they cost a window's start more than its widgets do.
class TIconSizes : public QObject {
public:
    explicit TIconSizes(const QPixmap& picture) : Picture(picture) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QApplication::instance()->removeEventFilter(this);
            // Queued twice: this filter sees the paint before the window's own filters, and what
            // they queue on it (the form's shadow) goes before the icons.
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { Add(); }); });
        }
        return false;
    }

private:
    void Add() {
        QIcon sizes(Picture);
        for (const QString& file : QDir(QStringLiteral(":/resources/icons")).entryList(QDir::Files))
            sizes.addFile(QStringLiteral(":/resources/icons/") + file);
        QApplication::setWindowIcon(sizes);
        deleteLater();
    }

    const QPixmap Picture;
};

} // namespace

void AddIconSizesAfterFirstPaint(const QPixmap& picture) {
    static QPointer<TIconSizes> waiting;
    delete waiting.data();
    waiting = new TIconSizes(picture);
    QApplication::instance()->installEventFilter(waiting);
}

void ReactivateAfterModal(QWidget* previous) {
    if (previous != nullptr && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
    }
}

} // namespace ui::qt
