// Test fixture helper: points QUORVANE_HOME at a fresh temporary folder for
// the life of the object, then removes the folder and restores the variable.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace qv::test {

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvhome.XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    if (const char* old = std::getenv("QUORVANE_HOME")) previous_ = old;
    ::setenv("QUORVANE_HOME", path_.c_str(), 1);
  }
  ~TempHome() {
    if (previous_)
      ::setenv("QUORVANE_HOME", previous_->c_str(), 1);
    else
      ::unsetenv("QUORVANE_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Creates a file (and its folders) below the home folder.
  std::filesystem::path makeFile(const std::string& relative, const std::string& text = "x") const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
  }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

}  // namespace qv::test
