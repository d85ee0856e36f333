#pragma once

#include "engine/TCmdType.h"

#include <QByteArray>
#include <optional>
#include <utility>

// Pure rules for reading FTP replies and commands; no socket involved.
namespace ftp {

// The leading decimal digits of a reply line (at most ten), 0 when there are none; a value
// beyond 32 bits is clamped.
int replyNumber(const QByteArray& line);

// Whether the reply that began with `first` goes on after `line` (RFC 959: a first line
// "ddd-" runs to the first line that begins "ddd "; otherwise lines that begin with a blank
// or carry "-" in fourth place continue it).
bool replyContinues(const QByteArray& first, const QByteArray& line);

// The kind of a command text: "CWD ", "DELE ", "MKD ", "RMD " by its first word (case
// sensitive), exactly "PWD", anything else ctCommand.
TCmdType classifyCommand(const QByteArray& command);

// The two port numbers of a 227 reply: the text between the first "(" and the first ")",
// else after the first "de ", else from the third character; four comma fields are dropped
// (the reply's address is never used), then the high byte (0 when not a number) and the
// leading digits of the low byte. nullopt when no number text is found at all.
std::optional<std::pair<int, int>> pasvPortNumbers(const QByteArray& line);
// high * 256 + low of the above; 0 when there are no numbers or the port is out of range.
int pasvPort(const QByteArray& line);

// The size a reply announces: the number in front of "bytes" (any case), such as 4096 in
// "(4096 bytes)"; the last such occurrence counts, so a file name holding "bytes" cannot
// fool it. 0 when there is none or it does not fit 63 bits.
qint64 parseByteCount(const QByteArray& reply);

// The path of a 257 reply: between the first double quote and the closing one, with "" read
// as one quote. Empty when there is no quote.
QByteArray quotedPath(const QByteArray& reply);

// The text of a reply or command line for status and console lines: UTF-8 when it is valid,
// Latin-1 otherwise.
QString displayText(const QByteArray& bytes);

}
