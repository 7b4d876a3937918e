// A text file into the store's catalogue.
#include "server/CatalogAdd.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <fstream>

#include "engine2d/Utf8.h"
#include "engine2d/WholeFile.h"
#include "library/TextLines.h"
#include "library/TxtBook.h"
#include "server/Catalog.h"
#include "storage/Limits.h"
#include "tools/common/BookPackage.h"
#include "tools/common/CoverPainter.h"
#include "tools/common/SizeText.h"

namespace fs = std::filesystem;

namespace {

// Counted in characters, not bytes, and over the whole book rather than per paragraph.
constexpr size_t kDescriptionCharacters = 100;

// path written whole under a temporary name, then renamed; false (nothing left) on failure.
bool writeWhole(const std::string& path, const std::string& bytes) {
    // Beside the target, so the rename stays within one file system and readers see either the old
    // file or the complete new one.
    const std::string partial = path + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes the last buffered bytes, and a full disk may show only then, so the stream
    // is tested after it.
    out.close();
    std::error_code ec;
    if (out && !out.bad()) {
        fs::rename(partial, path, ec);
        if (!ec) return true;
    }
    fs::remove(partial, ec);
    return false;
}

// The opening of the book, as the store's description: its first paragraphs up to
// kDescriptionCharacters characters, "……" when cut.
std::string description(const TxtBook& book) {
    std::string text;
    size_t count = 0;
    for (const TxtChapter& chapter : book.chapters()) {
        for (size_t p = chapter.first; p < chapter.end; ++p) {
            const std::string_view paragraph = book.paragraphs()[p];
            for (size_t i = 0; i < paragraph.size(); ++count) {
                // Tested before a character is added: a book of exactly 100 characters comes back
                // whole and unmarked, while a 101st ends the text with "……".
                if (count == kDescriptionCharacters) return text + "……";
                // Steps by the length that leadLength reads from the lead byte, so the cut falls
                // between characters, not inside one.
                const size_t length = e2d::utf8::leadLength(static_cast<unsigned char>(paragraph[i]));
                text.append(paragraph.substr(i, length));
                i += length;
            }
        }
    }
    return text;
}

// Counts the paragraphs that lie in a chapter's range, from first up to but not including end.
size_t characters(const TxtBook& book) {
    size_t count = 0;
    for (const TxtChapter& chapter : book.chapters())
        for (size_t p = chapter.first; p < chapter.end; ++p) count += TextLines::characters(book.paragraphs()[p]);
    return count;
}

// catalog.json with the book appended to its "books".
bool writeCatalog(const std::string& path, const std::string& text, const CatalogBook& book, size_t chapters,
                  size_t characterCount) {
    // text must be a JSON object with a "books" array; addTextBook passes it on only after
    // Catalog::load has accepted the directory.
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    auto& a = doc.GetAllocator();
    // Copies the bytes into the document's allocator, so no value depends on the strings of book.
    auto str = [&](const std::string& s) { return rapidjson::Value(s.data(), rapidjson::SizeType(s.size()), a); };
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("slug", str(book.slug), a);
    entry.AddMember("mingcheng", str(book.mingcheng), a);
    entry.AddMember("zuozhe", str(book.zuozhe), a);
    entry.AddMember("daxiao", str(book.daxiao), a);
    entry.AddMember("jianjie", str(book.jianjie), a);
    entry.AddMember("fengmian", str(book.fengmian), a);
    entry.AddMember("package", str(book.package), a);
    entry.AddMember("category", str(book.category), a);
    entry.AddMember("popularity", rapidjson::Value(book.popularity), a);
    entry.AddMember("chapters", rapidjson::Value(uint64_t(chapters)), a);
    entry.AddMember("characters", rapidjson::Value(uint64_t(characterCount)), a);
    doc["books"].PushBack(entry, a);
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 1);
    doc.Accept(writer);
    return writeWhole(path, std::string(buffer.GetString(), buffer.GetSize()) + "\n");
}

}   // namespace

