/*
 * Runs the serial link to the device on Qt timers. Timer2 polls the port and feeds each byte to
 * the reply state; CommConnect scans ports for a device that answers the handshake; Timer3 sends
 * keep-alives while connected and arms the Timer4 watchdog, which a keep-alive from the device
 * stops and which otherwise declares the link lost. SendCommand writes one frame and spins the
 * event loop until the reply settles or TimeOuter fires. Results reach the caller only through the
 * LinkOutputs callbacks, and start() begins polling and scanning.
 */
#include "link/DeviceLink.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

void dispatchPending()
{
    // Runs the events already queued once, without waiting for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

DeviceLink::DeviceLink(LinkOutputs outputs, QObject *parent)
    : QObject(parent), out_(std::move(outputs))
{
    // Missing callbacks become no-ops, so the rest of the code calls them without checking.
    if (!out_.setStatus) out_.setStatus = [](const QString &) {};
    if (!out_.showWarning) out_.showWarning = [](const QString &) {};
    if (!out_.setProgress) out_.setProgress = [](int) {};
    if (!out_.keyToNatural) out_.keyToNatural = [] {};
    if (!out_.syncAfterConnect) out_.syncAfterConnect = [] {};
    if (!out_.groupMode) out_.groupMode = [] { return 0; };

    // Timer2 repeats, but its handler stops it while reading and restarts it afterwards.
    Timer2.setInterval(PollMs);
    TimeOuter.setSingleShot(true);
    CommConnect.setInterval(FirstScanMs);
    Timer3.setInterval(HeartbeatMs);
    Timer4.setInterval(WatchdogMs);
    Timer4.setSingleShot(true);
    for (QTimer *t : {&Timer2, &TimeOuter, &CommConnect, &Timer3, &Timer4})
        t->setTimerType(Qt::PreciseTimer);

    connect(&Timer2, &QTimer::timeout, this, &DeviceLink::Timer2_Timer);
    connect(&TimeOuter, &QTimer::timeout, this, &DeviceLink::TimeOuter_Timer);
    connect(&CommConnect, &QTimer::timeout, this, &DeviceLink::CommConnect_Timer);
    connect(&Timer3, &QTimer::timeout, this, &DeviceLink::Timer3_Timer);
    connect(&Timer4, &QTimer::timeout, this, &DeviceLink::Timer4_Timer);
}

DeviceLink::~DeviceLink()
{
    port.ClosePort();
}

void DeviceLink::start()
{
    startReceivePoll();
    Timer3.start();
    // The first scan comes after FirstScanMs; CommConnect_Timer then switches to ScanIntervalMs.
    CommConnect.setInterval(FirstScanMs);
    CommConnect.start();
}

void DeviceLink::startReceivePoll(int intervalMs)
{
    Timer2.start(intervalMs);
}

void DeviceLink::holdConnectionScan()
{
    CommConnect.stop();
}

void DeviceLink::resumeConnectionScan()
{
    CommConnect.start();
}

void DeviceLink::armWatchdog(int ms)
{
    Timer4.start(ms);
}

DeviceLink::BulkTransfer::BulkTransfer(DeviceLink &link, int framesExpected) : link_(link)
{
    // While this object lives, each WriteFrame counts toward framesExpected and reports progress;
    // the destructor ends the counting on every way out of the caller's scope.
    link_.FramesExpected = framesExpected;
    link_.FramesSent = 0;
    link_.BulkTransferActive = true;
}

DeviceLink::BulkTransfer::~BulkTransfer()
{
    link_.BulkTransferActive = false;
}

void DeviceLink::pauseWithEvents(int ms)
{
    // A nested loop, so timers and other signals keep running during the pause and can re-enter
    // SendCommand, which requestInProgress_ refuses.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool DeviceLink::SendCommand(bool expectData, std::uint8_t replyLength, int command, int page,
                             std::uint8_t slot, std::uint8_t param, std::uint8_t value,
                             bool slowFlag)
{
    // One request at a time: the reply state exists once.
    if (requestInProgress_)
        return false;
    // The Done guard clears the flag on every return path below.
    requestInProgress_ = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done {requestInProgress_};

    // Nothing is dispatched until the request is armed.
    TxFrame = proto::buildFrame(command, page, slot, param, value, out_.groupMode());
    WriteFrame();
    if (trace.TraceOn)
        trace.addLine(QStringLiteral("SEND: ") + proto::hexBytes(TxFrame.data(), 6));
    reply_.arm(expectData, replyLength);

    // Only a slow command with value 0 pauses: a commit waits up to ten 500 ms steps (5 s) and
    // stops early on shutdown; any other command waits 1.5 s.
    if (slowFlag && value == 0) {
        dispatchPending();
        if (command == proto::CmdCommit) {
            for (int i = 0; i < 10 && !shuttingDown_; ++i) {
                pauseWithEvents(500);
                dispatchPending();
            }
        } else {
            pauseWithEvents(1500);
        }
        dispatchPending();
    }
    // A commit returns true without waiting for any reply.
    if (command == proto::CmdCommit)
        return true;
    if (WaitForReply())
        return true;
    // During a scan or shutdown a failure returns quietly; ConnectScan closes the port itself.
    if (ConnectScanActive || shuttingDown_)
        return false;

    // The loss is told once: not again when the watchdog already took the
    // link down during this wait, and the watchdog is neither armed nor fired
    // while the user reads this message.
    Timer4.stop();
    if (DeviceConnected) {
        // While this is set, Timer3_Timer sends no keep-alives, since the warning may run events.
        reportingLoss_ = true;
        out_.setStatus(QStringLiteral("Not connected"));
        out_.showWarning(LinkLostText);
        reportingLoss_ = false;
    }
    DeviceConnected = false;
    port.ClosePort();
    return false;
}

void DeviceLink::WriteFrame()
{
    port.Write(TxFrame.data(), static_cast<int>(TxFrame.size()));
    if (!BulkTransferActive)
        return;
    ++FramesSent;
    // A negative percentage leaves the progress display as it is.
    const int percent = progressPercent(FramesSent, FramesExpected);
    if (percent >= 0)
        out_.setProgress(percent);
}

bool DeviceLink::WaitForReply()
{
    // When nothing is awaited, the stored result is returned at once.
    if (!reply_.AwaitingReply)
        return reply_.ReplyOk;
    // Handshakes during a scan get their own timeout.
    TimeOuter.start(ConnectScanActive ? HandshakeTimeoutMs : ReplyTimeoutMs);
    // Blocks until some event arrives; the loop ends once Timer2's bytes or TimeOuter settle the
    // reply.
    while (reply_.AwaitingReply)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return reply_.ReplyOk;
}

void DeviceLink::TimeOuter_Timer()
{
    // A timeout settles the reply as failed, which ends the WaitForReply loop.
    reply_.settle(false);
    TimeOuter.stop();
}

void DeviceLink::Timer2_Timer()
{
    Timer2.stop();
    std::uint8_t rxChunk[501];
    port.UpdateRxCount();
    // Reads only when the port reports bytes waiting.
    const int n = port.RxPending > 0 ? port.Read(rxChunk) : 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t c = rxChunk[i];
        if (trace.TraceOn)
            trace.addLine(QStringLiteral("RECV: ") + proto::hexBytes(&c, 1));
        // A keep-alive from the device stops the watchdog, and a settled reply stops the reply
        // timeout.
        switch (dispatchByte(reply_, c)) {
        case ByteAction::KeyReset:
            out_.keyToNatural();
            break;
        case ByteAction::KeepAlive:
            Timer4.stop();
            break;
        case ByteAction::Settled:
            TimeOuter.stop();
            break;
        case ByteAction::Stored:
        case ByteAction::Dropped:
            break;
        }
    }
    Timer2.start();
}

