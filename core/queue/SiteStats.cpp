/*
 * Keeps per-site transfer figures and a grand total of sent bytes in an ini file. Events are
 * gathered in Counts by add, and applyTo then adds them onto the stored figures, so many events
 * can share one file write; UpdateStats does the whole cycle for a single event. Reading,
 * resetting and moving a site all go through sectionName, which has to give the same section for
 * the same site everywhere. Changes to the ini object are followed by save in the functions that
 * open the file, not in applyTo.
 */
#include "core/queue/SiteStats.h"

#include "platform/IniFile.h"
#include "platform/NumberText.h"

#include <QRegularExpression>
#include <cmath>

namespace SiteStats {

namespace {

const QString kLogins = QStringLiteral("Total Logins");
const QString kLastLogin = QStringLiteral("Last Login");
const QString kSentFiles = QStringLiteral("Total Sent Files");
const QString kSentBytes = QStringLiteral("Total Sent Bytes");
const QString kRecvFiles = QStringLiteral("Total Recv Files");
const QString kRecvBytes = QStringLiteral("Total Recv Bytes");
const QString kBytes = QStringLiteral("Bytes");
const QString kSince = QStringLiteral("Since");

qint64 readCount(const platform::IniFile& ini, const QString& section, const QString& key)
{
    return parseCount(ini.readString(section, key, QString()));
}

void addCount(platform::IniFile& ini, const QString& section, const QString& key, qint64 amount)
{
    ini.writeInt64(section, key, readCount(ini, section, key) + amount);
}

}

// A site whose name is "total" in any letter case, with or without trailing tildes, gets one more
// tilde, which keeps it out of a section of that name. Adding one to existing tildes keeps such
// names distinct: "Total" becomes "Total~" and "Total~" becomes "Total~~".
QString sectionName(const QString& siteName)
{
    static const QRegularExpression totalLike(QStringLiteral("^total~*$"), QRegularExpression::CaseInsensitiveOption);
    QString name = siteName;
    if (totalLike.match(name).hasMatch())
        name += u'~';
    return platform::escapeSectionName(name);
}

QString dateTimeText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QDateTime parseDateTime(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Whole numbers are tried first because a double can't hold every large 64-bit count exactly.
// Other text is read as a decimal, so "1.5E3" gives 1500, and unreadable text gives 0.
qint64 parseCount(const QString& text)
{
    if (auto whole = platform::parseInt64(text))
        return *whole;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The upper bound lies just under the qint64 maximum of about 9.22e18, so the rounding below
    // can't overflow.
    if (!ok || !std::isfinite(value) || value < 0 || value >= 9.2e18)
        return 0;
    return qint64(std::llround(value));
}

Record read(const QString& statsPath, const QString& siteName)
{
    const platform::IniFile ini(statsPath);
    const QString s = sectionName(siteName);
    Record r;
    r.logins = readCount(ini, s, kLogins);
    r.lastLogin = ini.readString(s, kLastLogin, QString());
    r.sentFiles = readCount(ini, s, kSentFiles);
    r.sentBytes = readCount(ini, s, kSentBytes);
    r.receivedFiles = readCount(ini, s, kRecvFiles);
    r.receivedBytes = readCount(ini, s, kRecvBytes);
    return r;
}

Totals readTotals(const QString& statsPath)
{
    const platform::IniFile ini(statsPath);
    return Totals{readCount(ini, kTotalSection, kBytes), ini.readString(kTotalSection, kSince, QString())};
}

// An empty site name or a kind outside Login to FileReceived is ignored. Only sent files count
// toward the grand total.
void Counts::add(const QString& siteName, int kind, qint64 bytes, const QDateTime& now)
{
    if (siteName.isEmpty() || kind < Login || kind > FileReceived)
        return;
    Site& site = sites_[sectionName(siteName)];
    switch (kind) {
    case Login:
        ++site.logins;
        site.lastLogin = now;
        break;
    case FileSent:
        ++site.sentFiles;
        site.sentBytes += bytes;
        // Holds the time of the first file that brought bytes: for sizes 0, 500 and 300 it's the
        // second file's.
        if (bytes != 0 && sentTotal_ == 0)
            firstBytesSent_ = now;
        sentTotal_ += bytes;
        sentAny_ = true;
        lastSent_ = now;
        break;
    case FileReceived:
        ++site.receivedFiles;
        site.receivedBytes += bytes;
        break;
    }
}

// Adds to what the ini holds and leaves the counts as they are, so applying the same Counts twice
// would count everything twice.
void Counts::applyTo(platform::IniFile& ini) const
{
    for (const auto& [s, site] : sites_) {
        if (site.logins) {
            addCount(ini, s, kLogins, site.logins);
            ini.writeString(s, kLastLogin, dateTimeText(site.lastLogin));
        }
        if (site.sentFiles) {
            addCount(ini, s, kSentFiles, site.sentFiles);
            addCount(ini, s, kSentBytes, site.sentBytes);
        }
        if (site.receivedFiles) {
            addCount(ini, s, kRecvFiles, site.receivedFiles);
            addCount(ini, s, kRecvBytes, site.receivedBytes);
        }
    }
    if (!sentAny_)
        return;
    // One file at a time, "Since" is set by every sent file that finds the total at 0.
    const qint64 total = readCount(ini, kTotalSection, kBytes);
    // With only empty files the total stays 0, and the latest of them sets the time.
    if (total == 0)
        ini.writeString(kTotalSection, kSince, dateTimeText(sentTotal_ != 0 ? firstBytesSent_ : lastSent_));
    ini.writeInt64(kTotalSection, kBytes, total + sentTotal_);
}

void UpdateStats(const QString& statsPath, const QString& siteName, int kind, qint64 bytes, const QDateTime& now)
{
    Counts counts;
    counts.add(siteName, kind, bytes, now);
    if (counts.isEmpty())
        return;
    platform::IniFile ini(statsPath);
    counts.applyTo(ini);
    ini.save();
}

void resetSite(const QString& statsPath, const QString& siteName)
{
    platform::IniFile ini(statsPath);
    ini.eraseSection(sectionName(siteName));
    ini.save();
}

void resetTotals(const QString& statsPath)
{
    platform::IniFile ini(statsPath);
    ini.eraseSection(kTotalSection);
    ini.save();
}

// Figures already stored under the new name are dropped, even when the old name has none.
void moveSite(const QString& statsPath, const QString& oldName, const QString& newName)
{
    platform::IniFile ini(statsPath);
    const QString from = sectionName(oldName);
    const QString to = sectionName(newName);
    QList<std::pair<QString, QString>> figures;
    for (const QString& key : {kLogins, kLastLogin, kSentFiles, kSentBytes, kRecvFiles, kRecvBytes})
        if (ini.valueExists(from, key))
            figures.append({key, ini.readString(from, key, QString())});
    // The figures were copied out first, so they survive even if both names lead to the same
    // section.
    ini.eraseSection(from);
    ini.eraseSection(to);
    for (const auto& [key, value] : figures)
        ini.writeString(to, key, value);
    ini.save();
}

}
