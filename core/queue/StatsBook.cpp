/*
 * Gathers counted events in memory and writes them to the statistics file in batches: count()
 * writes directly or arms the single-shot timer, and the timer and the destructor both go through
 * write().
 */
#include "core/queue/StatsBook.h"

#include "platform/IniFile.h"

StatsBook::StatsBook(std::function<QString()> path) : path_(std::move(path))
{
    due_.setSingleShot(true);
    QObject::connect(&due_, &QTimer::timeout, [this] { write(); });
}

StatsBook::~StatsBook()
{
    write();
}

void StatsBook::count(const QString& siteName, int kind, qint64 bytes, const QDateTime& now)
{
    pending_.add(siteName, kind, bytes, now);
    if (!sinceWrite_.isValid() || sinceWrite_.elapsed() >= intervalMs_)
        write();
    else if (!due_.isActive())
        due_.start(int(intervalMs_ - sinceWrite_.elapsed()));
}

bool StatsBook::write()
{
    due_.stop();
    if (pending_.isEmpty())
        return true;
    // Started before the attempt, so a failed write also holds later events back for the interval
    // instead of retrying on each one.
    sinceWrite_.start();
    try {
        platform::IniFile ini(path_());
        pending_.applyTo(ini);
        ini.save();
    } catch (const std::exception&) {
        // Statistics never stop a transfer; the counts wait for the next write.
        due_.start(intervalMs_);
        return false;
    }
    pending_.clear();
    return true;
}
