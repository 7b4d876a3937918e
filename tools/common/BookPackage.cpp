/*
 * Writes a book as a zip holding a JSON descriptor, the cover and one text file per chapter.
 * chapterEntryName serves both the descriptor and the archive, so a path listed in the one names
 * an entry in the other as long as both use the same chapter count. The archive is built under a
 * temporary name and renamed at the end, which keeps an incomplete package from taking the final
 * name.
 */
#include "tools/common/BookPackage.h"

#include "tools/common/ZipWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <filesystem>

namespace tools {

std::string chapterEntryName(std::size_t index, std::size_t count) {
    int digits = 3;
    // Numbers are padded to a common width so names sort in chapter order: 999 chapters start at
    // text/001.txt, 1000 at text/0001.txt.
    for (std::size_t limit = 1000; count >= limit && digits < 9; limit *= 10) ++digits;
    char name[32];
    std::snprintf(name, sizeof name, "text/%0*zu.txt", digits, index + 1);
    return name;
}

std::string descriptorJson(const BookPackageContent& book) {
    std::vector<std::string> titles;
    titles.reserve(book.chapters.size());
    for (const PackageChapter& chapter : book.chapters) titles.push_back(chapter.title);
    return descriptorJson(book.name, titles);
}

std::string descriptorJson(const std::string& name, const std::vector<std::string>& titles) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("mingcheng");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("fengmian");
    writer.String("cover.png");
    writer.Key("zhangjie");
    writer.StartArray();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The descriptor's path starts with a slash, the archive entry does not.
        std::string path = "/";
        path += chapterEntryName(i, titles.size());
        writer.StartObject();
        writer.Key("biaoti");
        writer.String(titles[i].c_str(), static_cast<rapidjson::SizeType>(titles[i].size()));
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
    // close comes first in the expression, so it also runs after a failed step.
    ok = zip.close() && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(partial, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}   // namespace tools
