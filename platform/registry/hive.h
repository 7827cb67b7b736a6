// A hive in memory: its keys in file order, each with its values in file
// order. Paths are stored without the root name, as first written; lookups
// ignore letter case. Lines of the file that could not be read are kept as
// they were, with the key they followed, so a rewrite loses none of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace qv::reg {

struct NamedValue {
  std::string name;  // "" is the default value, written "@"
  Value value;
};

struct Key {
  std::string path;  // "" is the root itself
  std::vector<NamedValue> values;
  std::vector<std::string> keptLines;  // unreadable lines that followed this key
};

struct Hive {
  std::vector<Key> keys;
  std::vector<std::string> keptLines;  // unreadable lines above the first key
};

// keyPath without a trailing backslash; nullopt when it has an empty part,
// a leading backslash or a line break.
std::optional<std::string> normalizeKeyPath(std::string_view keyPath);

// The key listed under path (normalized), or null.
const Key* findKey(const Hive& hive, std::string_view path);
Key* findKey(Hive& hive, std::string_view path);

// True when path is listed or is the parent of a listed key; the root
// always exists.
bool hasKey(const Hive& hive, std::string_view path);

// The key listed under path, listing it and every unlisted parent first.
Key& ensureKey(Hive& hive, std::string_view path);

const Value* findValue(const Key& key, std::string_view name);

// Replaces the value of that name (keeping the name as first written) or
// adds it at the end.
void putValue(Key& key, std::string_view name, Value value);

}  // namespace qv::reg
