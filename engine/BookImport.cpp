// Package import: a book package into its directory and onto the shelf, its table of contents,
// and a typeface package into the typeface directory.
#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/BookProtocol.h"
#include "engine/DefaultTypeface.h"
#include "engine/JsonText.h"
#include "engine/ZipProtocol.h"
#include "engine2d/FileUtils.h"
#include "storage/PathRule.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLProtocol.h"
#include "storage/SQLType.h"

namespace {

// The book's descriptor parsed into document; false when it is missing, not valid JSON or
// nested beyond the limit.
bool readDescriptor(const std::string& bookID, rapidjson::Document& document) {
    auto* files = e2d::FileUtils::getInstance();
    std::string path = SQLProtocol::FileUtils_CreateOfDirectory() + bookID + "/init.txt";
    if (!files->isFileExist(path)) return false;
    return JsonText::parse(files->getStringFromFile(path), document);
}

// The string member key of an object, or "" when it is missing or not a string.
std::string stringMember(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return "";
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// The typeface directory's file names as the typeface table assigns them: this typeface's
// font file, and the font files and packages of every other typeface (the default one's too).
struct TypefaceNames {
    std::string own;
    std::set<std::string> others = {DefaultTypeface::kFile};
};

TypefaceNames typefaceNames(int typefaceID) {
    TypefaceNames names;
    e2d::VariantList rows;
    SQLType::get_type_writeModel(rows);
    for (const e2d::Variant& row : rows) {
        if (e2d::Variant(e2d::textOf(row, "ID")).asInt() == typefaceID) {
            names.own = e2d::textOf(row, "path");
            continue;
        }
        names.others.insert(e2d::textOf(row, "path"));
        names.others.insert(e2d::textOf(row, "typeface"));
    }
    return names;
}

// Moves what a typeface package unpacked into staging over to the typeface directory. Refused
// (nothing moved) when a name belongs to another typeface or is already taken by anything but
// this typeface's own font file.
bool moveTypefaceFiles(int typefaceID, const std::string& staging, const std::string& typeDir) {
    namespace fs = std::filesystem;
    TypefaceNames assigned = typefaceNames(typefaceID);
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(staging, ec)) {
        std::string name = entry.path().filename().string();
        std::error_code probe;
        bool taken = fs::exists(fs::symlink_status(typeDir + name, probe));
        if (assigned.others.count(name) || (taken && (name != assigned.own || !entry.is_regular_file()))) return false;
        names.push_back(name);
    }
    if (ec) return false;
    for (const std::string& name : names)
        if (std::rename((staging + name).c_str(), (typeDir + name).c_str()) != 0) return false;
    return true;
}

}   // namespace

bool BookProtocol::FileUtils_BookOfZipToJson(const std::string& bookID, const std::string& bookname) {
    // Both names come from the shelf table and name a directory and a file of the package
    // directory: anything that could reach outside it is refused.
    if (!PathRule::isPlainName(bookID) || !PathRule::isPlainName(bookname)) return false;
    std::string packageDir = SQLProtocol::FileUtils_CreateOfDirectory();
    std::string bookDir = SQLProtocol::FileUtils_CreateOfDirectory(bookID);
    std::string package = packageDir + bookname;
    if (!e2d::FileUtils::getInstance()->isFileExist(package)) return false;

    bool extracted = false;
    {
        ZipProtocol zip;
        if (zip.unzipOpenFile(package)) {
            ZipProtocol::unZipDirectory(bookDir);
            extracted = zip.unzipFileToAndOverWrite(bookDir, true);
        }
    }
    SQLProtocol::checkpoint("unpacked");
    // A book whose files did not all arrive is never entered: a descriptor left by an earlier
    // attempt would otherwise put a book with missing chapters on the shelf.
    if (!extracted || !FileUtils_BookOfJsonToBackstory(bookID)) return false;
    return ZipProtocol::unzipDelFile(package);
}

bool BookProtocol::FileUtils_BookOfJsonToBackstory(const std::string& bookID) {
    rapidjson::Document document;
    if (!readDescriptor(bookID, document)) return false;
    std::string name = stringMember(document, "mingcheng");
    std::string cover;
    // The cover is later written where this points (when the file is missing, the shelf fetches
    // it): a path that could leave the book's directory is not kept.
    std::string fengmian = stringMember(document, "fengmian");
    if (PathRule::isSafeName(fengmian)) cover = bookID + "/" + fengmian;
    std::string time = SQLProtocol::getCurrentTime();
    SQLChapter::create_section_table(bookID);   // also discards an earlier copy's page cache
    return SQLBook::update_book_bookfinish(bookID, name, cover, time);
}

bool BookProtocol::FileUtils_BookOfJsonToName(const std::string& bookID, std::string& name) {
    rapidjson::Document document;
    if (!readDescriptor(bookID, document)) return false;
    name = stringMember(document, "mingcheng");
    return true;
}

bool BookProtocol::FileUtils_BookOfJsonToDirectory(const std::string& bookID) {
    rapidjson::Document document;
    if (!readDescriptor(bookID, document)) return false;
    std::vector<SQLChapter::DirectoryRow> sections;
    if (document.IsObject()) {
        auto chapters = document.FindMember("zhangjie");
        if (chapters != document.MemberEnd() && chapters->value.IsArray()) {
            for (const auto& chapter : chapters->value.GetArray())
                sections.push_back({static_cast<int>(sections.size()) + 1, stringMember(chapter, "biaoti"),
                                    stringMember(chapter, "lujing")});
        }
    }
    // All rows or none: a book whose directory could not be written is not marked, so its
    // next opening builds the directory again (replacing whatever an earlier try left).
    if (!sections.empty() && !SQLChapter::insert_directory_models(bookID, sections)) return false;
    return SQLBook::update_book_directoryfinish(bookID);
}

bool BookProtocol::FileUtils_TypeOfZip(int typefaceID, const std::string& directory, const std::string& bookname) {
    SQLProtocol::FileUtils_CreateOfDirectory();
    std::string typeDir = SQLProtocol::FileUtils_CreateOfDirectory(directory);
    if (!PathRule::isPlainName(bookname)) return false;
    std::string package = typeDir + bookname;
    if (!e2d::FileUtils::getInstance()->isFileExist(package)) return false;
    // Unpacked apart first: a package whose files would replace the default typeface or
    // another typeface's files is refused as a whole, and a cut-off unpack leaves no half
    // font under a real name.
    std::string staging = typeDir + ".unpack-" + std::to_string(typefaceID) + "/";
    SQLProtocol::removeDirectory(staging);
    bool installed = false;
    {
        ZipProtocol zip;
        installed = zip.unzipOpenFile(package) && ZipProtocol::unZipDirectory(staging) &&
                    zip.unzipFileToAndOverWrite(staging, true);
    }
    installed = installed && moveTypefaceFiles(typefaceID, staging, typeDir);
    SQLProtocol::removeDirectory(staging);
    bool deleted = ZipProtocol::unzipDelFile(package);
    return installed && deleted && SQLType::update_type_bookfinish(typefaceID);
}
