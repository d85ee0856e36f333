#include "core/commands/CommandTemplate.h"

#include <QStringList>

namespace commandtemplate {

namespace {

// An answer stands in the part as NUL plus a private-use character carrying its number until
// the line is rendered; a text holding NUL is refused before, so the marker cannot be forged.
constexpr char16_t kMarker = u'\0';
constexpr char16_t kAnswerBase = 0xE000;

QString marker(int answer)
{
    return QString(QChar(kMarker)) + QChar(char16_t(kAnswerBase + answer));
}

bool sendable(QByteArrayView line)
{
    return !line.contains('\r') && !line.contains('\n') && !line.contains('\0');
}

void replaceFirst(QString& text, const QString& what, const QString& with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

QString withoutMarkers(QString text)
{
    for (qsizetype i = text.indexOf(QChar(kMarker)); i >= 0; i = text.indexOf(QChar(kMarker), i))
        text.remove(i, 2);
    return text;
}

// The prompt of the next "%d"; takes a "[...]" prompt text out of the part.
QString takePrompt(QString& part)
{
    const qsizetype token = part.indexOf(QLatin1String("%d["));
    if (token < 0)
        return kDefaultPrompt;
    const qsizetype open = token + 2;
    const qsizetype close = part.indexOf(u']');
    if (close < open)
        return QString();
    const QString bracketed = part.mid(open, close - open + 1);
    part.remove(part.indexOf(bracketed), bracketed.size());
    return withoutMarkers(bracketed.mid(1, bracketed.size() - 2));
}

// The line of one row (or of none): markers become their answers, the first "%f", "%o" and
// "%g" of the template the row's fields.
QByteArray render(const QString& part, const std::vector<QString>& answers, const Row* row)
{
    qsizetype f = -1, o = -1, g = -1;
    if (row) {
        f = part.indexOf(QLatin1String("%f"));
        o = part.indexOf(QLatin1String("%o"));
        g = part.indexOf(QLatin1String("%g"));
    }
    QByteArray line;
    qsizetype literalStart = 0;
    auto flush = [&](qsizetype end) { line += part.mid(literalStart, end - literalStart).toUtf8(); };
    for (qsizetype i = 0; i < part.size();) {
        QByteArray inserted;
        qsizetype width = 0;
        if (part[i] == QChar(kMarker) && i + 1 < part.size()) {
            inserted = answers[size_t(part[i + 1].unicode() - kAnswerBase)].toUtf8();
            width = 2;
        } else if (i == f) {
            inserted = row->name;
            width = 2;
        } else if (i == o) {
            inserted = row->owner.toUtf8();
            width = 2;
        } else if (i == g) {
            inserted = row->group.toUtf8();
            width = 2;
        }
        if (width == 0) {
            ++i;
            continue;
        }
        flush(i);
        line += inserted;
        i += width;
        literalStart = i;
    }
    flush(part.size());
    return line;
}

Expanded failure(Expanded::Outcome outcome, const QString& problem)
{
    Expanded e;
    e.outcome = outcome;
    e.problem = problem;
    return e;
}

}

Expanded expand(const QString& commandText, const Ask& ask, const std::vector<Row>& selectedRows)
{
    using O = Expanded::Outcome;
    if (commandText.contains(u'\r') || commandText.contains(u'\n') || commandText.contains(u'\0'))
        return failure(O::Unsafe,
                       QStringLiteral("Custom command not sent: its text holds a line break or NUL character"));

    Expanded result;
    std::vector<QString> answers(1);  // answers[k] is answer k; answers[0] unused
    for (const QString& rawPart : commandText.split(u';')) {
        // A blank part would send an empty command line.
        if (rawPart.trimmed().isEmpty())
            continue;
        QString part = rawPart;
        while (part.contains(QLatin1String("%d"))) {
            const QString prompt = takePrompt(part);
            if (int(answers.size()) > kMaxAnswers)
                return failure(
                    O::TooManyParameters,
                    QStringLiteral("Custom command not sent: it asks for more than %1 parameters").arg(kMaxAnswers));
            const QString answer = ask(prompt);
            if (answer.isEmpty())
                return failure(O::Cancelled, QString());
            answers.push_back(answer);
            replaceFirst(part, QStringLiteral("%d"), marker(int(answers.size()) - 1));
        }
        for (int j = 1; j <= kMaxAnswers; ++j)
            replaceFirst(part, "%" + QString::number(j), j < int(answers.size()) ? marker(j) : QString());

        Part out;
        const bool hasRowToken = part.contains(QLatin1String("%f")) || part.contains(QLatin1String("%o"))
                                 || part.contains(QLatin1String("%g"));
        out.perRow = hasRowToken && !selectedRows.empty();
        if (out.perRow) {
            for (const Row& row : selectedRows)
                out.lines.push_back(render(part, answers, &row));
        } else {
            out.lines.push_back(render(part, answers, nullptr));
        }
        for (const QByteArray& line : out.lines) {
            if (!sendable(line))
                return failure(
                    O::Unsafe,
                    QStringLiteral("Custom command not sent: a name or answer in it holds a line "
                                   "break or NUL character: %1")
                        .arg(QString::fromUtf8(line).replace(u'\r', u' ').replace(u'\n', u' ').remove(u'\0')));
        }
        result.parts.push_back(std::move(out));
    }
    return result;
}

}
