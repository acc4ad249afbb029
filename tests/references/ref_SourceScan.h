#pragma once
#include <set>
#include <string>
#include <vector>

// Reads the game's sources as text and picks out the names they hand to the
// loaders: image paths, animation kinds and animation names. Simple patterns,
// no parser: what a pattern cannot follow is reported, not guessed.
class SourceScan final {
public:
    struct File {
        std::string path;
        std::string text;
    };
    // A name and where it was found ("path:line").
    struct Use {
        std::string name;
        std::string where;
    };
    struct KindUse {
        int kind = 0;
        bool filledInCode = false; // the list gets entries in code before the load
        std::string where;
    };
    // What one source file asks of the animation store.
    struct FileAnimations {
        std::string path;
        std::vector<KindUse> kinds;
        std::vector<Use> names;
        std::vector<Use> unresolved; // arguments the patterns could not follow
    };

    // Every .h and .cpp under the directories, in path order.
    static std::vector<File> readTree(const std::vector<std::string>& dirs);

    explicit SourceScan(std::vector<File> files);

    // String literals ending in ".png".
    std::vector<Use> texturePaths() const;
    // Files that call loadAnimations or setAnimation, with what they pass.
    std::vector<FileAnimations> animations() const;

    // The values an integer expression can take: a literal, a constant, a
    // Class::kConstant or Namespace::Constant, `expr + n`, or a parameter
    // followed to its callers.
    std::set<int> intValues(const std::string& expr, const File& in) const;
    // The text of a string constant `name = "..."` in the file or its header.
    bool stringConstant(const std::string& name, const File& in, std::string& out) const;

    const std::vector<File>& files() const { return files_; }

private:
    std::set<int> intValues(const std::string& expr, const File& in, std::set<std::string>& seen,
                            int depth) const;
    std::set<int> parameterValues(const std::string& name, const File& in,
                                  std::set<std::string>& seen, int depth) const;
    std::vector<const File*> neighbours(const File& in) const;
    void namesOfCall(const File& f, size_t at, const std::string& args, FileAnimations& out) const;

    std::vector<File> files_;
};
