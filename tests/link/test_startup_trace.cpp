/*
 * Tests how the saved port number is read and written, how the port dialog CommSetFrm opens, saves
 * and reports a failed save, and how Trace and its CommIndicator window show, move and bound the
 * traffic text. Settings tests point the store at another folder through XDG_CONFIG_HOME with
 * ConfigHome. Cases that only permission bits can stop run in a child switched to the "nobody"
 * account when the test runs as root. Subclasses of the dialog and the window record showMessage
 * calls instead of showing boxes. Trace tests share a fixture whose trace file lies in a temporary
 * folder, and they call Timer1_Timer directly for each refresh. BlockGuard frees a writer stuck on
 * a FIFO, so those cases fail instead of hanging.
 */
#include "link/StartUp.h"
#include "link/Trace.h"
#include "link/ui/CommIndicator.h"
#include "link/ui/CommSetFrm.h"
#include "platform/Settings.h"
#include "TestUtil.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs fn as an unprivileged user when this test runs as root (root writes
// where the permission bits say no), else in this process; its result.
std::optional<bool> asUnprivileged(const std::function<bool()> &fn)
{
    // When not root, the permission bits already bind this process, so fn runs here and the result
    // is always present.
    if (::geteuid() != 0)
        return fn();
    // If there is no such account the result is nullopt, and callers turn that into a skipped
    // test.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    // In the child the group is dropped before the user, because setgid is no longer allowed once
    // the process runs as an unprivileged user. Exit code 3 marks a failed drop, 1 a true result
    // and 0 a false one.
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(3);
        ::_exit(fn() ? 1 : 0);
    }
    int status = 0;
    // Any status above 1, such as the 3 for a failed drop, or a death by signal, gives nullopt
    // rather than false. A run that never tried is then not read as a refused write.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

// A folder that an unprivileged user can enter but not write to.
QString readOnlyFolder(const QTemporaryDir &dir)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    // The parent was opened to 0755 just above, so another user can pass through it to reach ro.
    const QString ro = dir.filePath("ro");
    // The folder is made and then set to 0555. Anyone may list and enter it, but only root can add
    // entries, which is why callers skip or switch user when running as root.
    QDir().mkdir(ro);
    ::chmod(QFile::encodeName(ro).constData(), 0555);
    return ro;
}

} // namespace

