/*
 * Searches C++ source text with regular expressions, without compiling it, for the image paths,
 * animation kinds and animation names it uses. readTree loads the files, the constructor keeps
 * them, and texturePaths and animations then walk them. For animations, kind arguments go through
 * intValues and name arguments through namesOfCall; both trace constants and parameters back to
 * the literals behind them. An argument that leads to no literal is put on the file's unresolved
 * list instead of being dropped, so a caller can tell a gap from a clean result. The queries are
 * const and share only the stored files.
 */
#include "tests/references/ref_SourceScan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Parameters are followed to their callers at most this many calls up.
constexpr int kMaxDepth = 6;

// Text that is empty or all white space gives an empty string. The casts to unsigned char matter
// because std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
std::string trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string where(const SourceScan::File& f, size_t pos) {
    const auto line = std::count(f.text.begin(), f.text.begin() + static_cast<long>(pos), '\n') + 1;
    return f.path + ":" + std::to_string(line);
}

// The text between the bracket at `open` and its partner; npos-safe.
bool bracketed(const std::string& text, size_t open, std::string& inside) {
    // `open` must be the index of a round bracket, which raises the depth to 1; the partner is the
    // one that brings it back to 0. For "f(g(1), 2)" and open 1, inside becomes "g(1), 2".
    int depth = 0;
    bool quoted = false;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets in a string literal do not count. Skipping the character after a backslash
        // keeps an escaped quote from ending the literal early.
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '(') ++depth;
        else if (c == ')' && --depth == 0) {
            inside = text.substr(open + 1, i - open - 1);
            return true;
        }
    }
    // The text ended before the bracket was closed; inside is left as it was.
    return false;
}

