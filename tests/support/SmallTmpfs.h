// A tiny tmpfs mounted for one test (a full disk, a read-only folder); needs the right to mount.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace test_support {

class SmallTmpfs {
 public:
  /// OPTIONS as mount(8) takes them for tmpfs, e.g. "size=64k" or "size=64k,ro".
  explicit SmallTmpfs(const std::string& options) {
    path_ = scratch_.path() / "mnt";
    std::filesystem::create_directory(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  /// False where this process may not mount (not root, a container without the right).
  bool Mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return path_; }
  /// Writes a filler file until the file system refuses another byte.
  void Fill() const {
    std::ofstream out(path_ / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
  }

 private:
  ScratchFolder scratch_;
  std::filesystem::path path_;
  bool mounted_ = false;
};

/// The message a test skipped for want of a mount gives.
inline constexpr const char* kNoMountSkip =
    "cannot mount a small tmpfs here (needs root or CAP_SYS_ADMIN): the disk-full and read-only folder cases are "
    "skipped";

}  // namespace test_support
