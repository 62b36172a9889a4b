// Bottom-panel switches and the key selector against the simulated processor,
// and the rule that no click starts a request while another is in progress.
#include "ConsoleInput.h"

#include "console/StripPicture.h"
#include "controls/C_Option.h"
#include "controls/C_OptionEx.h"

#include <QElapsedTimer>

using namespace consoletest;

namespace {

using BottomPanel = Connected;

// Returns the index of the one lit key, -1 when none is lit and -2 when more than one is. For
// example, with keys 2 and 5 lit, lit becomes 2 at i = 2 and then -2 at i = 5, and any later lit
// key leaves it at -2 because only -1 is replaced by an index.
int litKey(const TestConsole &w)
{
    int lit = -1;
    for (size_t i = 0; i < w.C_OptionEx1.size(); ++i)
        if (w.C_OptionEx1[i]->Value())
            lit = lit == -1 ? int(i) : -2;
    return lit;
}

// A bottom-panel frame is a set frame on its own page with slot 0 and parameter 0, so the value
// byte carries the whole state. For example, key 7 gives panelFrame(0x0B, 7).
std::string panelFrame(int page, int value) { return frameHex(page, 0, 0, value); }

} // namespace

// Three answers to a key frame are traced: accepted (no fallback timer), refused (Timer1 runs and
// brings key 5 back), and a later return to key 5 sent by the processor.
TEST_F(BottomPanel, KeyAcceptedRefusedAndBackToNaturalFromTheProcessor)
{
    click(w->C_OptionEx1[7]); // "#2", accepted
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {panelFrame(0x0B, 7)});
    EXPECT_EQ(litKey(*w), 7);
    EXPECT_FALSE(w->Timer1.isActive());

    // The simulator's answer to the next key frame becomes 0x00, which the console treats as a
    // refusal.
    sim.setKeyReply(0x00); // refused: natural 300 ms later
    click(w->C_OptionEx1[2]);
    EXPECT_EQ(litKey(*w), 2);
    EXPECT_TRUE(w->Timer1.isActive());
    // 1000 ms bounds the wait for the fallback, so a fallback that never comes fails here instead
    // of hanging the test.
    EXPECT_TRUE(testutil::pumpUntil([&] { return litKey(*w) == 5; }, 1000));
    EXPECT_FALSE(w->Timer1.isActive());

    sim.setKeyReply(0x33);
    click(w->C_OptionEx1[9]);
    ASSERT_EQ(litKey(*w), 9);
    sim.sendBytes({0xFE}); // the processor's own return to natural
    EXPECT_TRUE(testutil::pumpUntil([&] { return litKey(*w) == 5; }, 1000));
    // Each of the three clicks sends one frame. The 0xFE byte from the processor relights key 5
    // without the console sending anything.
    EXPECT_EQ(f.framesHex().size(), 3u);
}

// When no answer comes, the one key frame still goes out, and the link drops with a single timeout
// message. No fallback timer is left running, so the clicked key stays lit.
TEST_F(BottomPanel, KeyWithoutAnswerStaysLitAndTheLinkGoesDown)
{
    sim.setSilent(true);
    click(w->C_OptionEx1[0]);
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {panelFrame(0x0B, 0)});
    EXPECT_FALSE(w->DeviceConnected());
    EXPECT_EQ(w->count("Target communication and connection timeout, disconnected"), 1);
    // The pump lasts longer than the 300 ms fallback seen with a refused key, so a fallback that
    // had been started would show here.
    testutil::pump(400);
    EXPECT_EQ(litKey(*w), 0);
    EXPECT_FALSE(w->Timer1.isActive());
}