// Runs from checks to writes: what can refuse the book without writing comes first, then package,
// cover and, last, catalog.json, so the catalogue does not name a file before it is in place.
bool addTextBook(const CatalogAddRequest& request, std::string& added, std::string& error) {
    const std::string catalogFile = request.catalogDir + "/catalog.json";
    Catalog catalog;
    std::vector<std::string> warnings;
    std::string catalogText;
    // The raw text is kept beside the loaded catalogue because writeCatalog extends that text, not
    // the Catalog object.
    if (!catalog.load(request.catalogDir, error, warnings) || !e2d::readWholeFile(catalogFile, catalogText))
        return false;
    if (!catalog.category(request.category)) {
        error = "unknown category \"" + request.category + "\"";
        return false;
    }

    TxtFile file;
    std::string text;
    if (!file.open(request.file) || !file.convert(text)) {
        error = request.file + ": " + file.error();
        return false;
    }
    const TxtBook txt(request.file, std::move(text), file.encoding());
    CatalogBook book;
    // Taken from the file's hash, so a renamed copy gets the same slug and is caught by the loop
    // below.
    book.slug = "txt-" + file.hash().substr(0, 12);
    book.mingcheng = txt.title();
    book.zuozhe = txt.author();
    // Has to come before the writes: package and cover are named after the slug, so a second run
    // with the same file would overwrite the first book's files and, on a failure, undo would
    // delete them.
    for (const CatalogBook& other : catalog.books()) {
        if (other.slug == book.slug) {
            error = request.file + " is in the catalogue already, as \"" + book.slug + "\"";
            return false;
        }
    }
    // A different file may still carry the same title and author, and a link request finds its
    // book by just these two.
    if (catalog.find(book.mingcheng, book.zuozhe)) {
        error = "the catalogue has a book 《" + book.mingcheng + "》 by " + book.zuozhe + " already";
        return false;
    }

    const tools::CoverPainter painter(request.font);
    tools::BookPackageContent content{book.mingcheng, painter.paintPlain(book.mingcheng, book.zuozhe), {}};
    if (content.coverPng.empty()) {
        error = "cannot draw the cover with the font " + request.font;
        return false;
    }
    for (size_t i = 0; i < txt.chapters().size(); ++i)
        content.chapters.push_back({txt.chapters()[i].title, txt.chapterText(i)});

    book.package = "book/" + book.slug + ".zip";
    book.fengmian = "cover/" + book.slug + ".png";
    book.category = request.category;
    book.popularity = request.popularity;
    book.jianjie = description(txt);
    const std::string shucheng = request.catalogDir + "/shucheng/";
    const std::string package = shucheng + book.package, cover = shucheng + book.fengmian;
    std::error_code ec;
    fs::create_directories(shucheng + "book", ec);
    fs::create_directories(shucheng + "cover", ec);
    // Removing a file that was not written yet is no error, so one undo serves all the steps
    // below; it returns false so that a caller can return its result directly.
    auto undo = [&](const std::string& why) {
        fs::remove(package, ec);
        fs::remove(cover, ec);
        error = why;
        return false;
    };
    if (!tools::writeBookPackage(package, content)) return undo("cannot write " + package);
    // The size of the zip is known only once the package is on disk, so the limit is tested after
    // writing.
    const uint64_t packageBytes = fs::file_size(package, ec);
    if (ec || packageBytes > Limits::kPackageBytes)
        return undo("the package would be " + tools::sizeText(packageBytes) + ", more than the reader downloads (" +
                    tools::sizeText(Limits::kPackageBytes) + ")");
    book.daxiao = tools::sizeText(packageBytes);
    if (!writeWhole(cover, content.coverPng)) return undo("cannot write " + cover);
    if (!writeCatalog(catalogFile, catalogText, book, txt.chapters().size(), characters(txt)))
        return undo("cannot write " + catalogFile);
    added = book.slug + ": 《" + book.mingcheng + "》 " + book.zuozhe + ", " + std::to_string(txt.chapters().size()) +
            " chapters, " + file.encoding().name() + ", " + book.daxiao;
    return true;
}
