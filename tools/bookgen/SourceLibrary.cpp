/*
 * Turns JSON files of differing shapes into flat lists of pieces, one set per file pattern. load
 * expands each pattern into sorted files, parses them in parallel with one result slot per file,
 * and then joins the slots on the calling thread in the order the files were listed. extract does
 * the flattening, walking nested containers and recording their titles on the way. find and
 * biography only look up the maps that load fills, so load has to come first.
 */
#include "tools/bookgen/SourceLibrary.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine2d/WholeFile.h"
#include "tools/common/TaskPool.h"

namespace bookgen {

namespace {

using rapidjson::Value;

std::string readFile(const std::string& path) {
    std::string text;
    e2d::readWholeFile(path, text);
    return text;
}

std::string trimmed(std::string s) {
    const char* space = " \t\r\n";
    const auto first = s.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::string member(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
    return trimmed(std::string(it->value.GetString(), it->value.GetStringLength()));
}

// An empty array is refused too, so stringArrayMember moves on to its next key instead of
// returning a list without text.
bool isStringArray(const Value& v) {
    if (!v.IsArray() || v.Empty()) return false;
    for (const auto& e : v.GetArray())
        if (!e.IsString()) return false;
    return true;
}

void appendStrings(const Value& array, std::vector<std::string>& out) {
    for (const auto& e : array.GetArray()) out.emplace_back(e.GetString(), e.GetStringLength());
}

// The keys are tried in order and the first one holding a usable array wins; the pointer refers
// into the parsed document and lives no longer than it.
const Value* stringArrayMember(const Value& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        auto it = object.FindMember(key);
        if (it != object.MemberEnd() && isStringArray(it->value)) return &it->value;
    }
    return nullptr;
}

// Text of a string or an array of strings; a "。" is put between two strings when the first
// does not end a sentence.
std::string joinedText(const Value& v) {
    if (v.IsString()) return trimmed(v.GetString());
    std::string out;
    if (isStringArray(v))
        for (const auto& e : v.GetArray()) {
            static const std::string ends[] = {"。", "！", "？", "”"};
            const bool ended = std::any_of(std::begin(ends), std::end(ends), [&](const std::string& e) {
                return out.size() >= e.size() && out.compare(out.size() - e.size(), e.size(), e) == 0;
            });
            if (!out.empty() && !ended) out += "。";
            out += trimmed(e.GetString());
        }
    return out;
}

// Depth-first walk. `path` holds the titles of the containers now open and is shared by the whole
// recursion, so each push is matched by a pop once the children are done.
void extract(const Value& v, std::vector<std::string>& path, std::vector<SourcePiece>& out) {
    if (v.IsArray()) {
        for (const auto& e : v.GetArray()) extract(e, path, out);
        return;
    }
    if (!v.IsObject()) return;

    SourcePiece piece;
    const Value* paragraphs = stringArrayMember(v, {"paragraphs", "para", "content"});
    auto content = v.FindMember("content");
    if (paragraphs) {
        appendStrings(*paragraphs, piece.paragraphs);
    } else if (content != v.MemberEnd() && content->value.IsString()) {
        // A saying with the comments of its readers after it.
        piece.paragraphs.emplace_back(content->value.GetString());
        if (const Value* comments = stringArrayMember(v, {"comment"})) appendStrings(*comments, piece.paragraphs);
    } else {
        // What is left is a container: an object whose content is an array that is empty or holds
        // something other than strings. Objects with no such array yield no piece.
        if (content == v.MemberEnd() || !content->value.IsArray()) return;
        std::string name = member(v, "title");
        if (name.empty()) name = member(v, "type");
        if (name.empty()) name = member(v, "chapter");
        // An unnamed container is pushed as an empty string as well, so the depth of the path
        // still mirrors the nesting.
        path.push_back(name);
        extract(content->value, path, out);
        path.pop_back();
        return;
    }
    piece.path = path;
    piece.title = member(v, "title");
    if (piece.title.empty()) piece.title = member(v, "chapter");
    if (piece.title.empty()) piece.title = member(v, "rhythmic");
    const std::string sub = member(v, "subchapter");
    if (!sub.empty()) piece.title += "・" + sub;
    const std::string section = member(v, "section");
    if (!section.empty()) {
        const std::string chapter = member(v, "chapter");
        // Title 关雎, chapter 国风 and section 周南 give 国风・周南. When the chapter already served as the
        // title, the group is the section alone.
        piece.group = chapter.empty() || chapter == piece.title ? section : chapter + "・" + section;
    }
    piece.author = member(v, "author");
    piece.source = member(v, "source");
    out.push_back(std::move(piece));
}

// Orders "poet.tang.2000.json" before "poet.tang.10000.json".
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // With no leading zeros the longer run of digits is the larger number, so 2000 (four
            // digits) comes before 10000 (five). Comparing text also avoids overflow on long runs.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

bool matches(const std::string& name, const std::string& pattern) {
    const auto star = pattern.find('*');
    if (star == std::string::npos) return name == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // The length test keeps head and tail from sharing characters: `ab*ba` must not match `aba`.
    return name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

}   // namespace

SourceLibrary::SourceLibrary(std::string distDir) : dist_(std::move(distDir)) {}

std::vector<std::string> SourceLibrary::expand(const std::string& pattern) const {
    const auto slash = pattern.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
    const std::string name = pattern.substr(dir.size());
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty loop rather than an
    // exception, and load then reports that no file matches.
    for (const auto& entry : std::filesystem::directory_iterator(dist_ + "/" + dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && matches(file, name)) files.push_back(file);
    }
    std::sort(files.begin(), files.end(), naturalLess);
    for (auto& f : files) f = dist_ + "/" + dir + f;
    return files;
}

bool SourceLibrary::load(const std::vector<std::string>& patterns, int threads) {
    // Every file to read, with the pattern it belongs to; biographies come last.
    struct Job {
        std::string pattern, file;
        SourceSet set;
        bool ok = false;
    };
    std::vector<Job> jobs;
    for (const auto& pattern : patterns) {
        if (sets_.count(pattern)) continue;
        const auto files = expand(pattern);
        if (files.empty()) {
            error_ = "no file matches " + pattern;
            return false;
        }
        for (const auto& f : files) jobs.push_back({pattern, f, {}, false});
        // Creates the empty set now, so the same pattern later in the list is skipped by the check
        // above.
        sets_[pattern];
    }
    const std::string bioFiles[] = {dist_ + "/quantangshi/authors.tang.json", dist_ + "/songci/author.song.json"};
    std::vector<std::map<std::string, std::string>> bios(2);

    // A file that does not parse is reported below (its job stays not ok); a biography file
    // that does not parse gives no biographies.
    tools::runParallel(
        jobs.size() + 2, threads,
        [&](size_t i) {
            // The two indices past the jobs stand for the biography files. Each call writes only
            // to jobs[i] or bios[b], and neither vector changes size meanwhile, so no lock is
            // needed.
            if (i >= jobs.size()) {
                const size_t b = i - jobs.size();
                rapidjson::Document doc;
                doc.Parse(readFile(bioFiles[b]).c_str());
                if (doc.HasParseError() || !doc.IsArray()) return true;
                for (const auto& poet : doc.GetArray()) {
                    if (!poet.IsObject()) continue;
                    std::string text = member(poet, b == 0 ? "desc" : "description");
                    const std::string name = member(poet, "name");
                    if (!name.empty() && !text.empty()) bios[b].emplace(name, text);
                }
                return true;
            }
            Job& job = jobs[i];
            rapidjson::Document doc;
            doc.Parse(readFile(job.file).c_str());
            // Answers true although the file failed: `ok` stays false, and the loop after the run
            // names the first such file in list order, whichever thread met it first.
            if (doc.HasParseError()) return true;
            std::vector<std::string> path;
            extract(doc, path, job.set.pieces);
            if (doc.IsObject()) {
                auto it = doc.FindMember("abstract");
                if (it == doc.MemberEnd()) it = doc.FindMember("desc");
                if (it != doc.MemberEnd()) job.set.abstract = joinedText(it->value);
            }
            job.ok = true;
            return true;
        },
        tools::OnFailure::Continue);

    for (auto& job : jobs) {
        if (!job.ok) {
            error_ = "cannot parse " + job.file;
            return false;
        }
        SourceSet& set = sets_[job.pattern];
        for (auto& piece : job.set.pieces) set.pieces.push_back(std::move(piece));
        // The first file of the set with an abstract supplies it for the whole set.
        if (set.abstract.empty()) set.abstract = job.set.abstract;
    }
    // merge leaves names already present untouched, so for a name in both files the Tang biography
    // is kept.
    for (auto& b : bios) biographies_.merge(b);
    return true;
}

// The pointer stays good across later loads, as std::map never moves its elements and nothing here
// erases them.
const SourceSet* SourceLibrary::find(const std::string& pattern) const {
    auto it = sets_.find(pattern);
    return it == sets_.end() ? nullptr : &it->second;
}

std::string SourceLibrary::biography(const std::string& author) const {
    auto it = biographies_.find(author);
    return it == biographies_.end() ? std::string() : it->second;
}

}   // namespace bookgen
