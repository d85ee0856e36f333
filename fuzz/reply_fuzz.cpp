// Reply lines as a server sends them: reply numbers and continuation, PASV ports, announced
// sizes, quoted paths, and the command classification of the engine.

#include "FuzzSupport.h"

#include "engine/ReplyRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = fuzz::input(data, size);
    const QList<QByteArray> lines = text.split('\n');
    const QByteArray& first = lines.first();
    for (const QByteArray& line : lines) {
        FUZZ_CHECK(ftp::replyNumber(line) >= 0);
        (void)ftp::replyContinues(first, line);
        (void)ftp::classifyCommand(line);
        (void)ftp::displayText(line);

        const int port = ftp::pasvPort(line);
        FUZZ_CHECK(port >= 0 && port <= 65535);
        if (port != 0) {
            const auto numbers = ftp::pasvPortNumbers(line);
            FUZZ_CHECK(numbers && numbers->first * 256 + numbers->second == port);
        }

        FUZZ_CHECK(ftp::parseByteCount(line) >= 0);

        const QByteArray path = ftp::quotedPath(line);
        FUZZ_CHECK(path.size() <= line.size());
        FUZZ_CHECK(line.contains('"') || path.isEmpty());
        // Any path written as a 257 reply (quotes doubled) reads back exactly.
        QByteArray doubled = line;
        doubled.replace('"', "\"\"");
        FUZZ_CHECK(ftp::quotedPath("257 \"" + doubled + "\" is the current directory") == line);
    }
    // A multi-line reply runs on until the line that starts with its code and a blank, whatever
    // the lines in between hold.
    if (first.size() >= 4 && first[3] == '-' && ftp::replyNumber(first.left(3)) >= 100) {
        const QByteArray code = first.left(3);
        for (const QByteArray& line : lines) {
            FUZZ_CHECK(!ftp::replyContinues(first, code + ' ' + line));
            FUZZ_CHECK(ftp::replyContinues(first, code + '-' + line));
            FUZZ_CHECK(ftp::replyContinues(first, ' ' + line));
        }
    }
    return 0;
}
