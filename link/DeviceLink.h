#pragma once

#include "link/Protocol.h"
#include "link/RS232Port.h"
#include "link/ReplyState.h"
#include "link/Trace.h"

#include <QObject>
#include <QTimer>
#include <functional>

// What the link shows on the screen and asks of the main window.
struct LinkOutputs
{
    std::function<void(const QString &)> setStatus;
    // Shows a warning with one OK button and returns once it is closed.
    std::function<void(const QString &)> showWarning;
    std::function<void(int)> setProgress;
    std::function<void()> keyToNatural;
    std::function<void()> syncAfterConnect;
    std::function<int()> groupMode;
};

// The device link: the request cycle, the receive poll, the connection scan,
// the heartbeat and its watchdog. Runs on the one UI thread without a window.
class DeviceLink : public QObject
{
    Q_OBJECT
public:
    static inline const QString LinkLostText =
        QStringLiteral("Target communication and connection timeout, disconnected");
    static constexpr int ReplyTimeoutMs = 4000;
    static constexpr int HandshakeTimeoutMs = 700;
    static constexpr int PollMs = 15;
    static constexpr int HeartbeatMs = 1000;
    static constexpr int WatchdogMs = 6500;
    static constexpr int FirstScanMs = 100;
    static constexpr int ScanIntervalMs = 2000;

    explicit DeviceLink(LinkOutputs outputs, QObject *parent = nullptr);
    ~DeviceLink() override;

    // What the main window's load starts: the receive poll, the heartbeat and
    // the connection timer's first tick.
    void start();
    // The receive poll alone, every intervalMs from now.
    void startReceivePoll(int intervalMs = PollMs);

    bool SendCommand(bool expectData, std::uint8_t replyLength, int command, int page,
                     std::uint8_t slot, std::uint8_t param, std::uint8_t value, bool slowFlag);
    bool requestInProgress() const { return requestInProgress_; }
    std::uint8_t replyByte() const { return reply_.ReplyBuffer[0]; }
    const ReplyState &replyState() const { return reply_; }

    // A read-all, upload-all or synchronisation, open for the object's
    // lifetime: every frame written meanwhile is counted, and the progress
    // output shows the count against the total in whole percent, at most 100,
    // at every fifth frame and from the total on. Each transfer counts from 0; the
    // bar keeps its last value between transfers.
    class BulkTransfer
    {
    public:
        BulkTransfer(DeviceLink &link, int framesExpected);
        ~BulkTransfer();
        BulkTransfer(const BulkTransfer &) = delete;
        BulkTransfer &operator=(const BulkTransfer &) = delete;

    private:
        DeviceLink &link_;
    };
    bool bulkTransferActive() const { return BulkTransferActive; }
    int framesSent() const { return FramesSent; }

    bool ConnectScan();
    void SendKeepAlive();
    // The connection timer stopped, and started again with its present
    // interval (100 ms before its first tick, 2000 ms after).
    void holdConnectionScan();
    void resumeConnectionScan();
    // Starts the heartbeat watchdog afresh, to expire after ms.
    void armWatchdog(int ms = WatchdogMs);

    // Marks the link down and closes the port.
    void closeLink();
    // The program's end: the link closed, every timer stopped, and a request
    // still waiting ends at once without telling the user.
    void shutDown();

    const QTimer &receivePoll() const { return Timer2; }
    const QTimer &replyTimeout() const { return TimeOuter; }
    const QTimer &connectionTimer() const { return CommConnect; }
    const QTimer &heartbeat() const { return Timer3; }
    const QTimer &watchdog() const { return Timer4; }

    RS232Port port;
    Trace trace;
    bool DeviceConnected = false;
    bool ConnectScanActive = false;
    int PortNumber = 0;

    // Waits ms milliseconds while dispatching events.
    static void pauseWithEvents(int ms);

private:
    void WriteFrame();
    bool WaitForReply();
    void TimeOuter_Timer();
    void Timer2_Timer();
    void CommConnect_Timer();
    void Timer3_Timer();
    void Timer4_Timer();

    LinkOutputs out_;
    ReplyState reply_;
    proto::CommandFrame TxFrame {};
    bool BulkTransferActive = false;
    int FramesSent = 0;
    int FramesExpected = 0;

    QTimer Timer2;      // receive poll
    QTimer TimeOuter;   // reply time-out
    QTimer CommConnect; // connection timer
    QTimer Timer3;      // heartbeat
    QTimer Timer4;      // heartbeat watchdog

    bool requestInProgress_ = false;
    bool shuttingDown_ = false;
    bool reportingLoss_ = false;
};