TEST_F(BottomPanel, SwitchesSendTheirStateOnEveryClick)
{
    // The states the processor gave at connecting, set here.
    w->Check1->setValue(true);
    // The lock starts off, so the two lock clicks below send on and then off.
    w->C_OptionEx3[1]->setValue(false);
    click(w->C_OptionEx2[1]); // the lit input source again
    click(w->C_OptionEx2[1]);
    click(w->C_OptionEx2[3]);
    click(w->Check1);         // Auto to Manual
    click(w->Check1);
    pressSwitch(w->C_FlagBar1, false); // EX, knob left: 1
    pressSwitch(w->C_FlagBar1, false);
    pressSwitch(w->C_FlagBar1, true);
    pressSwitch(w->C_FlagBar4, false); // FBX is locked
    click(w->C_OptionEx3[1]);          // Lock on and off
    click(w->C_OptionEx3[1]);
    // Clicking the lit source 1 twice sends 1 both times: a click sends the state even when
    // nothing changes. Check1 sends 0 and then 1 on page 0x0F. Two left presses on C_FlagBar1 send
    // 1 twice, and a right press sends 0. The press on the locked C_FlagBar4 sends nothing.
    EXPECT_EQ(f.framesHex(), (std::vector<std::string> {
                                 panelFrame(0x0C, 1), panelFrame(0x0C, 1), panelFrame(0x0C, 3),
                                 panelFrame(0x0F, 0), panelFrame(0x0F, 1),
                                 panelFrame(0x0A, 1), panelFrame(0x0A, 1), panelFrame(0x0A, 0),
                                 panelFrame(0x08, 1), panelFrame(0x08, 0)}));
    EXPECT_EQ(w->inputSource(), 3);
    EXPECT_TRUE(w->Check1->Value());
    EXPECT_FALSE(w->C_FlagBar4->Value());
    // The window is enabled again after the switch sequence, so none of these clicks leaves the
    // window disabled.
    EXPECT_TRUE(w->isEnabled());
}

// Turning mute on sends its frame at once. Turning it off keeps the click from returning for at
// least 1.5 s. The window is disabled during that pause and enabled again afterwards.
TEST_F(BottomPanel, MuteOffPausesWithTheWindowDisabled)
{
    w->C_OptionEx3[0]->setValue(false);
    click(w->C_OptionEx3[0]); // on: no pause
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {panelFrame(0x07, 1)});
    bool disabledInPause = false;
    // The single-shot can only fire while the second click is still blocking if that pause runs
    // the event loop. At 700 ms it lands inside the 1500 ms pause.
    QTimer::singleShot(700, [&] { disabledInPause = !w->isEnabled(); });
    QElapsedTimer t;
    t.start();
    click(w->C_OptionEx3[0]); // off: 1.5 s before the acknowledge is awaited
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_TRUE(disabledInPause);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->C_OptionEx3[0]->Value());
    // The off frame (value 0) is the last one sent, after the pause.
    EXPECT_EQ(f.framesHex().back(), panelFrame(0x07, 0));
}

// With the link up, reset sets the tables back locally. For example, mic row 0 cell 0 goes from 1
// to 6. The message appears once and the button turns off. No frame appears even after pumping 100
// ms.
TEST_F(BottomPanel, ResetWithTheLinkUpSendsNothing)
{
    w->tables.MicParams[0][0].Value = 1;
    click(w->C_OptionEx3[2]);
    EXPECT_EQ(w->tables.MicParams[0][0].Value, 6);
    EXPECT_EQ(w->count("All settings have been reset."), 1);
    EXPECT_FALSE(w->C_OptionEx3[2]->Value());
    EXPECT_TRUE(w->isEnabled());
    testutil::pump(100);
    EXPECT_TRUE(f.framesHex().empty());
}

// Offline, the lock and mute clicks each add the "not available" message, with its leading "2:",
// and stay off.
TEST(BottomPanelOffline, ScreenChangesMessagesAndKeyFallback)
{
    OfflineConsole oc;
    TestConsole &w = *oc.w;
    click(w.C_OptionEx3[1]);
    click(w.C_OptionEx3[0]);
    EXPECT_EQ(w.messages, (std::vector<std::string> {"2:This item is not available!", "2:This item is not available!"}));
    EXPECT_FALSE(w.C_OptionEx3[0]->Value());
    EXPECT_FALSE(w.C_OptionEx3[1]->Value());

    // An offline key click still lights the key and falls back to key 5, as a refused key does
    // when connected.
    click(w.C_OptionEx1[2]); // "b3" lights, natural 300 ms later
    EXPECT_EQ(litKey(w), 2);
    EXPECT_TRUE(testutil::pumpUntil([&] { return litKey(w) == 5; }, 1000));

    // These three clicks change state locally without a link. Check1 goes from its factory on to
    // off, the source goes from 1 to 0, and a right-half press turns C_FlagBar1 off.
    click(w.Check1);
    click(w.C_OptionEx2[0]);
    pressSwitch(w.C_FlagBar1, true);
    EXPECT_FALSE(w.Check1->Value());
    EXPECT_EQ(w.inputSource(), 0);
    EXPECT_FALSE(w.C_FlagBar1->Value());
}

