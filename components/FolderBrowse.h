#pragma once

#include <QString>

class QWidget;

// The folder picker: a folder dialog with a title that starts in Directory and, when the user
// chooses a folder, leaves it in Directory. The dialog runs through platform::ui(), so tests
// answer it without a window.
class TFolderBrowse {
public:
    QString Directory() const { return directory_; }
    void setDirectory(const QString& directory) { directory_ = directory; }
    QString Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Modal over owner. True when a folder was chosen (now in Directory); false when the user
    // cancelled, which leaves Directory as it was.
    bool Execute(QWidget* owner);

private:
    QString directory_;
    QString title_;
};
