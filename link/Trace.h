#pragma once

#include <QString>

// The traffic trace: the text not yet moved to the trace file, whether the
// trace window is open, and the file "CommIndicator.txt" beside the program.
class Trace
{
public:
    static constexpr int MoveToFileAbove = 60000;
    static inline const QString SeedText =
        QStringLiteral("Double-click the empty display can be stretched or wide");

    Trace();

    QString TraceText;
    bool TraceOn = false;

    // Appends a line end and the line. While the window is closed, a text
    // past 60000 characters is moved to the file so that it stays bounded.
    void addLine(const QString &line);
    // Appends the text to the trace file, creating it when missing. Never
    // blocks: only a regular file is written, and anything else (a FIFO, a
    // folder, a device) or a failed open or write gives false.
    bool AppendTraceFile(const QString &text);
    // Moves the whole text to the file and empties it. When the file does not
    // take it, the text stays, less its oldest lines beyond 60000 characters.
    bool moveToFile();
    // Deletes the trace file if it exists; a failure is ignored.
    void deleteFile();

    QString filePath() const { return filePath_; }
    void setFilePath(const QString &path) { filePath_ = path; }

private:
    QString filePath_;
};
