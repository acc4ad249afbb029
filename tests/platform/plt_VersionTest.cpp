#include "platform/plt_Version.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string topListFile() {
    std::ifstream in("CMakeLists.txt"); // tests run from the repository root
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The number the program reports is the one written in CMakeLists.txt, and the
// id is one a desktop and AppStream accept: at least three dot-separated parts,
// each a letter then letters, digits or underscores (no hyphen, no leading digit).
TEST(Version, TheProgramCarriesTheProjectsNumberAndAValidAppId) {
    const std::string text = topListFile();
    ASSERT_FALSE(text.empty()) << "CMakeLists.txt not found from the working directory";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(project\(Gloamby VERSION ([0-9.]+))")))
        << "no project(Gloamby VERSION x.y.z) in CMakeLists.txt";
    EXPECT_EQ(plt::version(), m[1].str());
    EXPECT_TRUE(std::regex_match(std::string(plt::version()), std::regex(R"(\d+\.\d+\.\d+)")))
        << plt::version();
    EXPECT_TRUE(std::regex_match(std::string(plt::appId()),
                                 std::regex(R"([A-Za-z]\w*(\.[A-Za-z]\w*){2,})")))
        << plt::appId();
}
