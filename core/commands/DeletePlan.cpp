#include "core/commands/DeletePlan.h"

#include "core/TextUtils.h"

namespace deleteplan {

ChildName classifyChildName(QByteArrayView name)
{
    if (name == "." || name == "..")
        return ChildName::Ignore;
    if (name.isEmpty())
        return ChildName::Refuse;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\r' || c == '\n' || c == '\0')
            return ChildName::Refuse;
    return ChildName::Take;
}

QByteArray childPath(const QByteArray& folder, const QByteArray& name)
{
    return IncludeTrailingSlash(folder) + name;
}

namespace {

QByteArrayView trimmed(QByteArrayView p)
{
    while (p.size() > 1 && (p.endsWith('/') || p.endsWith('\\')))
        p.chop(1);
    return p;
}

}  // namespace

bool samePath(QByteArrayView a, QByteArrayView b)
{
    return !a.isEmpty() && !b.isEmpty() && trimmed(a) == trimmed(b);
}

}
