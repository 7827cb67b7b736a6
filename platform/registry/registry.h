// The two registry roots, kept as .reg text files under
// QUORVANE_HOME/registry. Every call looks at the hive file again, so
// several processes share it (a file unchanged since the last call is not
// read and parsed again); writers hold an exclusive lock and replace the file
// atomically, readers hold a shared lock. Key paths are backslash-separated
// below the root, may end with a backslash, and match without regard to
// letter case, as value names do. An empty value name is the default value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace qv::reg {

enum class Root { LocalMachine, CurrentUser };

// Value kinds the programs use; any other kind read from a hive is kept as
// it is.
enum class Kind : uint32_t { String = 1, Binary = 3, Dword = 4 };

struct Value {
  Kind kind = Kind::String;
  std::vector<uint8_t> data;  // a String holds its UTF-8 bytes and the counted NUL

  bool operator==(const Value&) const = default;
};

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER".
std::string_view rootName(Root root);

std::filesystem::path hivePath(Root root);

// True when the key is in the hive (a key that only has subkeys listed
// counts). Never creates anything.
bool keyExists(Root root, std::string_view keyPath);

std::optional<Value> queryValue(Root root, std::string_view keyPath, std::string_view name);

// Creates the key with every missing parent. False when the path is not a
// valid key path or the hive cannot be written.
bool createKey(Root root, std::string_view keyPath);

// Creates the key path as needed and stores the value, synced to disk
// before it returns.
bool setValue(Root root, std::string_view keyPath, std::string_view name, const Value& value);

}  // namespace qv::reg
