#include "link/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Trace::Trace()
    : filePath_(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CommIndicator.txt")))
{
}

void Trace::addLine(const QString &line)
{
    TraceText += QStringLiteral("\r\n");
    TraceText += line;
    if (!TraceOn && TraceText.size() > MoveToFileAbove)
        moveToFile();
}

bool Trace::AppendTraceFile(const QString &text)
{
    // Non-blocking open: a FIFO without a reader fails at once instead of
    // waiting for one.
    const int fd = ::open(QFile::encodeName(filePath_).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const QByteArray bytes = text.toLatin1();
    qsizetype done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    // A part written before a failure is taken back: the text stays in the
    // trace and goes out whole with the next move.
    if (!ok && done > 0) {
        const int undone = ::ftruncate(fd, st.st_size);
        Q_UNUSED(undone);
    }
    ::close(fd);
    return ok;
}

bool Trace::moveToFile()
{
    if (AppendTraceFile(TraceText)) {
        TraceText.clear();
        return true;
    }
    if (TraceText.size() > MoveToFileAbove) {
        // Keep the newest 60000 characters, from the line end that begins a line.
        const qsizetype from = TraceText.size() - MoveToFileAbove;
        const qsizetype line = TraceText.indexOf(QStringLiteral("\r\n"), from);
        TraceText.remove(0, line >= 0 ? line : from);
    }
    return false;
}

void Trace::deleteFile()
{
    QFile::remove(filePath_);
}
