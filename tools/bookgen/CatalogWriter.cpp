/*
 * Writes the finished books out twice, as indented JSON for the store's list and as a static HTML
 * page with the recommended titles. Each output is built whole in memory and then written in one
 * go, and the success of that write is the result. Both take the recommended books from the same
 * sorted selection, so their order agrees. Every entry must point to a recipe that lives through
 * the call, since the pointer is followed without a check.
 */
#include "tools/bookgen/CatalogWriter.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <fstream>

namespace bookgen {

namespace {

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered data may fail only when it reaches the file, so the stream is flushed before its
    // state is tested. A failed open leaves the stream in a failed state too and is reported the
    // same way.
    return static_cast<bool>(out.flush());
}

template <typename W>
void pair(W& w, const char* key, const std::string& value) {
    w.Key(key);
    // The length is passed explicitly, so the value is not measured again or cut at a zero byte.
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Books with a rank above 0, lowest rank first: ranks 2, 0, 1 give the third book, then the first.
// The pointers refer into the given vector, which must not change while they are used.
std::vector<const CatalogEntry*> recommended(const std::vector<CatalogEntry>& books) {
    std::vector<const CatalogEntry*> out;
    for (const auto& b : books)
        if (b.recipe->recommend > 0) out.push_back(&b);
    // The stable sort keeps books of equal rank in list order, so the output does not vary between
    // runs.
    std::stable_sort(out.begin(), out.end(), [](const CatalogEntry* a, const CatalogEntry* b) {
        return a->recipe->recommend < b->recipe->recommend;
    });
    return out;
}

// Works character by character, so the & of an inserted entity is not escaped again. The quote is
// included because names also go into a double-quoted alt attribute.
std::string escapeHtml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}   // namespace

bool writeCatalog(const std::string& path, const std::vector<CategoryRecipe>& categories,
                  const std::vector<CatalogEntry>& books) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.SetIndent(' ', 1);
    // The writer needs each key followed by exactly one value, and each start matched by its end,
    // or the JSON is malformed.
    w.StartObject();
    w.Key("categories");
    w.StartArray();
    for (const auto& c : categories) {
        w.StartObject();
        pair(w, "id", c.id);
        pair(w, "name", c.name);
        w.EndObject();
    }
    w.EndArray();
    w.Key("recommend");
    w.StartArray();
    // Only slugs are listed here; a reader finds the full record under "books" by the same slug.
    for (const CatalogEntry* b : recommended(books)) w.String(b->recipe->slug.c_str());
    w.EndArray();
    w.Key("books");
    w.StartArray();
    for (const auto& b : books) {
        const BookRecipe& r = *b.recipe;
        w.StartObject();
        pair(w, "slug", r.slug);
        pair(w, "mingcheng", r.name);
        pair(w, "zuozhe", r.author);
        pair(w, "daxiao", b.size);
        pair(w, "jianjie", b.description);
        // Cover and package paths are derived from the slug, so the files must be stored under
        // these names.
        pair(w, "fengmian", "cover/" + r.slug + ".png");
        pair(w, "package", "book/" + r.slug + ".zip");
        pair(w, "category", r.category);
        w.Key("popularity");
        w.Int64(r.popularity);
        w.Key("chapters");
        w.Int64(b.chapters);
        w.Key("characters");
        w.Int64(b.characters);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    // The size is taken from the buffer, and a final line end is added to the JSON.
    return writeText(path, std::string(buffer.GetString(), buffer.GetSize()) + "\n");
}

bool writePromoPage(const std::string& path, const std::vector<CategoryRecipe>& categories,
                    const std::vector<CatalogEntry>& books) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Folivra · 经典好书</title>\n<style>\n"
        "body{margin:0;background:#f4f2ee;color:#28231f;font-family:\"WenQuanYi Micro Hei\","
        "sans-serif}\nheader{background:#28231f;color:#f4f4f4;padding:28px 20px}\n"
        "header h1{margin:0 0 8px;font-size:26px}\nheader p{margin:0;color:#d8d2c8}\n"
        "h2{font-size:19px;margin:24px 20px 10px;border-left:4px solid #ef6b63;padding-left:10px}\n"
        ".books{display:flex;flex-wrap:wrap;gap:16px;padding:0 20px}\n"
        ".book{width:150px}\n.book img{width:150px;height:200px;border-radius:3px;"
        "box-shadow:0 2px 6px rgba(0,0,0,.25)}\n.book b{display:block;margin-top:6px}\n"
        ".book span{color:#7a726a;font-size:13px}\n"
        "footer{margin:30px 20px;color:#7a726a;font-size:13px}\n</style>\n</head>\n<body>\n"
        "<header><h1>Folivra</h1><p>一个安静的中文阅读器：";
    // The totals cover all books and categories, while the page below shows only the recommended
    // books.
    html += std::to_string(books.size()) + " 部经典，分 " + std::to_string(categories.size()) +
            " 类，书城一键下载，翻页、字体、背景随心调整。</p></header>\n<h2>编辑推荐</h2>\n"
            "<div class=\"books\">\n";
    for (const CatalogEntry* b : recommended(books)) {
        const BookRecipe& r = *b->recipe;
        // The image path is relative to the page, so the page must lie in a folder beside
        // shucheng.
        html += "<div class=\"book\"><img src=\"../shucheng/cover/" + r.slug + ".png\" alt=\"" + escapeHtml(r.name) +
                "\"><b>" + escapeHtml(r.name) + "</b><span>" + escapeHtml(r.author) + " · " + b->size +
                "</span></div>\n";
    }
    html +=
        "</div>\n<footer>书中文字取自公有领域的古典文献（chinese-poetry 数据集，MIT 许可）。"
        "</footer>\n</body>\n</html>\n";
    return writeText(path, html);
}

}   // namespace bookgen
