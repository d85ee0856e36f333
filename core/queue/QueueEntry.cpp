#include "core/queue/QueueEntry.h"

#include "core/listing/ListingItem.h"

namespace {

// The bytes are kept only where the text does not give them back, so every path has one form.
void setRemotePath(QString& text, QByteArray& bytes, const QByteArray& wire)
{
    text = decodeServerText(wire);
    bytes = text.toUtf8() == wire ? QByteArray() : wire;
}

}

void QueueEntry::setRemoteSource(const QByteArray& bytes)
{
    setRemotePath(source, sourceBytes, bytes);
}

void QueueEntry::setRemoteTarget(const QByteArray& bytes)
{
    setRemotePath(target, targetBytes, bytes);
}
