// Loading and querying the store catalogue.
#include "server/Catalog.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine2d/WholeFile.h"
#include "server/ResourceFiles.h"

namespace {

// Copies the string member `name` of `object` into out; false when it is missing or not a string.
bool stringMember(const rapidjson::Value& object, const char* name, std::string& out) {
    // out is left untouched on failure. The length is passed along so that a string with an
    // embedded zero character is copied whole.
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Holds only the five display fields; slug, package, category and popularity stay out of the text.
// The writer does the JSON escaping.
std::string makeRecord(const CatalogBook& book) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    auto put = [&](const char* key, const std::string& value) {
        writer.Key(key);
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    };
    writer.StartObject();
    put("mingcheng", book.mingcheng);
    put("zuozhe", book.zuozhe);
    put("daxiao", book.daxiao);
    put("jianjie", book.jianjie);
    put("fengmian", book.fengmian);
    writer.EndObject();
    return buffer.GetString();
}

}   // namespace

bool Catalog::load(const std::string& dir, std::string& error, std::vector<std::string>& warnings) {
    *this = Catalog();
    const std::string file = dir + "/catalog.json";
    std::string text;
    if (!e2d::readWholeFile(file, text)) {
        error = "cannot read " + file;
        return false;
    }
    rapidjson::Document doc;
    // Also rejects text that is not valid UTF-8, so names and records made from it are well
    // formed.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        error = file + ": invalid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    // Empties whatever was loaded so far, so a failure halfway leaves no partial catalogue. It
    // returns false to let callers write "return fail(...)".
    auto fail = [&](const std::string& why) {
        *this = Catalog();
        error = file + ": " + why;
        return false;
    };
    if (!doc.IsObject()) return fail("not a JSON object");

    auto cats = doc.FindMember("categories");
    if (cats == doc.MemberEnd() || !cats->value.IsArray()) return fail("\"categories\" is not an array");
    for (const auto& c : cats->value.GetArray()) {
        std::string id;
        if (!c.IsObject() || !stringMember(c, "id", id) || id.empty()) return fail("a category has no \"id\" string");
        // Each category starts with an empty list, filled at the end of load; a category without
        // books thus stays known, with an empty list.
        if (!categories_.emplace(id, std::vector<size_t>()).second)
            return fail("category \"" + id + "\" is listed twice");
    }

    auto books = doc.FindMember("books");
    if (books == doc.MemberEnd() || !books->value.IsArray()) return fail("\"books\" is not an array");
    std::unordered_map<std::string, size_t> bySlug;
    for (const auto& b : books->value.GetArray()) {
        if (!b.IsObject()) return fail("a book is not an object");
        CatalogBook book;
        if (!stringMember(b, "slug", book.slug) || book.slug.empty()) return fail("a book has no \"slug\" string");
        // Prefix for the messages about this book, available only once its slug is known.
        const std::string where = "book \"" + book.slug + "\": ";
        const std::pair<const char*, std::string*> fields[] = {
            {"mingcheng", &book.mingcheng}, {"zuozhe", &book.zuozhe},     {"daxiao", &book.daxiao},
            {"jianjie", &book.jianjie},     {"fengmian", &book.fengmian}, {"package", &book.package},
            {"category", &book.category}};
        for (const auto& [name, target] : fields)
            if (!stringMember(b, name, *target)) return fail(where + "\"" + name + "\" is not a string");
        auto pop = b.FindMember("popularity");
        if (pop == b.MemberEnd() || !pop->value.IsInt64()) return fail(where + "\"popularity\" is not an integer");
        book.popularity = pop->value.GetInt64();
        // Needs the categories read above, and guarantees that the lookup by category at the end
        // finds an existing list.
        if (!categories_.count(book.category)) return fail(where + "unknown category \"" + book.category + "\"");
        for (const std::string* path : {&book.fengmian, &book.package}) {
            // Tested before the path is joined to the directory, so a rejected path is never
            // looked up on disk.
            if (!ResourceFiles::isSafeRelative(*path)) return fail(where + "unsafe path \"" + *path + "\"");
            if (!std::filesystem::is_regular_file(dir + "/shucheng/" + *path))
                warnings.push_back(where + "missing file shucheng/" + *path);
        }
        // books_.size() is the index this book is about to get, so the entry must be made before
        // the push_back below.
        if (!bySlug.emplace(book.slug, books_.size()).second) return fail(where + "listed twice");
        book.record = makeRecord(book);
        books_.push_back(std::move(book));
    }

    auto rec = doc.FindMember("recommend");
    if (rec == doc.MemberEnd() || !rec->value.IsArray()) return fail("\"recommend\" is not an array");
    std::set<size_t> seen;
    for (const auto& s : rec->value.GetArray()) {
        if (!s.IsString()) return fail("\"recommend\" holds a non-string");
        auto it = bySlug.find(s.GetString());
        if (it == bySlug.end()) return fail(std::string("\"recommend\" names unknown book \"") + s.GetString() + "\"");
        // A repeated slug is skipped without an error: a, b, a is kept as a, b, in the file's
        // order.
        if (seen.insert(it->second).second) recommended_.push_back(it->second);
    }

    popular_.resize(books_.size());
    for (size_t i = 0; i < books_.size(); ++i) popular_[i] = i;
    // Sorts indices and leaves books_ in file order. Slugs are unique, so equal popularity still
    // gives one fixed order: popularity 5 for "b" and "a" and 9 for "c" gives c, a, b.
    std::sort(popular_.begin(), popular_.end(), [this](size_t a, size_t b) {
        if (books_[a].popularity != books_[b].popularity) return books_[a].popularity > books_[b].popularity;
        return books_[a].slug < books_[b].slug;
    });
    // Walking the popular order gives each category list that same order without another sort.
    for (size_t i : popular_) categories_[books_[i].category].push_back(i);
    return true;
}

const std::vector<size_t>* Catalog::category(std::string_view id) const {
    // The map is keyed by std::string, so the view is copied for the lookup. The returned pointer
    // is valid until the catalogue is loaded again or destroyed.
    auto it = categories_.find(std::string(id));
    return it == categories_.end() ? nullptr : &it->second;
}

std::vector<size_t> Catalog::search(std::string_view key, const std::vector<size_t>& scope) const {
    std::vector<size_t> found;
    // Needed because find with an empty key matches at position 0, which would return the whole
    // scope.
    if (key.empty()) return found;
    for (size_t i : scope) {
        // Indices are not range-checked; scope must come from this catalogue's own lists. The
        // result keeps the scope's order.
        const CatalogBook& b = books_[i];
        // Compares bytes, so upper and lower case differ.
        if (b.mingcheng.find(key) != std::string::npos || b.zuozhe.find(key) != std::string::npos) found.push_back(i);
    }
    return found;
}

const CatalogBook* Catalog::find(std::string_view name, std::string_view author) const {
    // Goes through the books in file order, so the first one wins if two share name and author.
    for (const CatalogBook& b : books_)
        if (b.mingcheng == name && b.zuozhe == author) return &b;
    return nullptr;
}
