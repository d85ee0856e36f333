#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QFile;

// One directory-cache record: a remote folder and the temporary file holding its raw listing.
struct RecList {
    QString remotePath;
    QString cacheFile;
};

// The directory cache of one side. Listing lines are captured into a private temporary file
// ("fxp" prefix, mode 0600); the folder's record is registered only when the listing completed,
// so a partial or failed listing is never replayed as the folder's content. A new capture of a
// folder replaces its older record. The files are removed when the cache is cleared or destroyed.
class DirCache {
public:
    explicit DirCache(QString tempFolder = QString());  // empty: the system's temporary folder
    ~DirCache();
    DirCache(const DirCache&) = delete;
    DirCache& operator=(const DirCache&) = delete;

    // The cache file of the newest record of path whose file still exists, or empty.
    QString lookup(const QString& remotePath) const;
    // Reads a cached listing as raw lines; false when the file cannot be read.
    static bool readLines(const QString& cacheFile, QList<QByteArray>& lines);

    // Starts capturing the listing of path. False (and no capture) when no file could be made.
    bool beginCapture(const QString& remotePath);
    bool capturing() const { return capture_ != nullptr; }
    // Appends one raw line with CR LF. False on a write error (the capture goes on).
    bool appendLine(QByteArrayView line);
    // Ends the capture: a complete listing that was written completely becomes the folder's
    // record (true); anything else is deleted (false).
    bool endCapture(bool complete);

    // Deletes every file, newest first, ignoring errors, and forgets the records.
    void clear();
    const std::vector<RecList>& records() const { return records_; }
    QString tempFolder() const;

private:
    QString tempFolder_;
    std::vector<RecList> records_;
    std::unique_ptr<QFile> capture_;
    QString capturePath_;
    QString captureFile_;
    bool captureFailed_ = false;
};
