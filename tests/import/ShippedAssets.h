// A small set of shipped assets for start-up tests, written into a test home's asset directory:
// the working and seed databases on the shipped schema, three default book packages and the
// default typeface package.
#pragma once
#include <filesystem>
#include <string>

#include "tests/import/ZipFixture.h"
#include "tests/storage/TestHome.h"
#include "tests/support/Database.h"

namespace shipped {

struct DefaultBook {
    const char* id;
    const char* name;
    const char* author;
    const char* bookname;
};
inline const DefaultBook kBooks[] = {
    {"1", "论语", "孔子", "lunyu.zip"}, {"2", "大学", "曾子", "daxue.zip"}, {"3", "中庸", "子思", "zhongyong.zip"}};

inline std::string storename(const DefaultBook& b) { return std::string(b.name) + "-" + b.author; }

// A font FreeType loads, of a few hundred bytes (one glyph in BDF); `name` tells copies apart.
inline std::string tinyFont(const std::string& name = "fixture") {
    return "STARTFONT 2.1\nFONT -folivra-" + name +
           "-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\n"
           "STARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\n"
           "SWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n";
}

// The shipped databases (schema and rows, as the build makes them), except that the rows the
// start copies from the seed into the working database are the fixture's own, fewer and
// different, so a test tells which copy happened: one typeface installed in the working
// database and a second one in the seed, two backgrounds in both, and the default books in the
// seed only. Beside them small packages of those books and a typeface package of the tiny font.
inline void write(const testhome::Home& home) {
    const std::string working = home.assets + "FolivraOne.db", seed = home.assets + "FolivraBook.db";
    const std::string backgrounds =
        "DELETE FROM susback;"
        "INSERT INTO susback VALUES (1, '白', 'b1.png', 'b1s.png', 'bb1.png', 35, 35, 35, 0, 1, 1);"
        "INSERT INTO susback VALUES (2, '夜', 'b2.png', 'b2s.png', 'bb2.png', 120, 120, 120, 1, 1, 2);";
    const std::string defaultTypeface =
        "DELETE FROM sustypeface;"
        "INSERT INTO sustypeface (ID, name, path, type, sprite, size, typelink, typeface) VALUES "
        "(1, '文泉驿微米黑', 'hksjt.ttf', '黑体', 'type_sample_001.png', '4MB', '', 'typeface.zip');";
    support::makeWorkingDb(working);
    testhome::exec(working, backgrounds + defaultTypeface +
                                "DELETE FROM susdefault;"
                                "UPDATE sustypeface SET downfinish = 1, typefinish = 1, typemodel = 1 WHERE ID = 1;");
    support::makeSeedDb(seed);
    testhome::exec(seed,
                   backgrounds + defaultTypeface +
                       "DELETE FROM susdefault;"
                       "INSERT INTO sustypeface (ID, name, path, type, sprite, size, typelink, typeface) VALUES "
                       "(2, '文鼎明体', 'uming.ttc', '宋体', 'type_sample_002.png', '12MB', 'http://s/uming.zip', "
                       "'uming.zip');");
    std::filesystem::create_directories(home.assets + "books");
    for (const DefaultBook& b : kBooks) {
        testhome::exec(seed, std::string("INSERT INTO susdefault VALUES ('") + b.id + "', '" + b.name + "', '" +
                                 b.author + "', '58KB', '简介', '四书五经', '" + storename(b) + "', '', '', '" +
                                 b.bookname + "', 'books/" + b.bookname + "')");
        zipfixture::writeZip(home.assets + "books/" + b.bookname, zipfixture::bookPackage(b.name, 2));
    }
    zipfixture::writeZip(home.assets + "typeface.zip", {{"hksjt.ttf", tinyFont()}});
}

}   // namespace shipped