// While a request waits for its answer, clicks on any other sender are
// swallowed: nothing is sent, nothing changes, and the request ends well.
TEST_F(BottomPanel, ClicksDuringAnotherRequestSendNothing)
{
    // Frames whose third byte is proto::PageEx get no reply. The pressSwitch at the end of the
    // test starts the request that waits, and the single-shot below runs during that wait.
    holdFrames([](const testutil::Frame &fr) { return fr[2] == proto::PageEx; });
    const int input = w->inputSource();
    const bool saveMode = w->Check1->Value();
    const int master = w->C_ScrollBar4[0]->Value();
    const bool mute = w->C_OptionEx3[0]->Value();
    // The memory list is left open, so the later press on one of its rows checks that a list pick
    // is swallowed as well.
    click(w->C_ComboBox1, {10, 5}); // a memory list left open
    ASSERT_TRUE(w->C_ComboBox1->findChild<QListWidget *>()->isVisible());
    bool waited = false;
    // At 100 ms the switch press below is still waiting. waited records that the link reports a
    // request in progress at the moment the other clicks arrive.
    QTimer::singleShot(100, [&] {
        waited = w->link->requestInProgress();
        click(w->C_OptionEx2[3]);
        click(w->C_OptionEx1[0]);
        click(w->Check1);
        click(w->C_OptionEx3[0]);
        pressSwitch(w->C_FlagBar1, true);
        dragFader(w->C_ScrollBar7[1], 35);
        dragFader(w->C_ScrollBar4[0], 10);
        clickStrip(w->Picture8, 150, 3000);
        click(w->C_Option1[1]);
        QWidget *rows = w->C_ComboBox1->findChild<QListWidget *>()->viewport();
        sendMove(rows, QPoint(10, 12 * 4 + 6));
        QTest::mousePress(rows, Qt::LeftButton, {}, QPoint(10, 12 * 4 + 6));
        QTest::keyClick(w, 'c');
        // The 0x33 byte answers the held request, which lets the waiting press below return.
        sim.sendBytes({0x33});
    });
    // This left-half press blocks until the timer's 0x33 answer arrives. Its frame (page 0x0A,
    // value 1) is the only one expected.
    pressSwitch(w->C_FlagBar1, false);
    EXPECT_TRUE(waited);
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {panelFrame(0x0A, 1)});
    EXPECT_TRUE(w->DeviceConnected());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->questions.empty());
    EXPECT_TRUE(w->messages.empty());
    EXPECT_EQ(w->inputSource(), input);
    EXPECT_EQ(litKey(*w), 5);
    EXPECT_EQ(w->Check1->Value(), saveMode);
    EXPECT_EQ(w->C_OptionEx3[0]->Value(), mute);
    EXPECT_TRUE(w->C_FlagBar1->Value());
    // 20 is that music fader's value after the connect-time synchronisation. The drag to 35
    // changed nothing.
    EXPECT_EQ(w->C_ScrollBar7[1]->Value(), 20);
    EXPECT_EQ(w->C_ScrollBar4[0]->Value(), master);
    // MusicMemory is still 0, so pressing list row 4 while the request was open picked nothing.
    EXPECT_EQ(w->MusicMemory, 0);
    EXPECT_EQ(w->GroupMode, 0);
    EXPECT_TRUE(w->C_Option1[0]->Value());

    // Once the request is over the same clicks act again.
    sim.setReplyHook(nullptr);
    sim.clearFrames();
    click(w->C_OptionEx2[3]);
    EXPECT_EQ(f.framesHex(), std::vector<std::string> {panelFrame(0x0C, 3)});
}
