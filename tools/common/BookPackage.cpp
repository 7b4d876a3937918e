#include "tools/common/BookPackage.h"

#include "tools/common/ZipWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <filesystem>

namespace tools {

std::string chapterEntryName(std::size_t index, std::size_t count) {
    int digits = 3;
    for (std::size_t limit = 1000; count >= limit && digits < 9; limit *= 10) ++digits;
    char name[32];
    std::snprintf(name, sizeof name, "text/%0*zu.txt", digits, index + 1);
    return name;
}

std::string descriptorJson(const BookPackageContent& book) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("mingcheng");
    writer.String(book.name.c_str(), static_cast<rapidjson::SizeType>(book.name.size()));
    writer.Key("fengmian");
    writer.String("cover.png");
    writer.Key("zhangjie");
    writer.StartArray();
    for (std::size_t i = 0; i < book.chapters.size(); ++i) {
        const std::string& title = book.chapters[i].title;
        std::string path = "/";
        path += chapterEntryName(i, book.chapters.size());
        writer.StartObject();
        writer.Key("biaoti");
        writer.String(title.c_str(), static_cast<rapidjson::SizeType>(title.size()));
        writer.Key("lujing");
        writer.String(path.c_str(), static_cast<rapidjson::SizeType>(path.size()));
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool writeBookPackage(const std::string& path, const BookPackageContent& book) {
    const std::string partial = path + ".part";
    ZipWriter zip;
    bool ok = zip.open(partial);
    ok = ok && zip.addFile("init.txt", descriptorJson(book));
    ok = ok && zip.addFile("cover.png", book.coverPng);
    ok = ok && zip.addDirectory("text/");
    for (std::size_t i = 0; ok && i < book.chapters.size(); ++i)
        ok = zip.addFile(chapterEntryName(i, book.chapters.size()), book.chapters[i].text, 9);
    ok = zip.close() && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(partial, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace tools
