// Lookups and edits on an in-memory hive.
#include "platform/registry/hive.h"

#include "platform/profile/text.h"

namespace qv::reg {
namespace {

using qv::profile::sameName;

// True when ancestor names a key above path ("" is above everything).
bool isAncestor(std::string_view ancestor, std::string_view path) {
  // The empty path names the root, which is above every other key but not above itself.
  if (ancestor.empty()) return !path.empty();
  // The backslash check stops a mere prefix from matching: "Desk" is not above "Desktop\X", but
  // "desktop" is above "Desktop\X" because names ignore case.
  return path.size() > ancestor.size() && path[ancestor.size()] == '\\' &&
         sameName(path.substr(0, ancestor.size()), ancestor);
}

}  // namespace

std::optional<std::string> normalizeKeyPath(std::string_view keyPath) {
  // Only one trailing backslash is dropped, so "A\\" becomes "A\", which the check below then
  // rejects.
  if (!keyPath.empty() && keyPath.back() == '\\') keyPath.remove_suffix(1);
  // A path with a line break could not be written back as a single key line.
  if (keyPath.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  if (keyPath.empty()) return std::string();
  if (keyPath.front() == '\\' || keyPath.back() == '\\' ||
      keyPath.find("\\\\") != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(keyPath);
}

// This is a linear search that returns the first case-insensitive match.
const Key* findKey(const Hive& hive, std::string_view path) {
  for (const Key& key : hive.keys) {
    if (sameName(key.path, path)) return &key;
  }
  return nullptr;
}

Key* findKey(Hive& hive, std::string_view path) {
  return const_cast<Key*>(findKey(static_cast<const Hive&>(hive), path));
}

bool hasKey(const Hive& hive, std::string_view path) {
  // The root exists even in an empty hive.
  if (path.empty()) return true;
  for (const Key& key : hive.keys) {
    if (sameName(key.path, path) || isAncestor(path, key.path)) return true;
  }
  return false;
}

// Each backslash marks a parent: for "A\B\C" it checks "A", then "A\B". A parent that is only
// implied by a listed child is already present according to hasKey, so it is not added.
Key& ensureKey(Hive& hive, std::string_view path) {
  for (size_t sep = path.find('\\'); sep != std::string_view::npos;
       sep = path.find('\\', sep + 1)) {
    const std::string_view parent = path.substr(0, sep);
    if (!hasKey(hive, parent)) hive.keys.push_back(Key{std::string(parent), {}, {}});
  }
  // The key is looked up only after the loop, because each push_back may move the vector and
  // invalidate earlier pointers.
  if (Key* key = findKey(hive, path)) return *key;
  // The returned reference stays valid only until the next key is added.
  return hive.keys.emplace_back(Key{std::string(path), {}, {}});
}

const Value* findValue(const Key& key, std::string_view name) {
  for (const NamedValue& v : key.values) {
    if (sameName(v.name, name)) return &v.value;
  }
  return nullptr;
}

void putValue(Key& key, std::string_view name, Value value) {
  for (NamedValue& v : key.values) {
    // The stored name keeps its first spelling; only the value is replaced.
    if (sameName(v.name, name)) {
      v.value = std::move(value);
      return;
    }
  }
  key.values.push_back(NamedValue{std::string(name), std::move(value)});
}

}  // namespace qv::reg
