// Texts that look like markup or turn the writing direction around: what a
// user may name a theme, a folder or a file, or a translator may put in a
// profile. Wherever one is shown, it must read as it was typed. The harmless
// markup comes first, so a test that stops at its first failure never goes
// on to show the text whose picture would fill the memory.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::test {

inline QStringList HostileTexts() {
  return {QStringLiteral("<b>x</b>"), QString::fromUtf8("photo\u202Egpj.exe"),
          QStringLiteral("<img src=/dev/zero>"), QStringLiteral("<h1>BIG</h1><img src=some.png>")};
}

}  // namespace qv::test
