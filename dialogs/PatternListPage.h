#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;

// The editing of one name-pattern list of the preferences (skip list or favourites): an edit
// box, a sorted list, and the entry being edited. Blank entries are never added, so the list
// file never holds an empty value before its last entry.
class PatternListPage {
public:
    PatternListPage(QLineEdit* edit, QListWidget* list) : edit_(edit), list_(list) {}

    void setEntries(const QStringList& entries);
    QStringList entries() const;
    const QString& EditItem() const { return editItem_; }

    // The box's text, trimmed, replaces the entry being edited or joins the list in its sorted
    // place; the box is emptied afterwards unless it was blank.
    void Add();
    void Remove();      // the selected entry
    void BeginEdit();   // the selected entry goes into the box and becomes the one edited
    void ForgetEdit();  // any key in the list: the box is emptied and the edit forgotten

private:
    void insertSorted(const QString& text);

    QLineEdit* edit_;
    QListWidget* list_;
    QString editItem_;
};
