#include "link/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

Trace::Trace()
    : filePath_(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CommIndicator.txt")))
{
}

void Trace::addLine(const QString &line)
{
    TraceText += QStringLiteral("\r\n");
    TraceText += line;
    if (!TraceOn && TraceText.size() > MoveToFileAbove) {
        AppendTraceFile(TraceText);
        TraceText.clear();
    }
}

void Trace::AppendTraceFile(const QString &text)
{
    QFile file(filePath_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toLatin1());
}

void Trace::deleteFile()
{
    QFile::remove(filePath_);
}
