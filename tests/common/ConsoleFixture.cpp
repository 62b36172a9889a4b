/*
 * Records every message, question and profile dialog the window raises, and answers questions and
 * dialogs from the test's scripts in the order they were queued. The fixture's simulated port is
 * built before the window, since the member list sets it up first, so port 1 already points at the
 * simulator when the window is created. Teardown closes the link and removes its trace file
 * through the window before the window is deleted.
 */
#include "ConsoleFixture.h"

#include <QDir>

void TestConsole::showMessage(const QString &text, QMessageBox::Icon icon)
{
    messages.push_back(std::to_string(int(icon)) + ":" + text.toStdString());
    if (messageMs > 0)
        testutil::pump(messageMs);
}

bool TestConsole::askYesNo(const QString &text)
{
    questions.push_back(text.toStdString());
    if (answers.empty())
        return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

static QString takeFirst(std::deque<QString> &paths)
{
    if (paths.empty())
        return {};
    QString p = paths.front();
    paths.pop_front();
    return p;
}

QString TestConsole::ShowOpenProfileDialog()
{
    dialogs.push_back("open");
    return takeFirst(profilePaths);
}

QString TestConsole::ShowSaveProfileDialog()
{
    dialogs.push_back("save");
    return takeFirst(profilePaths);
}

int TestConsole::count(const std::string &message) const
{
    int n = 0;
    for (const auto &m : messages)
        n += m.size() >= message.size() && m.compare(m.size() - message.size(), message.size(), message) == 0;
    return n;
}

ConsoleFixture::ConsoleFixture(bool connect, const std::string &linkPath) : sp(1, linkPath)
{
    w = new TestConsole(connect ? 1 : 0);
    // Naming the trace file after the process id keeps test processes running at once from sharing
    // one file.
    w->link->trace.setFilePath(QDir::temp().filePath(QStringLiteral("ztm-test-trace-%1.txt").arg(QCoreApplication::applicationPid())));
    w->show();
}

ConsoleFixture::~ConsoleFixture()
{
    w->link->closeLink();
    w->link->trace.deleteFile();
    delete w;
}

bool ConsoleFixture::waitConnected(int ms)
{
    // A connected flag alone is not enough: the window must be enabled again and no request may be
    // in flight.
    return testutil::pumpUntil([this] { return w->DeviceConnected() && w->isEnabled() && !w->link->requestInProgress(); }, ms);
}

std::vector<std::string> ConsoleFixture::framesHex() const
{
    std::vector<std::string> out;
    for (const auto &f : sp.sim.frames())
        out.push_back(testutil::hex(f));
    return out;
}