void DeviceLink::CommConnect_Timer()
{
    CommConnect.stop();
    // No scan runs while connected or while a request is waiting.
    CommConnect.setInterval(ScanIntervalMs);
    if (!DeviceConnected && !requestInProgress_)
        ConnectScan();
    CommConnect.start();
}

bool DeviceLink::ConnectScan()
{
    // PortNumber 0 tries ports 1 to 12; any other value tries only that port.
    const int first = PortNumber == 0 ? 1 : PortNumber;
    const int last = PortNumber == 0 ? 12 : PortNumber;
    for (int n = first; n <= last; ++n) {
        if (port.OpenPort(QString::number(n))) {
            trace.addLine(QStringLiteral("Connecting to Comm ") + QString::number(n));
            if (port.ConfigurePort(9600, 8)) {
                // Set before the handshake so that SendCommand uses the handshake timeout and
                // reports no loss.
                ConnectScanActive = true;
                if (SendCommand(true, 1, proto::CmdHandshake, 0, 0, 0, proto::HandshakeReply, false)) {
                    // A different answer shows "Type Mismatch", pauses 1 s, and moves on to the
                    // next port.
                    if (replyByte() == proto::HandshakeReply) {
                        DeviceConnected = true;
                        out_.setStatus(QStringLiteral("Successful connection."));
                        ConnectScanActive = false;
                        // Both flags are already set, so commands sent from this callback count as
                        // normal ones and a failure is reported as a loss.
                        out_.syncAfterConnect();
                        if (!Timer3.isActive())
                            Timer3.start();
                        return true;
                    }
                    out_.setStatus(QStringLiteral("Type Mismatch"));
                    dispatchPending();
                    pauseWithEvents(1000);
                }
            }
        }
        // Reached for each port that did not connect, including ports that failed to open or
        // configure.
        port.ClosePort();
        ConnectScanActive = false;
    }
    out_.setStatus(QStringLiteral("Not connected"));
    return false;
}

void DeviceLink::Timer3_Timer()
{
    // No keep-alive while disconnected or while the loss warning is showing.
    if (!DeviceConnected || reportingLoss_)
        return;
    SendKeepAlive();
    if (!Timer4.isActive())
        armWatchdog();
}

void DeviceLink::SendKeepAlive()
{
    if (trace.TraceOn)
        trace.addLine(QStringLiteral("SEND: FC"));
    const std::uint8_t b = proto::KeepAlive;
    // Written directly rather than through WriteFrame, so it never counts toward bulk progress.
    port.Write(&b, 1);
}

void DeviceLink::Timer4_Timer()
{
    // Reached only when no keep-alive came back within the watchdog time.
    Timer4.stop();
    out_.setStatus(QStringLiteral("Not connected"));
    DeviceConnected = false;
    port.ClosePort();
    out_.showWarning(LinkLostText);
}

void DeviceLink::closeLink()
{
    DeviceConnected = false;
    Timer4.stop();
    port.ClosePort();
}

void DeviceLink::shutDown()
{
    // The flag ends the commit wait in SendCommand early and suppresses the loss report.
    shuttingDown_ = true;
    closeLink();
    for (QTimer *t : {&Timer2, &TimeOuter, &CommConnect, &Timer3, &Timer4})
        t->stop();
    // Releases any WaitForReply still spinning, so it returns false.
    if (reply_.AwaitingReply)
        reply_.settle(false);
}
