#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The switches the skip list consults ("Skip", "Skip List Applies to Dirs", "Skip null files").
struct SkipRules {
    bool skipOn = false;
    bool appliesToDirs = false;
    bool skipNullFiles = false;
};

// A list of name patterns, compiled once when loaded:
//   x        the name equals x
//   *x*      the name contains x
//   *x       from the first place where x occurs, the name equals x
//   x*...    the name begins with x (the text before the first "*")
//   ?...     the same; in the skip list the three "*" forms then count for files only
// Letters a to z compare without regard to case (no other folding). A pattern whose text x is
// empty ("*", "**") matches nothing.
class NamePatternList {
public:
    NamePatternList() = default;
    explicit NamePatternList(const QStringList& patterns) { setPatterns(patterns); }

    void setPatterns(const QStringList& patterns);
    const QStringList& patterns() const { return patterns_; }

    // Skip test for a row or node of the given kind (image index) and size; a size that is not
    // known never counts as an empty file.
    bool matchesSkip(const QString& name, int kind, std::optional<qint64> size, const SkipRules& rules) const;
    // Favourite test: the "?" prefix is ignored.
    bool matchesFavorite(const QString& name) const;

    // ASCII-only upper-casing, the one fold the matchers use.
    static QString foldCase(const QString& text);

private:
    enum class Form { Exact, Contains, FromFirst, Prefix };
    struct Pattern {
        Form form;
        QString needle;  // folded
        bool filesOnly;
    };
    static std::optional<Pattern> compile(QString text);
    static bool test(const Pattern& p, const QString& foldedName);
    // First matching pattern's files-only flag, or nothing.
    std::optional<bool> match(const QString& name, bool wantFilesOnlyMatches) const;

    QStringList patterns_;
    QSet<QString> exact_;  // exact forms (they match folders too)
    std::vector<Pattern> wild_;
};
