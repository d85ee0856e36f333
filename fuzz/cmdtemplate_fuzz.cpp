// Custom command templates with the answers a user types and the rows selected: what is sent
// is one line per command, never holding a line break or NUL, and a template that asks for
// nothing sends its parts as written.

#include "FuzzSupport.h"

#include "core/commands/CommandTemplate.h"

namespace {

using commandtemplate::Expanded;

bool unsafe(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // template 0x1F rows (0x1E between rows, each "name 0x1D owner 0x1D group") 0x1F answers (0x1F between)
    const QList<QByteArray> parts = fuzz::fields(fuzz::input(data, size), '\x1f', 64);
    const QString text = QString::fromUtf8(parts[0]);
    std::vector<commandtemplate::Row> rows;
    bool rowFieldUnsafe = false;
    if (parts.size() > 1 && !parts[1].isEmpty())
        for (const QByteArray& row : parts[1].split('\x1e')) {
            const QList<QByteArray> f = fuzz::fields(row, '\x1d', 3);
            rows.push_back({f[0], f.size() > 1 ? QString::fromUtf8(f[1]) : QString(),
                            f.size() > 2 ? QString::fromUtf8(f[2]) : QString()});
            rowFieldUnsafe = rowFieldUnsafe || unsafe(QString::fromUtf8(f[0])) || unsafe(rows.back().owner)
                             || unsafe(rows.back().group);
        }
    QStringList answers;
    for (qsizetype i = 2; i < parts.size(); ++i)
        answers.append(QString::fromUtf8(parts[i]));

    int asked = 0;
    bool answerUnsafe = false;
    const auto ask = [&](const QString& prompt) {
        FUZZ_CHECK(!prompt.contains(QChar(u'\0')));
        // Past the given answers every prompt gets one, so long templates run to their end.
        const QString answer = asked < answers.size() ? answers[asked] : QStringLiteral("a%1").arg(asked);
        ++asked;
        answerUnsafe = answerUnsafe || unsafe(answer);
        return answer;
    };
    const Expanded e = commandtemplate::expand(text, ask, rows);
    FUZZ_CHECK(asked <= commandtemplate::kMaxAnswers + 1);
    switch (e.outcome) {
    case Expanded::Outcome::Ready:
        FUZZ_CHECK(!unsafe(text));
        for (const commandtemplate::Part& part : e.parts) {
            FUZZ_CHECK(part.lines.size() == (part.perRow ? rows.size() : 1));
            for (const QByteArray& line : part.lines)
                FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
        }
        if (!text.contains(u'%')) {
            std::vector<QByteArray> expected;
            for (const QString& p : text.split(u';'))
                if (!p.trimmed().isEmpty())
                    expected.push_back(p.toUtf8());
            FUZZ_CHECK(e.parts.size() == expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                FUZZ_CHECK(e.parts[i].lines.size() == 1 && e.parts[i].lines[0] == expected[i]);
        }
        break;
    case Expanded::Outcome::Cancelled: FUZZ_CHECK(asked > 0 && answers.mid(0, asked).contains(QString())); break;
    case Expanded::Outcome::TooManyParameters: FUZZ_CHECK(asked == commandtemplate::kMaxAnswers); break;
    case Expanded::Outcome::Unsafe:
        // Only the template, an answer or a selected row can bring the bad character.
        FUZZ_CHECK(unsafe(text) || answerUnsafe || rowFieldUnsafe);
        FUZZ_CHECK(!e.problem.isEmpty() && !e.problem.contains(u'\r') && !e.problem.contains(u'\n'));
        break;
    }
    return 0;
}
