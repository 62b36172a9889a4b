#include "console/MainFrm_Big.h"
#include "link/StartUp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// Messages Qt gives while the application starts, held back until it is
// known whether a display could be opened.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler defaultHandler = nullptr;

// Qt ends the program when no platform plugin can start, which on a desktop
// means that there is no display to open: say so in one line instead.
void startingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, text});
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray why;
    if (display.isEmpty() && wayland.isEmpty())
        why = "DISPLAY is not set";
    else if (!display.isEmpty())
        why = "cannot connect to DISPLAY=" + display;
    else
        why = "cannot connect to WAYLAND_DISPLAY=" + wayland;
    std::fprintf(stderr, "ztm4100: no graphical display found (%s)\n", why.constData());
    std::fflush(stderr);
    ::_exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    defaultHandler = qInstallMessageHandler(startingHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    for (const HeldMessage &m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        defaultHandler(m.type, context, m.text);
    }
    heldMessages.clear();
    // StartUp: the saved port choice, then the main window.
    MainFrm_Big window(startup::loadPortNumber());
    window.show();
    return app.exec();
}
