#pragma once

#include <QByteArray>
#include <QString>

// Small text helpers shared by the main window and the dialogs. "Separator" means "/" or "\":
// remote paths use the first, Windows-style local ones the second, and these functions never
// assume which one a text uses. The path functions also take byte strings, for names that go
// back to a server exactly as they came.

// The digits of a size text ("1,234" gives "1234"); the empty text gives "0", a text without
// digits the empty text.
QString DigitsOnly(const QString& text);

// Replaces the searched text (case-sensitive) by the replacement: only the first occurrence,
// or until none is left, searching the new text from its start each time ("aabb" with "ab" ->
// "bx" gives "abxb", then "bxxb"). A replacement that contains the searched text, or one that
// would make the text grow without end, replaces each occurrence once instead, so the call
// always ends. An empty searched text changes nothing.
QString ReplaceText(const QString& text, const QString& searched, const QString& replacement, bool firstOnly = false);

// The last component, ignoring one trailing "\" and then one trailing "/"; empty without a
// separator ("/pub/incoming/" gives "incoming", "name" gives "").
QString LastPathPart(const QString& path);
QByteArray LastPathPart(const QByteArray& path);

// Appends "/" when the path holds one and does not end with it, else "\" likewise; "" and "/"
// and a path without separators stay as they are.
QString IncludeTrailingSlash(const QString& path);
QByteArray IncludeTrailingSlash(const QByteArray& path);

// Up to and including the last separator; empty without one.
QString ExtractParentPath(const QString& path);
QByteArray ExtractParentPath(const QByteArray& path);

// After the last separator (empty when the path ends with one); empty without a separator.
QString ExtractPathName(const QString& path);
QByteArray ExtractPathName(const QByteArray& path);
