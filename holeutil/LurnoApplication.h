#pragma once

#include <QApplication>

namespace lurno {

// The application with a last backstop: an exception that escapes an event handler is
// written to stderr and dropped instead of ending the program inside Qt.
class LurnoApplication : public QApplication {
public:
    LurnoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}
