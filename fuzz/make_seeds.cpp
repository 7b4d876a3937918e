// Writes the seed corpus of every harness: folivra-fuzz-seeds DIR makes DIR/HARNESS/NN files
// (DIR/descriptor/01, ...). The seeds are small well-formed inputs of each format plus a few
// hostile ones, so the fuzzer starts from the shapes the code expects.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine2d/Utf8.h"
#include "fuzz/FuzzHome.h"
#include "tools/common/BookPackage.h"
#include "tools/common/ZipWriter.h"

#include "engine2d/WholeFile.h"

namespace fs = std::filesystem;

namespace {

using Seeds = std::vector<std::string>;

// Shared by descriptorSeeds and zipSeeds, so the lone descriptor seed and the packed one tell of
// the same book. zipSeeds reads chapters[0] and chapters[1], so the list needs at least two
// chapters. The cover is just the eight bytes of a PNG signature, and the chapters differ in their
// line ends, LF in one and CR LF in the other.
tools::BookPackageContent sampleBook() {
    return {"论语",
            "\x89PNG\r\n\x1a\n",
            {{"学而第一", "子曰：“学而时习之，不亦说乎？”\n有朋自远方来，不亦乐乎？\n"},
             {"为政第二", "子曰：“为政以德，譬如北辰。”\r\n"}}};
}

Seeds descriptorSeeds() {
    return {
        tools::descriptorJson(sampleBook()),
        R"({"mingcheng":"书","fengmian":"cover.png","zhangjie":[{"biaoti":"一","lujing":"/text/001.txt"}]})",
        R"({"mingcheng":"\u4e66\u0000","zhangjie":[{"biaoti":1,"lujing":null},{},"x",{"lujing":"../../init.txt"}]})",
        R"({"fengmian":"../../../../outside.png","zhangjie":{}})",
        R"([[[[[[[[[[{"zhangjie":[]}]]]]]]]]]])",
        "{\"mingcheng\":\"\xff\xfe\"}",
        ""};
}

std::string record(const std::string& name, const std::string& cover) {
    return R"({"mingcheng":")" + name + R"(","zuozhe":"孔子","daxiao":"12KB","jianjie":"语录","fengmian":")" + cover +
           R"("})";
}

// The keys "search" and "sishu" are the two lists the harness asks for. It gives every body to
// both the list reader and the link reader, so the seeds need no mark saying which answer they
// are.
Seeds storeAnswerSeeds() {
    return {R"({"search":[)" + record("论语", "cover/lunyu.png") + "," + record("孟子", "cover/mengzi.png") + "]}",
            R"({"sishu":[)" + record("大学", "cover/daxue.png") + "]}",
            R"({"search":[)" + record("../../书", "../x.png") + "," + record("a\\u0000b/..", "") +
                R"(,{"mingcheng":1},7]})",
            R"({"url":"book/lunyu.zip"})",
            R"({"url":5})",
            "[]",
            "<html>502</html>"};
}

// The metadata goes after the end tag of the frames dictionary, as its sibling in the outer one;
// an empty string leaves it out. The literal begins right at the XML declaration, which may have
// nothing before it.
std::string sheet(const std::string& frames, const std::string& metadata) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + "</dict>" + metadata + "</dict></plist>";
}

// The file name and the size agree with the 64x32 sheet.png that the harness writes beside the
// plist.
const char* kMetadata = R"(<key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>sheet.png</string><key>size</key><string>{64,32}</string></dict>)";

// Frames are named a.png, b.png and c.png because the harness draws just those names. The second
// sheet spells its frame keys differently and has no metadata. The third has numbers at the edges:
// 3e38 still fits a float and 1e39 does not, and b.png at {60,30} with size {8,8} reaches 68 and
// 38, past the 64x32 texture.
Seeds sheetSeeds() {
    return {
        sheet(R"(<key>a.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string><key>rotated</key><false/></dict>
<key>b.png</key><dict><key>frame</key><string>{{32,0},{16,32}}</string><key>rotated</key><true/></dict>
<key>c.png</key><dict><key>frame</key><string>{{40,8},{8,8}}</string><key>offset</key><string>{2,-2}</string>
<key>sourceSize</key><string>{16,16}</string></dict>)",
              kMetadata),
        sheet(R"(<key>a.png</key><dict><key>textureRect</key><string>{{0.5,0.5},{10.25,12}}</string>
<key>textureRotated</key><true/><key>spriteOffset</key><string>{0,0}</string>
<key>spriteSourceSize</key><string>{12,12}</string></dict>)",
              ""),
        sheet(R"(<key>a.png</key><dict><key>frame</key><string>{{1e30,-4},{3e38,nan}}</string></dict>
<key>b.png</key><dict><key>frame</key><string>{{60,30},{8,8}}</string><key>sourceSize</key><string>{-5,1e39}</string></dict>)",
              kMetadata),
        "<plist><dict><key>frames</key><dict><key>a.png</key><string/></dict></dict></plist>", "not xml"};
}

