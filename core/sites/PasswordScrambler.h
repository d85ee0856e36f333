#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// The reversible scrambler for stored passwords ("Pass" of a site section) and the lines of
// "History.dat". It only keeps passwords unreadable at a glance: anyone holding the build's key
// can read them back. The files that hold scrambled text are therefore created 0600.
//
// Format: hex digits, two per byte, upper case when written, either case when read. The first
// byte is a random seed, each further byte stands for one byte of the plain text (UTF-8), so a
// plain text of n bytes scrambles to 2 + 2n digits; the empty text stays empty.

// Raised for scrambled text that cannot be read back. The message never holds the text itself.
class ScrambleError : public std::runtime_error {
public:
    ScrambleError() : std::runtime_error("Invalid scrambled text") {}
};

namespace scrambler {

// The key of this build (the CMake cache value ScrambleKey, 28 letters or digits).
QByteArray buildKey();

// Byte-level transform with an explicit seed and key, for the program and for tests.
QByteArray scrambleBytes(const QByteArray& plain, quint8 seed, const QByteArray& key);
// Throws ScrambleError when a pair is not two hex digits or the text is only a seed.
// A trailing single digit (odd length of 5 or more) is ignored.
QByteArray unscrambleBytes(const QByteArray& scrambled, const QByteArray& key);

// Mode "E" scrambles with a random seed, "D" unscrambles; any other mode gives "".
// Texts are UTF-8 bytes; unscrambled bytes that are not UTF-8 are read as Latin-1.
QString scrambleText(const QString& mode, const QString& source, const QByteArray& key);

}

// encode True scrambles, False unscrambles, always with the build's key. Unscrambling bad text
// throws ScrambleError.
QString ScramblePassword(bool encode, const QString& text);
