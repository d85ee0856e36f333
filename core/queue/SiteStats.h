#pragma once

#include <QDateTime>
#include <QString>

#include <map>

namespace platform {
class IniFile;
}

// Per-site statistics in "Stats.dat": one section per site, named by the site's caption with
// "]" and "[" escaped as in the site list, plus the section "Total". The site manager shows,
// resets and moves them through the same functions, so the text forms live here only.
namespace SiteStats {

enum Kind { Login = 0, FileSent = 1, FileReceived = 2 };

inline const char* const kFileName = "Stats.dat";
inline const char* const kTotalSection = "Total";

// The section of a site. A site called "Total" (in any letter case) must not count into the
// totals, so names of the form "Total", "Total~", "Total~~", ... get one more "~"; every other
// name is only escaped. The mapping stays one-to-one and never yields "Total" itself.
QString sectionName(const QString& siteName);

// Dates as "yyyy-MM-dd hh:mm:ss", the same on every locale.
QString dateTimeText(const QDateTime& when);
QDateTime parseDateTime(const QString& text);

// Byte figures are written as plain integers (never with an exponent); a float text written
// by an older version ("1234", "1234.0", "1.5E10") reads as the nearest whole number.
qint64 parseCount(const QString& text);

struct Record {
    qint64 logins = 0;
    QString lastLogin;
    qint64 sentFiles = 0;
    qint64 sentBytes = 0;
    qint64 receivedFiles = 0;
    qint64 receivedBytes = 0;
};
Record read(const QString& statsPath, const QString& siteName);

struct Totals {
    qint64 bytes = 0;
    QString since;
};
Totals readTotals(const QString& statsPath);

// Events counted but not yet written, summed per site, so that a run of many files costs one
// write of the file however many files it moved. Applied, they change the file exactly as the
// same events counted one by one would.
class Counts {
public:
    void add(const QString& siteName, int kind, qint64 bytes, const QDateTime& now);  // empty name: nothing
    bool isEmpty() const { return sites_.empty() && !sentAny_; }
    void applyTo(platform::IniFile& ini) const;
    void clear() { *this = Counts(); }

private:
    struct Site {
        qint64 logins = 0;
        QDateTime lastLogin;
        qint64 sentFiles = 0, sentBytes = 0, receivedFiles = 0, receivedBytes = 0;
    };
    std::map<QString, Site> sites_;  // by section name
    bool sentAny_ = false;
    qint64 sentTotal_ = 0;
    QDateTime firstBytesSent_;  // the first sent file with bytes: it starts the "Since" of an empty total
    QDateTime lastSent_;        // only files of 0 bytes: "Since" is the last of them
};

// Counts one event for a site (an empty name counts nothing) and writes the file at once.
// Throws platform::IniWriteError when the file cannot be written.
void UpdateStats(const QString& statsPath, const QString& siteName, int kind, qint64 bytes,
                 const QDateTime& now = QDateTime::currentDateTime());

// The site manager's edits, each one write of the file (throws platform::IniWriteError).
void resetSite(const QString& statsPath, const QString& siteName);
void resetTotals(const QString& statsPath);
// Moves a renamed site's figures to its new name, replacing whatever stood there. Only the
// keys the old section holds are carried over, so a site that never counted anything gets no
// section of made-up zeros. A change of letter case only keeps the figures where they are.
void moveSite(const QString& statsPath, const QString& oldName, const QString& newName);

}