// A zip of the entries in order; odd-sized files are deflated, the others stored.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The process id keeps two runs at the same time from writing the same file. Within one run
    // each call reuses the path, which works because the file is removed before the call returns.
    const fs::path path = fs::temp_directory_path() / ("folivra-seed-" + std::to_string(::getpid()) + ".zip");
    tools::ZipWriter zip;
    bool ok = zip.open(path.string());
    // After the first failure ok stays false and the remaining entries are skipped. Names must not
    // be empty, since back() reads the last character. By size, "out" (3 bytes) is deflated at
    // level 6, while the 3000-byte font is stored.
    for (const auto& [name, bytes] : entries)
        ok = ok && (name.back() == '/' ? zip.addDirectory(name) : zip.addFile(name, bytes, bytes.size() % 2 ? 6 : 0));
    // close() stands first so that it runs even when an entry has failed; with ok first, && would
    // skip it.
    ok = zip.close() && ok;
    std::string archive;
    ok = e2d::readWholeFile(path.string(), archive) && ok;
    std::error_code ignored;
    fs::remove(path, ignored);
    // Checked after the removal, so a failure does not leave the temporary file behind.
    if (!ok || archive.empty()) fuzz::fail("cannot write a seed zip");
    return archive;
}

// The first archive is a complete book package. In the second, "a/../../b.txt" goes down one
// folder and up two, ending one above the start, beside a harmless entry. The third tries an
// absolute path, a drive letter, a backslash and nested folders.
Seeds zipSeeds() {
    tools::BookPackageContent book = sampleBook();
    return {zipOf({{"init.txt", tools::descriptorJson(book)},
                   {"cover.png", book.coverPng},
                   {"text/", ""},
                   {"text/001.txt", book.chapters[0].text},
                   {"text/002.txt", book.chapters[1].text}}),
            zipOf({{"../escape.txt", "out"}, {"a/../../b.txt", "out"}, {"ok.txt", "in"}}),
            zipOf({{"/absolute.txt", "x"},
                   {"C:/drive.txt", "x"},
                   {"..\\back.txt", "x"},
                   {"deep/", ""},
                   {"deep/er/", ""},
                   {"deep/er/file", "y"}}),
            zipOf({{"hksjt.ttf", std::string(3000, 'A')}})};
}

Seeds chapterTextSeeds() {
    // The lengths are given because of the zero bytes: from a plain literal the second string
    // would come out empty and the third would lose its last byte.
    const std::string settings[] = {std::string("\x01\x0c\x05", 3), std::string("\x00\x91\x02", 3),
                                    std::string("\x02\x03\x00", 3)};
    // The space after \xb8 is needed: "c" is a hex digit, so without the space it would be read as
    // part of the escape. The bytes E4 B8 are the first two of a three-byte sequence.
    return {settings[0] + "子曰：“学而时习之，不亦说乎？”\n有朋自远方来，不亦乐乎？\n人不知而不愠，不亦君子乎？\n",
            settings[1] + "第１２３章　Chapter one, ASCII words mixed with 中文。\r\n\tIndented line\r\n\r\n",
            settings[2] + "é ü ß — 2-byte; 𠀀𪚥 4-byte; \xff\xfe invalid; \xe4\xb8 cut",
            settings[0] + std::string(300, 'a') + "\n" + std::string(90, ' ') + "\n",
            settings[1] + "《诗经》、【注】「一」『二』〈三〉（四）！？；：，。０１２３４５６７８９"};
}

