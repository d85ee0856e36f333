#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// A pane's list of a local folder, filled synchronously so that whoever sets a folder can read
// its rows at once. Folders come first, then files, each by name; hidden entries are shown.
// Columns: Name, Size (whole kilobytes, rounded up, as "1,234 KB"; empty for folders), Date.
class LocalFolderList : public QObject {
    Q_OBJECT
public:
    struct Row {
        QString name;
        QString fullPath;
        bool isFolder = false;
        bool isSymlink = false;
        QString shownSize;
    };

    explicit LocalFolderList(QTreeWidget* list, QObject* parent = nullptr);

    QTreeWidget* widget() const { return list_; }
    QString folder() const { return folder_; }
    // Shows the folder (an existing one; "~" and relative paths are not resolved here).
    bool setFolder(const QString& path);
    void refresh();
    bool cdUp();
    QList<Row> rows() const;
    Row rowOf(const QTreeWidgetItem* item) const;

    static QString sizeText(qint64 bytes);
    static QString dateText(const class QDateTime& time);

signals:
    void folderChanged(const QString& folder);
    void filled();
    // The shown folder changed on disk; a burst of changes is told once, a moment later.
    void changedOnDisk();

protected:
    bool eventFilter(QObject* watched, class QEvent* event) override;

private:
    void open(QTreeWidgetItem* item);

    void watch();

    QTreeWidget* list_;
    QString folder_;
    QString shownFolder_;  // the folder the rows were read from
    class QFileSystemWatcher* watcher_;
    class QTimer* settle_;
};
