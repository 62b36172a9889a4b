#pragma once

#include "console/MainFrm_Big.h"
#include "TestUtil.h"

#include <deque>
#include <string>
#include <vector>

// The main window with its message boxes recorded and its questions answered
// from a script (Yes when the script is empty).
class TestConsole : public MainFrm_Big
{
public:
    using MainFrm_Big::MainFrm_Big;

    std::vector<std::string> messages;  // "icon:text"
    std::vector<std::string> questions;
    std::deque<bool> answers;
    int messageMs = 0; // how long the "user" takes to close a message
    std::deque<QString> profilePaths; // what the profile dialogs return in turn ("" when empty)
    std::vector<std::string> dialogs;  // "open" or "save", per dialog shown
    int beeps = 0;

    void showMessage(const QString &text, QMessageBox::Icon icon) override;
    bool askYesNo(const QString &text) override;
    QString ShowOpenProfileDialog() override;
    QString ShowSaveProfileDialog() override;
    void beep() override { ++beeps; }
    int count(const std::string &message) const;
};

// A console connected to a simulated processor on port 1 (through linkPath
// when given). The trace file and the settings go to folders of the test.
class ConsoleFixture
{
public:
    explicit ConsoleFixture(bool connect = true, const std::string &linkPath = {});
    ~ConsoleFixture();

    testutil::SimPort sp;
    TestConsole *w = nullptr;

    // Waits for the link and the synchronisation after connecting to end.
    bool waitConnected(int ms = 5000);
    // The frames the simulator received since the last clear, as hex text.
    std::vector<std::string> framesHex() const;
};