// The harness tries each input both as a body and as a path, so both shapes share one corpus. The
// paths name files, links and folders that its catalogue holds; "%2e%2e" is an encoded "..". The
// page 99999999999 is beyond a 32-bit int.
Seeds storeRequestSeeds() {
    return {R"(json={"fenlei":"search","page":"0","countOfEachPage":"10"})",
            R"(json={"fenlei":"sishu","page":"1","countOfEachPage":"1","paixu":"1"})",
            R"(json={"fenlei":"search","key":"李白","page":0,"countOfEachPage":15})",
            R"(json={"fenlei":"search","mingcheng":"论语","zuozhe":"孔子","xiazai":"1"})",
            "json=%7B%22fenlei%22%3A%22search%22%2C%22key%22%3A%22a+b%22%2C%22page%22%3A%220%22%2C%22countOfEachPage%"
            "22%3A%2210%22%7D",
            R"(json={"fenlei":"search","page":"99999999999","countOfEachPage":"-1"})",
            "/shucheng/book/lunyu.zip",
            "/promo/push.html",
            "/shucheng/%2e%2e/catalog.json",
            "/shucheng/leak.txt",
            "/shucheng/leakdir/secret.txt",
            "/shucheng/catalog.json",
            "/shucheng/cover/lunyu.png%00.txt"};
}

Seeds variantSeeds() {
    double d = 1.0e300;
    // The harness copies the first bytes of its input into a double, so the seed is the number's
    // memory as it stands, in this machine's byte order.
    std::string big(reinterpret_cast<const char*>(&d), sizeof d);
    return {"123",     "-7.5e3", "false", "0", "99999999999",
            " +42abc", "nan",    "inf",   big, std::string("\x00\x00\x00\x80", 4)};
}

// Text files: headings with a table of contents and a volume, in the encodings the import
// knows, with marks and without, and damaged.
Seeds txtConvertSeeds() {
    // Both chapter titles stand twice, first as bare contents entries and later with text under
    // them, with a volume heading between.
    const std::string novel =
        "作者：某人\n目录\n第一章 起\n第二章 承\n第一卷 上\n第一章 起\n　　正文，“引号”。\n"
        "第二章 承\n正文𠮷·é！\n番外 尾\n完。\n";
    // Only the little-endian text starts with a byte order mark; the big-endian one has to be
    // recognised without it.
    std::string utf16le = "\xFF\xFE", utf16be;
    for (char32_t c : e2d::utf8::decode(novel)) {
        if (c > 0xFFFF) continue;   // the seeds need no surrogate pairs
        // For example 第 (U+7B2C) becomes 2C 7B here and 7B 2C in the big-endian text.
        utf16le += {char(c & 0xFF), char(c >> 8)};
        utf16be += {char(c >> 8), char(c & 0xFF)};
    }
    // The PNG header holds zero bytes, so its length of 16 is given explicitly.
    return {novel, "\xEF\xBB\xBF第1章\r\n甲\r\nChapter 2\r\n乙\r", utf16le, utf16be,
            // "第一章 风起\n天亮了。" in GB18030, then a stray byte.
            "\xB5\xDA\xD2\xBB\xD5\xC2 \xB7\xE7\xC6\xF0\n\xCC\xEC\xC1\xC1\xC1\xCB\xA1\xA3\xFF",
            "天\xFF色\xE4\xBD漸暗。\n", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)};
}

// Files are numbered from 01 in list order. Nothing is deleted, so after a list gets shorter the
// higher numbers of an earlier run remain.
void writeSeeds(const fs::path& dir, const std::string& harness, const Seeds& seeds) {
    fs::create_directories(dir / harness);
    for (size_t i = 0; i < seeds.size(); ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "%02zu", i + 1);
        if (!fuzz::writeFile((dir / harness / name).string(), seeds[i]))
            fuzz::fail("cannot write seeds below " + dir.string());
    }
}

}   // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    // The folder names follow the harness sources: "sheet" belongs to fuzz_sheet.cpp, "zip" to
    // fuzz_zip.cpp.
    writeSeeds(dir, "descriptor", descriptorSeeds());
    writeSeeds(dir, "store_answers", storeAnswerSeeds());
    writeSeeds(dir, "sheet", sheetSeeds());
    writeSeeds(dir, "zip", zipSeeds());
    writeSeeds(dir, "chapter_text", chapterTextSeeds());
    writeSeeds(dir, "store_request", storeRequestSeeds());
    writeSeeds(dir, "variant", variantSeeds());
    writeSeeds(dir, "txt_convert", txtConvertSeeds());
    return 0;
}
