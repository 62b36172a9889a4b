#pragma once

#include "console/MainFrm_Big.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

// The main window with its message boxes counted and its questions answered Yes.
class BenchConsole : public MainFrm_Big
{
public:
    using MainFrm_Big::MainFrm_Big;
    int messages = 0;
    QString profilePath;
    void showMessage(const QString &, QMessageBox::Icon) override { ++messages; }
    bool askYesNo(const QString &) override { return true; }
    QString ShowOpenProfileDialog() override { return profilePath; }
    QString ShowSaveProfileDialog() override { return profilePath; }
};

// Dispatches events until done() holds or ms pass; returns done().
inline bool pumpUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}
