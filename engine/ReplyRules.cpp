#include "engine/ReplyRules.h"

#include <QString>
#include <QStringDecoder>
#include <climits>

namespace ftp {

static bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int replyNumber(const QByteArray& line)
{
    qint64 value = 0;
    int digits = 0;
    // Ten digits at most keep the sum well inside 64 bits; the result is then capped at INT_MAX. A
    // line without leading digits gives 0.
    while (digits < line.size() && digits < 10 && isDigit(line[digits]))
        value = value * 10 + (line[digits++] - '0');
    return value > INT_MAX ? INT_MAX : int(value);
}

static bool hasCode(const QByteArray& line)
{
    return line.size() >= 3 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2]);
}

bool replyContinues(const QByteArray& first, const QByteArray& line)
{
    if (line.isEmpty())
        return false;
    // After an opening "226-", each line continues the reply until one starts with 226 followed by
    // a blank, a line end or nothing. A line "226-more" or "150 x" in between does not end it.
    if (hasCode(first) && first.size() >= 4 && first[3] == '-') {
        QByteArray code = first.left(3);
        bool last = line.startsWith(code) && (line.size() == 3 || line[3] == ' ' || line[3] == '\r' || line[3] == '\n');
        return !last;
    }
    return line.startsWith(' ') || (line.size() >= 4 && line[3] == '-');
}

TCmdType classifyCommand(const QByteArray& command)
{
    qsizetype blank = command.indexOf(' ');
    // The added blank makes the comparison cover the whole word, so "CWDX a" is not taken for CWD,
    // while a bare "CWD" is.
    QByteArray word = (blank < 0 ? command : command.left(blank)) + ' ';
    if (word == "CWD ")
        return ctChangeDirectory;
    if (word == "DELE ")
        return ctDelete;
    if (word == "MKD ")
        return ctMakeDirectory;
    if (word == "RMD ")
        return ctRemoveDirectory;
    if (command == "PWD")
        return ctCurrentDirectory;
    return ctCommand;
}

// Leading decimal digits, or -1 when there are none (or too many to be a byte value).
static int leadingNumber(const QByteArray& text)
{
    int value = 0, i = 0;
    while (i < text.size() && isDigit(text[i]) && i < 6)
        value = value * 10 + (text[i++] - '0');
    return i == 0 ? -1 : value;
}

std::optional<std::pair<int, int>> pasvPortNumbers(const QByteArray& line)
{
    // For "227 Entering Passive Mode (a,b,c,d,4,1)" the text between the brackets is kept, four
    // fields are dropped, and 4 and 1 remain. Without brackets the exact start matters little,
    // since only commas are counted.
    QByteArray text;
    qsizetype open = line.indexOf('(');
    if (open >= 0) {
        qsizetype close = line.indexOf(')');
        text = close > open ? line.mid(open + 1, close - open - 1) : line.mid(open + 1);
    } else {
        qsizetype de = line.indexOf("de ");
        text = de >= 0 ? line.mid(de + 3) : line.mid(2);
    }
    for (int i = 0; i < 4; ++i) {
        qsizetype comma = text.indexOf(',');
        if (comma < 0)
            return std::nullopt;
        text.remove(0, comma + 1);
    }
    qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    QByteArray highText = text.left(comma).trimmed();
    bool ok = false;
    int high = highText.toInt(&ok);
    if (!ok)
        high = 0;
    // Reading only the leading digits lets the last number be followed by other text, such as a
    // full stop.
    int low = leadingNumber(text.mid(comma + 1).trimmed());
    if (low < 0)
        return std::nullopt;
    return std::make_pair(high, low);
}

int pasvPort(const QByteArray& line)
{
    auto numbers = pasvPortNumbers(line);
    if (!numbers)
        return 0;
    auto [high, low] = *numbers;
    // Both numbers must fit in a byte. With 4 and 1 the port is 4 * 256 + 1 = 1025; 0 stands for
    // no usable port.
    if (high < 0 || high > 255 || low > 255)
        return 0;
    return high * 256 + low;
}

qint64 parseByteCount(const QByteArray& reply)
{
    QByteArray upper = reply.toUpper();
    qsizetype at = upper.lastIndexOf("BYTE");
    // Searches backwards for the last "BYTE" with a number before it, so "(1234 bytes)" gives
    // 1234. Stopping at 0 also matters for the next search: a start of -1 would make lastIndexOf
    // begin at the end again.
    while (at > 0) {
        qsizetype end = at;
        while (end > 0 && upper[end - 1] == ' ')
            --end;
        qsizetype begin = end;
        while (begin > 0 && isDigit(upper[begin - 1]))
            --begin;
        if (begin < end) {
            QByteArray digits = reply.mid(begin, end - begin);
            bool ok = false;
            qint64 value = digits.toLongLong(&ok);
            return ok ? value : 0;
        }
        at = upper.lastIndexOf("BYTE", at - 1);
    }
    return 0;
}

QByteArray quotedPath(const QByteArray& reply)
{
    qsizetype start = reply.indexOf('"');
    if (start < 0)
        return {};
    QByteArray path;
    for (qsizetype i = start + 1; i < reply.size(); ++i) {
        if (reply[i] == '"') {
            // A doubled quote stands for one quote inside the path: "a""b" in quotes gives a"b. If
            // the closing quote never comes, the rest of the reply is returned.
            if (i + 1 < reply.size() && reply[i + 1] == '"') {
                path += '"';
                ++i;
                continue;
            }
            return path;
        }
        path += reply[i];
    }
    return path;
}

QString displayText(const QByteArray& bytes)
{
    // Stateless decoding also counts a sequence cut off at the end as an error. Any error switches
    // the whole text to Latin-1, where each byte maps to a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

}
