#pragma once

#include <QString>

namespace lurno {

// The guard against a second lurno: an exclusive flock on a lock file named after the mutex,
// in the user's runtime folder. One atomic step, so two starts at once cannot both pass; the
// kernel drops the lock when the process ends, however it ends.
class SingleInstance {
public:
    enum class Result { Acquired, AlreadyRunning, Error };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result acquire();
    const QString& errorText() const { return error_; }

    // $XDG_RUNTIME_DIR, else a private "lurno-<uid>" folder in the temporary folder.
    static QString lockFilePath(QString* error);

private:
    int fd_ = -1;
    QString error_;
};

}