TEST(StartUp, SavedTextToPortNumber)
{
    struct C { const char *text; int port; };
    // Expected results: 0 to 15 are kept and 16 or a negative gives 0. Fractions round half to
    // even: 2.5 gives 2, 3.5 gives 4 and 14.6 gives 15. Surrounding spaces are ignored, and empty,
    // non-numeric, NaN or overflowing text gives 0.
    const C cases[] = {{"7", 7}, {"0", 0}, {"15", 15}, {"16", 0}, {"-1", 0}, {"abc", 0}, {"", 0},
                       {"2.5", 2}, {"3.5", 4}, {"14.6", 15}, {" 12 ", 12}, {"1e400", 0},
                       {"99999999999999999999", 0}, {"nan", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(startup::portNumberFromText(QString::fromLatin1(c.text)), c.port) << c.text;
}

TEST(StartUp, MissingSettingScansAndSavedOneIsPrivate)
{
    // Deleting the file at the current settings path leaves no stored key, and a missing key must
    // load as 0.
    QFile::remove(platform::userSettingsPath(startup::SettingsApp));
    EXPECT_EQ(startup::loadPortNumber(), 0);
    ASSERT_TRUE(startup::savePortNumber(7));
    EXPECT_EQ(startup::loadPortNumber(), 7);
    // The saved file must be readable and writable by its owner only, mode 0600.
    struct stat st {};
    ASSERT_EQ(::stat(platform::userSettingsPath(startup::SettingsApp).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PortDialog, OpensFromThePortNumber)
{
    // Port 0 opens with Auto (Option1) chosen and the list disabled but showing its first entry.
    // The list holds Comm 1 to Comm 15.
    int port = 0;
    CommSetFrm auto_(port);
    EXPECT_TRUE(auto_.Option1->isChecked());
    EXPECT_FALSE(auto_.Combo1->isEnabled());
    EXPECT_EQ(auto_.Combo1->count(), 15);
    EXPECT_EQ(auto_.Combo1->currentText(), QStringLiteral("Comm 1"));
    EXPECT_EQ(auto_.windowTitle(), QStringLiteral("CommPort Config"));

    // Any other number chooses Manually (Option2) and selects the entry whose text carries that
    // number.
    port = 7;
    CommSetFrm fixed(port);
    EXPECT_TRUE(fixed.Option2->isChecked());
    EXPECT_TRUE(fixed.Combo1->isEnabled());
    EXPECT_EQ(fixed.Combo1->currentText(), QStringLiteral("Comm 7"));
}

namespace {

// Shows the dialog, chooses "Manually:" with port n and clicks OK.
void chooseAndConfirm(CommSetFrm &dlg, int n)
{
    dlg.show();
    QTest::mouseClick(dlg.Option2, Qt::LeftButton, {}, QPoint(6, 6));
    // Entries run from Comm 1 to Comm 15, so port n is index n - 1. For example, 12 selects index
    // 11, which is shown as Comm 12.
    dlg.Combo1->setCurrentIndex(n - 1);
    // Command1 is the OK button that stores the choice and saves it.
    QTest::mouseClick(dlg.Command1, Qt::LeftButton);
}

} // namespace

TEST(PortDialog, OkAndEnterSaveCloseBoxDoesNot)
{
    // The port variable is shared: each dialog writes its result back into it, so each block
    // starts from the value the block before left.
    int port = 0;
    {
        CommSetFrm dlg(port);
        chooseAndConfirm(dlg, 12);
        EXPECT_EQ(port, 12);
        EXPECT_EQ(startup::loadPortNumber(), 12);
    }
    {
        // Manual, then Auto again, then Enter on the list: 0 although the list shows a port.
        CommSetFrm dlg(port);
        dlg.show();
        // This dialog opens on Manually with Comm 12 from the block before. Clicking Auto disables
        // the list, which still shows Comm 12, and Enter must confirm 0.
        QTest::mouseClick(dlg.Option1, Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_FALSE(dlg.Combo1->isEnabled());
        QTest::keyClick(dlg.Combo1, Qt::Key_Return);
        EXPECT_EQ(port, 0);
        EXPECT_EQ(startup::loadPortNumber(), 0);
    }
    {
        CommSetFrm dlg(port);
        dlg.show();
        QTest::mouseClick(dlg.Option2, Qt::LeftButton, {}, QPoint(6, 6));
        // Index 4 is Comm 5. Closing without OK must leave both the variable and the saved value
        // at the 0 from the block before.
        dlg.Combo1->setCurrentIndex(4);
        dlg.close();
        EXPECT_EQ(port, 0);
        EXPECT_EQ(startup::loadPortNumber(), 0);
    }
}

namespace {

// Points the settings store at another configuration folder while it lives.
class ConfigHome
{
public:
    // The variable's old value is kept so it can be put back on destruction. The new path is set
    // in the file-system encoding.
    explicit ConfigHome(const QString &path) : old_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path));
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", old_); }

private:
    QByteArray old_;
};

struct TestPortDialog : CommSetFrm
{
    using CommSetFrm::CommSetFrm;
    std::vector<QString> messages;
    // Each message is recorded as the icon's number, a colon and the text, in place of a message
    // box, so tests can count and inspect the warnings.
    void showMessage(const QString &text, QMessageBox::Icon icon) override
    {
        messages.push_back(QString::number(int(icon)) + ":" + text);
    }
};

mode_t modeOf(const QString &path)
{
    struct stat st {};
    // The result keeps the permission bits together with the set-id and sticky bits. It is 0 when
    // stat fails, so a missing file never matches a real mode.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// A choice that cannot be saved holds for this run and is reported with the
// settings file's name; one that can be saved is not.
TEST(PortDialog, FailedSaveWarnsAndTheChoiceStillHolds)
{
    struct Case
    {
        const char *name;
        std::function<QString(const QTemporaryDir &)> configHome; // "" when this run cannot make it
        bool saves;
    };
    // This is the settings file's own name inside a configuration folder; making a folder with
    // this name blocks the save.
    const QString file = startup::SettingsApp + ".ini";
    const Case cases[] = {
        {"writable", [](const QTemporaryDir &d) { return d.path(); }, true},
        {"settings path is a folder",
         [&](const QTemporaryDir &d) { return QDir().mkdir(d.filePath(file)) ? d.path() : QString(); }, false},
        {"configuration folder under a file",
         [](const QTemporaryDir &d) {
             // A plain file stands where the configuration folder's parent should be, so the
             // folder can never be created below it.
             QFile f(d.filePath("notafolder"));
             return f.open(QIODevice::WriteOnly) ? d.filePath("notafolder/config") : QString();
         }, false},
        {"read-only file",
         [&](const QTemporaryDir &d) {
             QFile f(d.filePath(file));
             // This case is skipped as root, who writes whatever the bits say. The file starts
             // with port 3 and is then left readable by its owner only.
             if (::geteuid() == 0 || !f.open(QIODevice::WriteOnly))
                 return QString();
             f.write("[Settings]\nUserCommPort=3\n");
             f.close();
             return f.setPermissions(QFile::ReadOwner) ? d.path() : QString();
         }, false},
        {"read-only folder",
         [](const QTemporaryDir &d) { return ::geteuid() == 0 ? QString() : readOnlyFolder(d); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir d;
        // Each case builds its own temporary folder. An empty path means this run cannot set the
        // case up, so the case is skipped.
        const QString home = c.configHome(d);
        if (home.isEmpty())
            continue;
        ConfigHome config(home);
        int port = 0;
        // The dialog is made after the redirect, so its save goes into the case's folder.
        TestPortDialog dlg(port);
        chooseAndConfirm(dlg, 5);
        EXPECT_EQ(port, 5);
        // Whether or not the save works, OK hides the dialog as accepted and the port variable
        // holds 5.
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        if (c.saves) {
            EXPECT_TRUE(dlg.messages.empty());
            EXPECT_EQ(startup::loadPortNumber(), 5);
            continue;
        }
        // A failed save gives exactly one warning, and that warning names the settings file's full
        // path.
        ASSERT_EQ(dlg.messages.size(), 1u);
        EXPECT_TRUE(dlg.messages[0].startsWith(QString::number(int(QMessageBox::Warning)) + ":"));
        EXPECT_TRUE(dlg.messages[0].contains(platform::userSettingsPath(startup::SettingsApp)))
            << dlg.messages[0].toStdString();
    }
}

// Root writes where the permission bits say no: the read-only file and folder
// are tried as an unprivileged user.
TEST(StartUp, SaveToReadOnlyFileOrFolderFails)
{
    QTemporaryDir d;
    const QString roFolder = readOnlyFolder(d);
    const QString roFile = d.filePath("rofile");
    // Despite its name, rofile is a folder. It holds the settings file and is opened to everyone,
    // so only that file's own read-only bits stand in the way.
    QDir().mkdir(roFile);
    QFile f(roFile + "/" + startup::SettingsApp + ".ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Settings]\nUserCommPort=3\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ::chmod(QFile::encodeName(roFile).constData(), 0777); // only the file is read-only
    // This folder is opened to 0777 so the unprivileged user can create the settings file in it.
    const QString writable = d.filePath("writable");
    QDir().mkdir(writable);
    ::chmod(QFile::encodeName(writable).constData(), 0777);
    for (const auto &[home, saves] : {std::pair {roFolder, false}, {roFile, false}, {writable, true}}) {
        SCOPED_TRACE(home.toStdString());
        ConfigHome config(home);
        // The save runs in the child, so only its true or false result comes back.
        const auto saved = asUnprivileged([] { return startup::savePortNumber(9); });
        // Without an unprivileged user to switch to, the whole test is skipped, including the
        // folders not yet tried.
        if (!saved)
            GTEST_SKIP() << "no unprivileged user to try with";
        EXPECT_EQ(*saved, saves);
    }
    // The failed saves must leave the read-only file's text exactly as it was.
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), QByteArray("[Settings]\nUserCommPort=3\n"));
}

// A settings file that is a symbolic link stays one, and its target becomes
// readable by the user only.
TEST(StartUp, SettingsFileThatIsALinkKeepsItsTargetPrivate)
{
    QTemporaryDir home, elsewhere;
    ConfigHome config(home.path());
    const QString target = elsewhere.filePath("ports.ini");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Settings]\nUserCommPort=3\n");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    // The settings file's path under home is made a link to target, which starts with mode 0644
    // and port 3.
    const QString link = platform::userSettingsPath(startup::SettingsApp);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(startup::loadPortNumber(), 3);

    // After the save, the path must still be a link and the target must have mode 0600. The target
    // must hold the new port, and the value reads back through the link.
    ASSERT_TRUE(startup::savePortNumber(11));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(startup::loadPortNumber(), 11);
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_TRUE(t.readAll().contains("UserCommPort=11"));
}

// The dialog is centred on the screen, wherever the main window stands.
TEST(PortDialog, CentredOnTheScreen)
{
    QWidget main;
    // The main window stands near the screen's corner, so a dialog centred on its parent would
    // fail this test.
    main.setGeometry(10, 10, 300, 200);
    main.show();
    int port = 0;
    CommSetFrm dlg(port, &main);
    dlg.show();
    const QRect screen = main.screen()->availableGeometry();
    // Within the window frame's few pixels.
    const QPoint off = dlg.frameGeometry().center() - screen.center();
    // The frame's centre may be at most 8 pixels, as a Manhattan distance, from the centre of the
    // available screen area.
    EXPECT_LE(off.manhattanLength(), 8) << off.x() << "," << off.y();
}

namespace {

struct TraceWindow : testing::Test
{
    QTemporaryDir dir;
    Trace trace;
    // Each test gets a fresh trace file path in its own folder and starts from the seed text, so
    // no test sees another test's lines.
    void SetUp() override
    {
        trace.setFilePath(dir.filePath("CommIndicator.txt"));
        trace.TraceText = Trace::SeedText;
    }
    // Returns the trace file's bytes, or an empty array when the file is missing or cannot be
    // opened.
    QByteArray file() const
    {
        QFile f(trace.filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TraceWindow, ShowsSeedAndScanLinesThenMovesTextOnDoubleClick)
{
    // A line added before the window opens stays in the text, joined to it with CR LF.
    trace.addLine("Connecting to Comm 3");
    QFile old(trace.filePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The old file is created so the test can see open() remove it.
    CommIndicator w(trace);
    w.open();
    EXPECT_TRUE(trace.TraceOn);
    EXPECT_FALSE(QFile::exists(trace.filePath())); // opening deletes the old file
    // A refresh shows the text with each CR LF shown as a line feed.
    w.Timer1_Timer();
    EXPECT_EQ(w.Text1->toPlainText(), Trace::SeedText + "\nConnecting to Comm 3");

    // A double-click writes the text to the file as Latin-1 bytes with the CR LF kept. It then
    // empties the trace, and the next refresh empties the window.
    QTest::mouseDClick(w.Text1->viewport(), Qt::LeftButton);
    EXPECT_EQ(file(), (Trace::SeedText + "\r\nConnecting to Comm 3").toLatin1());
    EXPECT_TRUE(trace.TraceText.isEmpty());
    w.Timer1_Timer();
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    // A line added to empty text still starts with CR LF.
    trace.addLine("SEND: FC");
    EXPECT_EQ(trace.TraceText, QStringLiteral("\r\nSEND: FC"));
}

TEST_F(TraceWindow, LongTextMovesToTheFileAtTheNextRefresh)
{
    CommIndicator w(trace);
    w.open();
    // Lines of 10 characters (CR LF plus "RECV: 33") are added until the text is just over
    // MoveToFileAbove. Only the refresh moves the text.
    while (trace.TraceText.size() <= Trace::MoveToFileAbove)
        trace.addLine("RECV: 33");
    const QByteArray moved = trace.TraceText.toLatin1();
    w.Timer1_Timer();
    // The whole text goes to the file, not just the part above the limit, and the window clears.
    EXPECT_EQ(file(), moved);
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    trace.addLine("RECV: 33");
    w.Timer1_Timer();
    // The next line then shows on its own, with its CR LF shown as a line feed.
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("\nRECV: 33"));
}

TEST_F(TraceWindow, ClosingStopsRecordingAndKeepsTheText)
{
    CommIndicator w(trace);
    w.open();
    // Closing turns recording off and stops the refresh timer, but it keeps the text for the next
    // opening.
    w.close();
    EXPECT_FALSE(trace.TraceOn);
    EXPECT_FALSE(w.Timer1.isActive());
    EXPECT_EQ(trace.TraceText, Trace::SeedText);
    w.open();
    EXPECT_TRUE(trace.TraceOn);
    // Reopening resets LastShownLength, so the next refresh starts from the beginning of the text.
    EXPECT_EQ(w.LastShownLength, 0);
}

TEST_F(TraceWindow, ClosedWindowTextStaysBounded)
{
    // The window is never opened. Each line is 23 characters with its CR LF, 460000 in all, so
    // addLine itself must move the text to the file. The 30 extra characters allow for one line
    // past the limit.
    for (int i = 0; i < 20000; ++i)
        trace.addLine("Connecting to Comm 12");
    EXPECT_LE(trace.TraceText.size(), Trace::MoveToFileAbove + 30);
    EXPECT_GT(file().size(), 300000);
}

namespace {

// Opens the read side of a FIFO if the code under test still runs after a
// few seconds, so that a writer stuck in open() or write() goes on and the
// test can report it instead of hanging.
class BlockGuard
{
public:
    // thread_ is declared last, so the worker starts only after the mutex, the condition and the
    // flags it uses have been built.
    explicit BlockGuard(QString path) : path_(std::move(path)), thread_([this] { run(); }) {}
    ~BlockGuard() { finish(); }
    // True when the code under test had to be freed.
    bool finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
        // blocked_ is set before the open, so it is true even when the open fails.
        return blocked_;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_);
        // This returns at once when finish() is called within three seconds, and blocked_ then
        // stays false.
        if (cv_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; }))
            return;
        blocked_ = true;
        // Opening the read end without blocking lets a writer that waits in open() go on. The loop
        // then drains whatever is written, every 10 ms, until finish() is called; the lock is
        // released during each wait.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        char buf[4096];
        while (!cv_.wait_for(lock, std::chrono::milliseconds(10), [this] { return done_; }))
            while (::read(fd, buf, sizeof buf) > 0) {
            }
        ::close(fd);
    }

    QString path_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> blocked_ {false};
    std::thread thread_;
};

struct TestIndicator : CommIndicator
{
    using CommIndicator::CommIndicator;
    std::vector<QString> messages;
    // Messages are recorded the same way as in TestPortDialog: the icon number, a colon and the
    // text.
    void showMessage(const QString &text, QMessageBox::Icon icon) override
    {
        messages.push_back(QString::number(int(icon)) + ":" + text);
    }
};

// A trace file that cannot take the text, made in a folder of the test; ""
// when this run cannot make it (a read-only folder binds everyone but root).
// Descriptors it opens go into fds.
struct Unwritable
{
    const char *name;
    std::function<QString(const QTemporaryDir &, std::vector<int> &fds)> make;
};

const Unwritable unwritableFiles[] = {
    {"FIFO without a reader",
     [](const QTemporaryDir &d, std::vector<int> &) {
         const QString p = d.filePath("CommIndicator.txt");
         // Only the FIFO is made. Nothing opens its read side unless BlockGuard does.
         return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0 ? p : QString();
     }},
    {"FIFO with a reader",
     [](const QTemporaryDir &d, std::vector<int> &fds) {
         const QString p = d.filePath("CommIndicator.txt");
         if (::mkfifo(QFile::encodeName(p).constData(), 0600) != 0)
             return QString();
         // The read side is opened without blocking and is never read. The test closes this
         // descriptor after the move.
         fds.push_back(::open(QFile::encodeName(p).constData(), O_RDONLY | O_NONBLOCK));
         return fds.back() >= 0 ? p : QString();
     }},
    {"folder",
     [](const QTemporaryDir &d, std::vector<int> &) {
         const QString p = d.filePath("CommIndicator.txt");
         return QDir().mkdir(p) ? p : QString();
     }},
    {"device",
     [](const QTemporaryDir &d, std::vector<int> &) {
         const QString p = d.filePath("CommIndicator.txt");
         // The trace path becomes a link to /dev/null, which is a device and not a regular file.
         return QFile::link("/dev/null", p) ? p : QString();
     }},
    {"folder that is a file",
     [](const QTemporaryDir &d, std::vector<int> &) {
         QFile f(d.filePath("notafolder"));
         // The parent of the trace path is a regular file, so the path cannot be created.
         return f.open(QIODevice::WriteOnly) ? d.filePath("notafolder/CommIndicator.txt") : QString();
     }},
    {"read-only folder",
     [](const QTemporaryDir &d, std::vector<int> &) {
         // This case is skipped as root, because the read-only folder does not stop root.
         return ::geteuid() == 0 ? QString() : readOnlyFolder(d) + "/CommIndicator.txt";
     }},
};

// Each line is 23 characters, or 25 with its CR LF; for example, 7 gives "SEND:
// CD,02,00,00,00007". The zero-padded number lets the suffix checks tell the lines apart.
QString numberedLine(int i) { return QStringLiteral("SEND: CD,02,00,00,%1").arg(i, 5, 10, QLatin1Char('0')); }

} // namespace

// A file that does not take the text keeps it in the trace, never blocks, and
// only the double-click says so; the moves past 60000 characters keep the
// newest 60000 characters from a line start.
TEST_F(TraceWindow, UnwritableFileKeepsTheTextWithoutBlocking)
{
    // With DoubleClick and Refresh the window is open when the text moves. WindowClosed never
    // opens the window, so only addLine moves the text.
    enum Move { DoubleClick, Refresh, WindowClosed };
    for (const auto &target : unwritableFiles)
        for (Move move : {DoubleClick, Refresh, WindowClosed}) {
            SCOPED_TRACE(std::string(target.name) + ", move " + std::to_string(int(move)));
            // The trace state is reset for each run because every run shares one fixture.
            trace.TraceOn = false;
            trace.TraceText = Trace::SeedText;
            TestIndicator w(trace);
            if (move != WindowClosed)
                w.open(); // before the file is made: opening deletes it
            QTemporaryDir d;
            std::vector<int> fds;
            const QString path = target.make(d, fds);
            if (path.isEmpty())
                continue;
            trace.setFilePath(path);
            // Ten lines (250 characters) stay below the limit, so only the double-click moves
            // them. The 3000 lines (75000 characters) of the other moves pass the limit and cause
            // the trimming move.
            const int lines = move == DoubleClick ? 10 : 3000; // 25 characters a line
            QString all = trace.TraceText;
            for (int i = 0; i < lines; ++i) {
                trace.addLine(numberedLine(i));
                all += "\r\n" + numberedLine(i);
            }
            // The guard starts only now, so building the text is not timed. If the move still
            // blocks after three seconds, the guard opens the FIFO's reader.
            BlockGuard guard(path);
            if (move == DoubleClick)
                QTest::mouseDClick(w.Text1->viewport(), Qt::LeftButton);
            else if (move == Refresh)
                w.Timer1_Timer();
            // A true result means the move had to be freed by opening the FIFO's read side.
            EXPECT_FALSE(guard.finish()) << "blocked";
            // This closes the reader that the "FIFO with a reader" case opened.
            for (int fd : fds)
                ::close(fd);

            if (move == DoubleClick) {
                // A failed double-click drops nothing and gives exactly one warning that names the
                // path.
                EXPECT_EQ(trace.TraceText, all);
                ASSERT_EQ(w.messages.size(), 1u);
                EXPECT_TRUE(w.messages[0].startsWith(QString::number(int(QMessageBox::Warning)) + ":"));
                EXPECT_TRUE(w.messages[0].contains(path)) << w.messages[0].toStdString();
                continue;
            }
            // Automatic moves stay silent and keep a tail of all the text that was added. That
            // tail is at most MoveToFileAbove characters, within 30 characters of it, and starts
            // at a line's CR LF.
            EXPECT_TRUE(w.messages.empty());
            EXPECT_LE(trace.TraceText.size(), Trace::MoveToFileAbove);
            EXPECT_GT(trace.TraceText.size(), Trace::MoveToFileAbove - 30);
            EXPECT_TRUE(trace.TraceText.startsWith("\r\nSEND: "));
            EXPECT_TRUE(all.endsWith(trace.TraceText));
            if (move == Refresh)
                EXPECT_EQ(w.Text1->toPlainText(), QString(trace.TraceText).replace("\r\n", "\n"));
        }
    // Still bounded while the traffic goes on.
    QTemporaryDir d;
    std::vector<int> none;
    // Recording is off and the path is the folder case, so each addLine must trim on its own. The
    // newest line must survive.
    trace.TraceOn = false;
    trace.setFilePath(unwritableFiles[2].make(d, none));
    for (int i = 0; i < 20000; ++i)
        trace.addLine(numberedLine(i));
    EXPECT_LE(trace.TraceText.size(), Trace::MoveToFileAbove);
    EXPECT_TRUE(trace.TraceText.endsWith(numberedLine(19999)));
}

TEST(TraceFile, ReadOnlyFolderIsAFailedWrite)
{
    QTemporaryDir d;
    // Each folder is tried as an unprivileged user. In the read-only folder, moveToFile must fail
    // and leave no file; in the 0777 folder it must succeed and create the file.
    const QString ro = readOnlyFolder(d);
    const QString writable = d.filePath("writable");
    QDir().mkdir(writable);
    ::chmod(QFile::encodeName(writable).constData(), 0777);
    for (const auto &[folder, writes] : {std::pair {ro, false}, {writable, true}}) {
        SCOPED_TRACE(folder.toStdString());
        const QString path = folder + "/CommIndicator.txt";
        const auto moved = asUnprivileged([&] {
            // A fresh Trace is built inside the function with its own path and text, because only
            // the boolean result comes back from the child.
            Trace t;
            t.setFilePath(path);
            t.TraceText = QStringLiteral("text");
            return t.moveToFile();
        });
        if (!moved)
            GTEST_SKIP() << "no unprivileged user to try with";
        EXPECT_EQ(*moved, writes);
        // The file's existence is checked in this process after the function has run.
        EXPECT_EQ(QFile::exists(path), writes);
    }
}
