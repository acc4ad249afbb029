#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A folder of the test's own under the system's temporary folder, removed
// at the end of the test.
class TempTree final {
public:
    TempTree() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gloamby-sound-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // Writes `relative` (folders made as needed) with the given content.
    std::string add(const std::string& relative, const std::string& content = "x") const {
        std::filesystem::path p = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    void addFolder(const std::string& relative) const {
        std::filesystem::create_directories(std::filesystem::path(root_) / relative);
    }
    // The root with a trailing "/", as the folder search builds paths.
    std::string path(const std::string& relative = "") const { return root_ + "/" + relative; }

private:
    std::string root_;
};
