// The registry calls: each one resolves its hive file, normalizes the key
// path and reads or updates the hive under its lock.
#include "platform/registry/registry.h"

#include <string>

#include "platform/registry/hive_file.h"
#include "platform/system/home.h"
#include "platform/system/layout_names.h"

namespace qv::reg {
namespace {

// A name with a line break would not stay on its own value line in the hive file.
bool validValueName(std::string_view name) {
  return name.find_first_of("\r\n") == std::string_view::npos;
}

// The returned pointer keeps the shared cached parse alive for as long as the caller holds it.
std::shared_ptr<const ParsedHive> read(Root root) { return readHive(hivePath(root), rootName(root)); }

}  // namespace

std::string_view rootName(Root root) {
  return root == Root::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// For example, CurrentUser maps to "HKEY_CURRENT_USER" plus the hive extension, inside the
// registry folder under the home folder.
std::filesystem::path hivePath(Root root) {
  return qv::sys::quorvaneHome() / qv::names::kRegistryFolder /
         (std::string(rootName(root)) + qv::names::kHiveExtension);
}

bool keyExists(Root root, std::string_view keyPath) {
  const auto path = normalizeKeyPath(keyPath);
  // An invalid path answers false, and a key that is only implied by a listed subkey counts as
  // existing.
  return path && hasKey(read(root)->hive, *path);
}

std::optional<Value> queryValue(Root root, std::string_view keyPath, std::string_view name) {
  const auto path = normalizeKeyPath(keyPath);
  if (!path) return std::nullopt;
  // The parse is held here so that the key and value pointers stay valid until the value is copied
  // out.
  const auto parsed = read(root);
  const Key* key = findKey(parsed->hive, *path);
  const Value* value = key ? findValue(*key, name) : nullptr;
  if (!value) return std::nullopt;
  return *value;
}

bool createKey(Root root, std::string_view keyPath) {
  const auto path = normalizeKeyPath(keyPath);
  if (!path) return false;
  return updateHive(hivePath(root), rootName(root), [&](Hive& hive) {
    // Answering false leaves the file unwritten. A key that is only implied by a subkey is not
    // found here, so it gets listed.
    if (findKey(hive, *path)) return false;
    ensureKey(hive, *path);
    return true;
  });
}

bool setValue(Root root, std::string_view keyPath, std::string_view name, const Value& value) {
  const auto path = normalizeKeyPath(keyPath);
  if (!path || !validValueName(name)) return false;
  return updateHive(hivePath(root), rootName(root), [&](Hive& hive) {
    Key& key = ensureKey(hive, *path);
    // An equal value answers false, so nothing is written, and any key that ensureKey added in
    // memory is discarded with it.
    if (const Value* old = findValue(key, name); old && *old == value) return false;
    putValue(key, name, value);
    return true;
  });
}

}  // namespace qv::reg
