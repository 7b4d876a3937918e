// Package import: a book package into its directory and onto the shelf, its table of contents,
// and a typeface package into the typeface directory.
#include <rapidjson/document.h>

#include "app/SQLProtocol.h"
#include "engine/BookProtocol.h"
#include "engine/ZipProtocol.h"
#include "engine2d/FileUtils.h"
#include "storage/SQLBook.h"
#include "storage/SQLChapter.h"
#include "storage/SQLType.h"

namespace {

// The book's descriptor parsed into document; false when it is missing or not valid JSON.
bool readDescriptor(const std::string& bookID, rapidjson::Document& document) {
    auto* files = e2d::FileUtils::getInstance();
    std::string path = SQLProtocol::FileUtils_CreateOfDirectory() + bookID + "/init.txt";
    if (!files->isFileExist(path)) return false;
    std::string text = files->getStringFromFile(path);
    document.Parse(text.c_str(), text.size());
    return !document.HasParseError();
}

// The string member key of an object, or "" when it is missing or not a string.
std::string stringMember(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return "";
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

bool hasMember(const rapidjson::Value& object, const char* key) {
    return object.IsObject() && object.FindMember(key) != object.MemberEnd();
}

}  // namespace

bool BookProtocol::FileUtils_BookOfZipToJson(const std::string& bookID, const std::string& bookname) {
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
    bool entered = FileUtils_BookOfJsonToBackstory(bookID);
    if (!extracted || !entered) return false;
    return ZipProtocol::unzipDelFile(package);
}

bool BookProtocol::FileUtils_BookOfJsonToBackstory(const std::string& bookID) {
    rapidjson::Document document;
    if (!readDescriptor(bookID, document)) return false;
    std::string name = stringMember(document, "mingcheng");
    std::string cover;
    if (hasMember(document, "fengmian")) cover = bookID + "/" + stringMember(document, "fengmian");
    std::string time = SQLProtocol::getCurrentTime();
    SQLChapter::create_section_table(bookID);   // also discards an earlier copy's page cache
    return SQLBook::update_book_bookfinish(bookID, name, cover, time);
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
    std::string package = typeDir + bookname;
    if (!e2d::FileUtils::getInstance()->isFileExist(package)) return false;
    {
        ZipProtocol zip;
        if (zip.unzipOpenFile(package)) {
            ZipProtocol::unZipDirectory(typeDir);
            zip.unzipFileToAndOverWrite(typeDir, true);   // its result is not used
        }
    }
    bool deleted = ZipProtocol::unzipDelFile(package);
    SQLType::update_type_bookfinish(typefaceID);
    return deleted;
}
