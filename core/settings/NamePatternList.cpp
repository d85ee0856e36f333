/*
 * Matches names against patterns compiled beforehand: setPatterns folds them and sorts them into a
 * hash set of exact names and an ordered list of wildcard forms. match folds the name the same
 * way, looks in the set first and then walks the list. matchesSkip checks the switches, kind and
 * size before that search, while matchesFavorite searches straight away with files-only patterns
 * allowed.
 */
#include "core/settings/NamePatternList.h"

#include "core/listing/ListingItem.h"

QString NamePatternList::foldCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return out;
}

std::optional<NamePatternList::Pattern> NamePatternList::compile(QString text)
{
    bool filesOnly = false;
    if (text.startsWith(QLatin1Char('?'))) {
        filesOnly = true;
        text.remove(0, 1);
    }
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    Pattern p{Form::Exact, {}, filesOnly};
    if (star < 0) {
        p.needle = text;
    } else if (star == 0) {
        const qsizetype second = text.indexOf(QLatin1Char('*'), 1);
        // The second star must be the last character: "*ab*" gives Contains with "ab", while
        // "*a*b" becomes FromFirst with the needle "a*b", its inner star taken literally. Both "*"
        // and "**" end with an empty needle and are dropped below.
        if (second == text.size() - 1 && second > 0) {
            p.form = Form::Contains;
            p.needle = text.mid(1, second - 1);
        } else {
            p.form = Form::FromFirst;
            p.needle = text.mid(1);
        }
    } else {
        p.form = Form::Prefix;
        p.needle = text.left(star);
    }
    // An empty needle would match every name by accident.
    if (p.needle.isEmpty())
        return std::nullopt;
    p.needle = foldCase(p.needle);
    return p;
}

void NamePatternList::setPatterns(const QStringList& patterns)
{
    patterns_ = patterns;
    exact_.clear();
    wild_.clear();
    for (const QString& text : patterns) {
        auto p = compile(text);
        if (!p)
            continue;
        if (p->form == Form::Exact)
            exact_.insert(p->needle);
        else
            wild_.push_back(*p);
    }
}

bool NamePatternList::test(const Pattern& p, const QString& name)
{
    switch (p.form) {
    case Form::Exact: return name == p.needle;
    case Form::Contains: return name.contains(p.needle);
    case Form::Prefix: return name.startsWith(p.needle);
    case Form::FromFirst: {
        // Only the first occurrence is looked at: "*ab" fits "XAB" but not "ABAB", where the
        // needle first stands at 0 and 0 + 2 is not 4.
        const qsizetype at = name.indexOf(p.needle);
        return at >= 0 && at + p.needle.size() == name.size();
    }
    }
    return false;
}

std::optional<bool> NamePatternList::match(const QString& name, bool wantFilesOnlyMatches) const
{
    const QString folded = foldCase(name);
    if (exact_.contains(folded))
        return false;
    for (const Pattern& p : wild_)
        if ((wantFilesOnlyMatches || !p.filesOnly) && test(p, folded))
            return p.filesOnly;
    return std::nullopt;
}

bool NamePatternList::matchesSkip(const QString& name, int kind, std::optional<qint64> size,
                                  const SkipRules& rules) const
{
    if (!rules.skipOn)
        return false;
    const bool isFile = kind == ListingKind::File;
    if (!rules.appliesToDirs && !isFile)
        return false;
    // Decided before the patterns are searched, so a file known to be empty is skipped even when
    // the list has no entries.
    if (rules.skipNullFiles && isFile && size && *size == 0)
        return true;
    // A files-only pattern that fits a folder does not end the search: a later pattern may still
    // name that folder.
    return match(name, isFile).has_value();
}

bool NamePatternList::matchesFavorite(const QString& name) const
{
    return match(name, true).has_value();
}
