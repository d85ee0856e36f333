// Ident queries as anyone who reaches the port may send them, with the user and system texts
// of the settings: the answer echoes nothing but the port pair and always ends its one line.

#include "FuzzSupport.h"

#include "components/TarnIdent.h"

namespace {

bool portPairText(const QByteArray& query)
{
    for (char c : query)
        if (!(c == ' ' || c == '\t' || c == ',' || (c >= '0' && c <= '9')))
            return false;
    return query.count(',') == 1;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // query NUL system NUL user
    const QList<QByteArray> parts = fuzz::fields(fuzz::input(data, size), '\0', 3);
    const QByteArray& query = parts[0];
    const QString system = parts.size() > 1 ? QString::fromUtf8(parts[1]) : QStringLiteral("UNIX");
    const QString user = parts.size() > 2 ? QString::fromUtf8(parts[2]) : QStringLiteral("tarn");
    const std::optional<QByteArray> reply = IdentReply(query, system, user);
    if (!reply)
        return 0;
    FUZZ_CHECK(portPairText(query));
    FUZZ_CHECK(reply->startsWith(query + " : "));
    FUZZ_CHECK(reply->endsWith("\r\n"));
    const QByteArray line = reply->chopped(2);
    FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
    const QByteArray answer = line.mid(query.size());
    FUZZ_CHECK(answer == " : ERROR : INVALID-PORT" || answer == " : ERROR : HIDDEN-USER"
               || answer.startsWith(" : USERID : "));
    return 0;
}
