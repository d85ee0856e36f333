#pragma once

#include <QString>

class QWidget;

// Asks for the name of a file to write, in a dialog of the caller's own (so it stands above a
// stay-on-top caller) starting in the program's folder. Empty when the user cancelled.
QString askSaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix);
