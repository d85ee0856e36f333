#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// Raised when a settings or data file cannot be written; the message is the one the user sees,
// "Unable to write to " followed by the file's path.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& path)
        : std::runtime_error(("Unable to write to " + path).toStdString()), path_(path)
    {}
    const QString& path() const { return path_; }

private:
    QString path_;
};

}
