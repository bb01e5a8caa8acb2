// A fresh folder under the system's temporary folder, removed with everything in it
// when the test is done. Shared by the test programs of every layer.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

class ScratchFolder {
  public:
    /// `prefix` names the folder ("prefs-test" gives /tmp/prefs-test-Ab12Cd).
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = std::filesystem::temp_directory_path() / (prefix + "-XXXXXX");
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a scratch folder " + pattern);
        }
        root = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Give back write access a test took away, so that everything can be removed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return root; }
    std::filesystem::path operator/(const std::string& name) const { return root / name; }

  private:
    std::filesystem::path root;
};

}  // namespace test_support