// Splits at the commas outside brackets and quotes.
std::vector<std::string> splitArgs(const std::string& args) {
    std::vector<std::string> out;
    int depth = 0;
    bool quoted = false;
    std::string cur;
    for (size_t i = 0; i < args.size(); ++i) {
        const char c = args[i];
        if (quoted) {
            cur += c;
            // An escape is copied as a pair, so the argument keeps its exact source text while an
            // escaped quote does not close the literal.
            if (c == '\\' && i + 1 < args.size()) cur += args[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        // Curly and square brackets count here as well as round ones, so "1, {2, 3}, g(4, 5)"
        // gives the three arguments "1", "{2, 3}" and "g(4, 5)".
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(trim(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    // An empty list gives no arguments at all, so the size checks of the callers see 0 for f().
    // After a comma the last piece is kept even when it is blank.
    if (!trim(cur).empty() || !out.empty()) out.push_back(trim(cur));
    return out;
}

// `c ? a : b` gives {a, b} (each split again); anything else gives itself.
std::vector<std::string> branches(const std::string& expr) {
    // The condition is dropped and both results are kept, since either may be used at run time. A
    // chain unfolds from the right: "a ? b : c ? d : e" gives b, then splits "c ? d : e" into d
    // and e.
    int depth = 0;
    bool quoted = false;
    size_t question = std::string::npos;
    for (size_t i = 0; i < expr.size(); ++i) {
        const char c = expr[i];
        if (quoted) {
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && c == '?' && question == std::string::npos) question = i;
        else if (depth == 0 && c == ':' && question != std::string::npos) {
            // Either half of a :: is passed over, so in "x ? Tile::kA : 0" the split falls at the
            // third colon.
            const bool scope = (i + 1 < expr.size() && expr[i + 1] == ':') || (i > 0 && expr[i - 1] == ':');
            if (scope) continue;
            std::vector<std::string> out = branches(trim(expr.substr(question + 1, i - question - 1)));
            std::vector<std::string> rest = branches(trim(expr.substr(i + 1)));
            out.insert(out.end(), rest.begin(), rest.end());
            return out;
        }
    }
    return {trim(expr)};
}

// What passes holds only letters, digits and underscores, so it can be pasted into a regular
// expression without escaping.
bool isIdentifier(const std::string& s) {
    static const std::regex id(R"(^[A-Za-z_]\w*$)");
    return std::regex_match(s, id);
}

// A declaration's parameter list names types; a call's arguments do not.
bool looksLikeDeclaration(const std::vector<std::string>& args) {
    // One argument that starts with a listed type is enough: "int kind, AnimationList& list"
    // counts as a declaration because of its first part. Without this test a function's own
    // signature would be taken for one of its calls.
    static const std::regex typed(R"(^(const\s+)?(int|float|double|bool|char|size_t|std::\w+|uint\w*)\b)");
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return std::regex_search(a, typed); });
}

// Drops the extension, so that obj_Shark.h and obj_Shark.cpp in one folder compare equal.
std::string stem(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace

std::vector<SourceScan::File> SourceScan::readTree(const std::vector<std::string>& dirs) {
    std::vector<File> out;
    for (const std::string& dir : dirs) {
        // Directories are looked up from the working directory. One that is missing is skipped
        // without an error, so a run from the wrong place gives an empty scan.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            out.push_back(File{entry.path().generic_string(), text.str()});
        }
    }
    // Directory iteration has no fixed order. Sorting makes the results repeatable, including
    // which definition is met first when several files have the same name in them.
    std::sort(out.begin(), out.end(), [](const File& a, const File& b) { return a.path < b.path; });
    return out;
}

SourceScan::SourceScan(std::vector<File> files) : files_(std::move(files)) {}

std::vector<SourceScan::Use> SourceScan::texturePaths() const {
    static const std::regex png(R"re("([^"\n]*\.png)")re");
    // A path built as "prefix" + ... + ".png" stands for every file prefix*.png.
    static const std::regex built(R"re("([^"\n]*)"\)?\s*\+[^;"\n]*\+\s*$)re");
    // Every occurrence is reported, repeats included; removing duplicates is left to the caller.
    std::vector<Use> out;
    for (const File& f : files_) {
        for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), png); it != std::sregex_iterator(); ++it) {
            const size_t at = static_cast<size_t>(it->position());
            const size_t lineStart = f.text.rfind('\n', at) + 1; // npos + 1 is 0
            // Only the text to the left on the same line is examined, and the pattern must reach
            // right up to the literal. For "art_volume" + std::to_string(n) + ".png" the reported
            // name is art_volume*.png.
            const std::string before = f.text.substr(lineStart, at - lineStart);
            std::smatch m;
            std::string name = (*it)[1].str();
            if (std::regex_search(before, m, built)) name = m[1].str() + "*" + name;
            out.push_back(Use{name, where(f, at)});
        }
    }
    return out;
}

// The file itself comes first, then its header or source partner, so a definition close to the use
// wins. Files are told apart by address, so `in` has to be an element of files_.
std::vector<const SourceScan::File*> SourceScan::neighbours(const File& in) const {
    std::vector<const File*> out{&in};
    for (const File& f : files_)
        if (&f != &in && stem(f.path) == stem(in.path)) out.push_back(&f);
    return out;
}

// Looks only in the file and its partner, and takes the first match. On failure out is not
// touched.
bool SourceScan::stringConstant(const std::string& name, const File& in, std::string& out) const {
    const std::regex def("\\b" + name + R"re(\s*=\s*"([^"\n]*)")re");
    for (const File* f : neighbours(in)) {
        std::smatch m;
        if (std::regex_search(f->text, m, def)) {
            out = m[1].str();
            return true;
        }
    }
    return false;
}

// Each query starts with its own empty set of followed functions, so one query cannot hide callers
// from the next.
std::set<int> SourceScan::intValues(const std::string& expr, const File& in) const {
    std::set<std::string> seen;
    return intValues(expr, in, seen, 0);
}

std::set<int> SourceScan::intValues(const std::string& raw, const File& in, std::set<std::string>& seen,
                                    int depth) const {
    // The forms are tried in order: a number, a sum with a number on the right, Scope::name, then
    // a plain name. Any other expression gives an empty set, which means unknown. The match
    // results point into expr, so it has to be a local that outlives them.
    const std::string expr = trim(raw);
    // The depth limit also ends the search when two constants are defined through each other.
    if (depth > kMaxDepth || expr.empty()) return {};
    static const std::regex literal(R"(^-?\d+$)");
    static const std::regex plus(R"(^(.+?)\s*\+\s*(\d+)$)");
    static const std::regex scoped(R"(^(\w+)::(\w+)$)");
    std::smatch m;
    if (std::regex_match(expr, literal)) return {std::stoi(expr)};
    if (std::regex_match(expr, m, plus)) {
        std::set<int> out;
        // The number is added to each possible value: if kBase can be 10 or 11, "kBase + 2" gives
        // 12 and 13.
        for (int v : intValues(m[1].str(), in, seen, depth + 1)) out.insert(v + std::stoi(m[2].str()));
        return out;
    }
    if (std::regex_match(expr, m, scoped)) {
        for (const File& f : files_) {
            const std::string p = f.path;
            const std::string cls = "_" + m[1].str();
            // Tile::kX is looked for in files whose stem ends in "_Tile", such as obj_Tile. The
            // length is compared first because the subtraction would wrap around for a shorter
            // stem.
            if (stem(p).size() >= cls.size() && stem(p).compare(stem(p).size() - cls.size(), cls.size(), cls) == 0) {
                std::set<int> v = intValues(m[2].str(), f, seen, depth + 1);
                if (!v.empty()) return v;
            }
        }
        // Not a class named after its file: a namespace of constants.
        const std::string ns = "namespace " + m[1].str() + " ";
        for (const File& f : files_) {
            if (f.text.find(ns) == std::string::npos) continue;
            std::set<int> v = intValues(m[2].str(), f, seen, depth + 1);
            if (!v.empty()) return v;
        }
        return {};
    }
    if (!isIdentifier(expr)) return {};
    // A constant, looked for beside the use first, then anywhere.
    const std::regex def("\\b" + expr + R"(\s*=(?!=)\s*([^;]+);)");
    // The neighbours appear again among all the files; the second look costs time but adds
    // nothing. In each file only the first assignment to the name is tried, and if it gives no
    // value the search moves on.
    std::vector<const File*> order = neighbours(in);
    for (const File& f : files_) order.push_back(&f);
    for (const File* f : order) {
        if (std::regex_search(f->text, m, def)) {
            std::set<int> v = intValues(m[1].str(), *f, seen, depth + 1);
            if (!v.empty()) return v;
        }
    }
    return parameterValues(expr, in, seen, depth);
}

// `name` as an int parameter of a function in the file: the values its callers pass.
std::set<int> SourceScan::parameterValues(const std::string& name, const File& in, std::set<std::string>& seen,
                                          int depth) const {
    static const std::regex signature(R"((\w+)\s*\(([^()]*)\))");
    const std::regex param(R"(\bint\s+)" + name + R"(\b)");
    std::set<int> out;
    for (auto it = std::sregex_iterator(in.text.begin(), in.text.end(), signature); it != std::sregex_iterator();
         ++it) {
        // The signature pattern matches calls too; requiring "int name" among the parameters
        // leaves the declarations and definitions.
        const std::string fn = (*it)[1].str();
        const std::vector<std::string> params = splitArgs((*it)[2].str());
        // The parameter count stands for "not found", as no index can reach it.
        size_t position = params.size();
        for (size_t i = 0; i < params.size(); ++i)
            if (std::regex_search(params[i], param)) position = i;
        // A function is followed once per query. This stops endless recursion when a function
        // passes its parameter on to itself, and spares a second pass when both header and source
        // declare it.
        if (position == params.size() || !seen.insert(fn).second) continue;
        const std::regex call("\\b" + fn + R"(\s*\()");
        for (const File& f : files_) {
            for (auto c = std::sregex_iterator(f.text.begin(), f.text.end(), call); c != std::sregex_iterator(); ++c) {
                std::string inside;
                const size_t open = static_cast<size_t>(c->position() + c->length() - 1);
                if (!bracketed(f.text, open, inside)) continue;
                const std::vector<std::string> args = splitArgs(inside);
                // Skips the function's own signatures and calls that leave this argument to its
                // default.
                if (looksLikeDeclaration(args) || args.size() <= position) continue;
                // The argument is evaluated in the caller's file, where its names have their
                // meaning. With calls show(3) and show(kBase + 1) and a kBase of 7, the result is
                // 3 and 8.
                std::set<int> v = intValues(args[position], f, seen, depth + 1);
                out.insert(v.begin(), v.end());
            }
        }
    }
    return out;
}

void SourceScan::namesOfCall(const File& f, size_t at, const std::string& args, FileAnimations& out) const {
    static const std::regex quoted(R"re(^"([^"\n]*)"$)re");
    // Each branch of a ternary is resolved by itself, so one can yield a name while the other ends
    // up unresolved.
    for (const std::string& branch : branches(args)) {
        std::smatch m;
        std::string text;
        if (std::regex_match(branch, m, quoted)) {
            out.names.push_back(Use{m[1].str(), where(f, at)});
            continue;
        }
        if (isIdentifier(branch) && stringConstant(branch, f, text)) {
            out.names.push_back(Use{text, where(f, at)});
            continue;
        }
        bool forwarded = false;
        if (isIdentifier(branch)) {
            // A local `const char* name = expr;` stands for its expression.
            const std::regex local(R"(\b(?:char\s*\*|std::string|auto\s*\*?)\s*(?:const\s+)?)" + branch +
                                   R"(\s*=\s*([^;]+);)");
            std::smatch lm;
            // This catches locals whose value is more than a plain literal, such as a ternary; the
            // recursion splits it and still reports the position of the original call.
            if (std::regex_search(f.text, lm, local)) {
                namesOfCall(f, at, trim(lm[1].str()), out);
                continue;
            }
            // A string parameter: the literals the function's callers pass.
            static const std::regex signature(R"((\w+)\s*\(([^()]*)\))");
            const std::regex param(R"(\b(char\s*\*|std::string\s*&)\s*)" + branch + R"(\b)");
            for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), signature);
                 it != std::sregex_iterator(); ++it) {
                const std::vector<std::string> params = splitArgs((*it)[2].str());
                for (size_t i = 0; i < params.size(); ++i) {
                    if (!std::regex_search(params[i], param)) continue;
                    // Callers are sought in this file only, unlike in parameterValues, which
                    // searches all files.
                    const std::regex call("\\b" + (*it)[1].str() + R"(\s*\()");
                    for (auto c = std::sregex_iterator(f.text.begin(), f.text.end(), call);
                         c != std::sregex_iterator(); ++c) {
                        std::string inside;
                        const size_t open = static_cast<size_t>(c->position() + c->length() - 1);
                        if (!bracketed(f.text, open, inside)) continue;
                        const std::vector<std::string> a = splitArgs(inside);
                        if (looksLikeDeclaration(a) || a.size() <= i) continue;
                        // Set as soon as one caller is found. If that caller's argument cannot be
                        // followed, the recursion records it, so this branch must not be reported
                        // a second time.
                        forwarded = true;
                        namesOfCall(f, open, a[i], out);
                    }
                }
            }
        }
        if (!forwarded) out.unresolved.push_back(Use{branch, where(f, at)});
    }
}

std::vector<SourceScan::FileAnimations> SourceScan::animations() const {
    static const std::regex load(R"(\bloadAnimations\s*\()");
    static const std::regex set(R"(\bsetAnimation\s*\()");
    std::vector<FileAnimations> out;
    for (const File& f : files_) {
        FileAnimations fa{f.path, {}, {}, {}};
        for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), load); it != std::sregex_iterator(); ++it) {
            std::string inside;
            const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
            if (!bracketed(f.text, open, inside)) continue;
            const std::vector<std::string> args = splitArgs(inside);
            // A usable call has at least the kind and the list; the definition of loadAnimations
            // is dropped by its typed parameters.
            if (args.size() < 2 || looksLikeDeclaration(args)) continue;
            const std::regex filled("\\b" + args[1] + R"(\s*\.\s*(push_back|emplace_back)\s*\()");
            // Notes whether this file also appends entries to the list itself, in which case the
            // script need not hold the kind's animations.
            const bool inCode = isIdentifier(args[1]) && std::regex_search(f.text, filled);
            const std::set<int> kinds = intValues(args[0], f);
            if (kinds.empty()) fa.unresolved.push_back(Use{args[0], where(f, open)});
            // A kind that arrives through a parameter can have several values, and each becomes
            // its own entry at the same position.
            for (int k : kinds) fa.kinds.push_back(KindUse{k, inCode, where(f, open)});
        }
        for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), set); it != std::sregex_iterator(); ++it) {
            std::string inside;
            const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
            if (!bracketed(f.text, open, inside)) continue;
            const std::vector<std::string> args = splitArgs(inside);
            // Only calls with exactly one argument are taken as naming an animation.
            if (args.size() != 1 || looksLikeDeclaration(args)) continue;
            namesOfCall(f, open, args[0], fa);
        }
        // Files with nothing found are left out. An unresolved argument alone is enough to keep a
        // file, or the gap would go unseen.
        if (!fa.kinds.empty() || !fa.names.empty() || !fa.unresolved.empty()) out.push_back(std::move(fa));
    }
    return out;
}
