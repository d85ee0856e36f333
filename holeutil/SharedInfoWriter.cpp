/*
 * Translates the window's settings into the fixed block the hook library reads, field by field and
 * in place.
 */
#include "holeutil/SharedInfoWriter.h"

#include <QFile>

#include <cstring>

namespace lurno {

int shapeCodeForIndex(int shapeIndex)
{
    switch (shapeIndex) {
    case 0: return ShapeRectangle;
    case 1: return ShapeFreehand;
    case 2: return ShapeEllipse;
    case 3: return ShapeRoundRectangle;
    default: return -1;
    }
}

void writeSharedInfo(TSharedInfo& block, const LurnoSettings& s)
{
    const int code = shapeCodeForIndex(s.shape);
    if (code >= 0)
        block.ShapeCode = uint8_t(code);
    block.PenWidth = s.penWidth;
    // Cut-away method 1 always gets a single hole, whatever maxHoles says.
    block.MaxHoles = s.cutAway == 1 ? 1 : s.maxHoles;
    block.CutOut = s.cutAway == 0;
    block.SolidLine = s.shape == 1 && s.solid;
    block.TrapCursor = s.trap;

    // The path as the file system spells it, cut to 255 bytes without splitting a character.
    const QByteArray path = QFile::encodeName(s.sound);
    qsizetype length = std::min<qsizetype>(path.size(), 255);
    // A 256-byte path whose last two bytes form one UTF-8 character is cut to 254, since byte 255
    // is a continuation byte.
    while (length > 0 && length < path.size() && (uchar(path[length]) & 0xC0) == 0x80)
        --length;
    block.SoundFile[0] = uint8_t(length);
    std::memcpy(block.SoundFile + 1, path.constData(), size_t(length));
    // A zero length means no sound; the path bytes stay behind it.
    if (!s.play)
        block.SoundFile[0] = 0;
}

}
