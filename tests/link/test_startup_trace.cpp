#include "link/StartUp.h"
#include "link/Trace.h"
#include "link/ui/CommIndicator.h"
#include "link/ui/CommSetFrm.h"
#include "platform/Settings.h"
#include "TestUtil.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(StartUp, SavedTextToPortNumber)
{
    struct C { const char *text; int port; };
    const C cases[] = {{"7", 7}, {"0", 0}, {"15", 15}, {"16", 0}, {"-1", 0}, {"abc", 0}, {"", 0},
                       {"2.5", 2}, {"3.5", 4}, {"14.6", 15}, {" 12 ", 12}, {"1e400", 0},
                       {"99999999999999999999", 0}, {"nan", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(startup::portNumberFromText(QString::fromLatin1(c.text)), c.port) << c.text;
}

TEST(StartUp, MissingSettingScansAndSavedOneIsPrivate)
{
    QFile::remove(platform::userSettingsPath(startup::SettingsApp));
    EXPECT_EQ(startup::loadPortNumber(), 0);
    ASSERT_TRUE(startup::savePortNumber(7));
    EXPECT_EQ(startup::loadPortNumber(), 7);
    struct stat st {};
    ASSERT_EQ(::stat(platform::userSettingsPath(startup::SettingsApp).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PortDialog, OpensFromThePortNumber)
{
    int port = 0;
    CommSetFrm auto_(port);
    EXPECT_TRUE(auto_.Option1->isChecked());
    EXPECT_FALSE(auto_.Combo1->isEnabled());
    EXPECT_EQ(auto_.Combo1->count(), 15);
    EXPECT_EQ(auto_.Combo1->currentText(), QStringLiteral("Comm 1"));
    EXPECT_EQ(auto_.windowTitle(), QStringLiteral("CommPort Config"));

    port = 7;
    CommSetFrm fixed(port);
    EXPECT_TRUE(fixed.Option2->isChecked());
    EXPECT_TRUE(fixed.Combo1->isEnabled());
    EXPECT_EQ(fixed.Combo1->currentText(), QStringLiteral("Comm 7"));
}

TEST(PortDialog, OkAndEnterSaveCloseBoxDoesNot)
{
    int port = 0;
    {
        CommSetFrm dlg(port);
        dlg.show();
        QTest::mouseClick(dlg.Option2, Qt::LeftButton, {}, QPoint(6, 6));
        dlg.Combo1->setCurrentIndex(11);
        QTest::mouseClick(dlg.Command1, Qt::LeftButton);
        EXPECT_EQ(port, 12);
        EXPECT_EQ(startup::loadPortNumber(), 12);
    }
    {
        // Manual, then Auto again, then Enter on the list: 0 although the list shows a port.
        CommSetFrm dlg(port);
        dlg.show();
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
        dlg.Combo1->setCurrentIndex(4);
        dlg.close();
        EXPECT_EQ(port, 0);
        EXPECT_EQ(startup::loadPortNumber(), 0);
    }
}

namespace {

struct TraceWindow : testing::Test
{
    QTemporaryDir dir;
    Trace trace;
    void SetUp() override
    {
        trace.setFilePath(dir.filePath("CommIndicator.txt"));
        trace.TraceText = Trace::SeedText;
    }
    QByteArray file() const
    {
        QFile f(trace.filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TraceWindow, ShowsSeedAndScanLinesThenMovesTextOnDoubleClick)
{
    trace.addLine("Connecting to Comm 3");
    QFile old(trace.filePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    CommIndicator w(trace);
    w.open();
    EXPECT_TRUE(trace.TraceOn);
    EXPECT_FALSE(QFile::exists(trace.filePath())); // opening deletes the old file
    w.Timer1_Timer();
    EXPECT_EQ(w.Text1->toPlainText(), Trace::SeedText + "\nConnecting to Comm 3");

    QTest::mouseDClick(w.Text1->viewport(), Qt::LeftButton);
    EXPECT_EQ(file(), (Trace::SeedText + "\r\nConnecting to Comm 3").toLatin1());
    EXPECT_TRUE(trace.TraceText.isEmpty());
    w.Timer1_Timer();
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    trace.addLine("SEND: FC");
    EXPECT_EQ(trace.TraceText, QStringLiteral("\r\nSEND: FC"));
}

TEST_F(TraceWindow, LongTextMovesToTheFileAtTheNextRefresh)
{
    CommIndicator w(trace);
    w.open();
    while (trace.TraceText.size() <= Trace::MoveToFileAbove)
        trace.addLine("RECV: 33");
    const QByteArray moved = trace.TraceText.toLatin1();
    w.Timer1_Timer();
    EXPECT_EQ(file(), moved);
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    trace.addLine("RECV: 33");
    w.Timer1_Timer();
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("\nRECV: 33"));
}

TEST_F(TraceWindow, ClosingStopsRecordingAndKeepsTheText)
{
    CommIndicator w(trace);
    w.open();
    w.close();
    EXPECT_FALSE(trace.TraceOn);
    EXPECT_FALSE(w.Timer1.isActive());
    EXPECT_EQ(trace.TraceText, Trace::SeedText);
    w.open();
    EXPECT_TRUE(trace.TraceOn);
    EXPECT_EQ(w.LastShownLength, 0);
}

TEST_F(TraceWindow, ClosedWindowTextStaysBounded)
{
    for (int i = 0; i < 20000; ++i)
        trace.addLine("Connecting to Comm 12");
    EXPECT_LE(trace.TraceText.size(), Trace::MoveToFileAbove + 30);
    EXPECT_GT(file().size(), 300000);
}

TEST_F(TraceWindow, UnwritableFileIsHarmless)
{
    trace.setFilePath(dir.filePath("missing-folder/CommIndicator.txt"));
    CommIndicator w(trace);
    w.open();
    trace.addLine("RECV: 33");
    QTest::mouseDClick(w.Text1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(trace.TraceText.isEmpty());
    for (int i = 0; i < 10000; ++i)
        trace.addLine("RECV: 33");
    w.Timer1_Timer();
    EXPECT_TRUE(trace.TraceText.isEmpty());
}
