// ReadINI / WriteINI / GetRegValue / SetRegValue: plain text in and out of
// profile files and the registry. They never report an error: a failed read
// gives the empty text or "Not Found", a failed write is skipped.
#pragma once

#include <QString>

#include "platform/profile/ini_document.h"
#include "platform/registry/registry.h"

namespace qv {

// The value under section and key, cut to its first 254 characters. When
// it is empty and defaultValue is not, defaultValue is written to the file
// and returned.
QString ReadINI(const QString& file, const QString& section, const QString& key,
                const QString& defaultValue);

// A profile file read once, for reading many values of it (a window's
// texts): values come as ReadINI gives them with an empty default. A
// missing or unreadable file reads as empty.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(const QString& file);
  QString Read(const QString& section, const QString& key) const;

 private:
  qv::profile::IniDocument document_;
};

// True when the value was stored.
bool WriteINI(const QString& file, const QString& section, const QString& key,
              const QString& value);

// The value as text: a Dword in decimal with at least three digits ("001"),
// Binary as upper-case hex pairs, any other kind as its bytes without the
// final NUL. "Not Found" when the key or value is missing or holds more than
// 2048 bytes. Never creates a key.
QString GetRegValue(qv::reg::Root root, const QString& keyPath, const QString& valueName);

// Stores value as a String (with its NUL) or as a Dword (the text as a
// 32-bit signed number, 0 when it is not one), creating every missing key.
// Other kinds are not written. True when the value was stored.
bool SetRegValue(qv::reg::Root root, const QString& keyPath, const QString& valueName,
                 qv::reg::Kind kind, const QString& value);

}  // namespace qv
