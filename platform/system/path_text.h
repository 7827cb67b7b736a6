// File names as text. The file system names files with bytes; the programs
// keep paths as text (QString, and text in the settings database). A name in
// valid UTF-8 is its own text. A byte that is not part of a valid UTF-8
// sequence becomes one character of the private-use range U+F780..U+F7FF
// (U+F700 plus the byte), and a name that holds one of those characters
// itself has that character's three bytes written the same way, so every
// name has exactly one text and the text gives back the very bytes:
// pathBytes(pathText(b)) == b for any bytes b.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qv::sys {

QString pathText(std::string_view bytes);
std::string pathBytes(const QString& text);

// The text to show for a path's text: its bytes read as UTF-8, each byte
// that is not shown as the replacement character, as file managers do.
QString pathShown(const QString& text);

}  // namespace qv::sys
