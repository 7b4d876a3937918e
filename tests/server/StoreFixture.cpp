// The fixture catalogue, the server child process and the HTTP clients of the store tests.
#include "StoreFixture.h"

#include <curl/curl.h>
#include <unzip.h>
#include <zip.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace storetest {

namespace {

// Builds a small book store on disk, runs a server process over it and talks to it through
// libcurl. The tree and the server are each created on first use and then shared by the whole test
// process, so tests must treat the catalogue as read-only. Requests from get and post meet in
// perform, which returns a Reply; readPackage and recordNames then parse the bytes that came back,
// using the same JSON keys that the fixture writes.
struct FixtureBook {
    std::string slug, name, author, category;
    int popularity;
};

std::vector<FixtureBook> fixtureBooks() {
    // The order and the popularity disagree on purpose: 孟子 with 950 follows 论语 with 900. The name
    // of "odd" contains a quote and a backslash, so it also tests JSON escaping on the way out and
    // back.
    std::vector<FixtureBook> books = {
        {"lunyu", "论语", "孔子", "sishu", 900},         {"mengzi", "孟子", "孟子", "sishu", 950},
        {"daxue", "大学", "曾子", "sishu", 100},         {"odd", "说\"文\\解字", "许慎", "sishu", 5},
        {"sushi", "东坡词", "苏轼", "songci", 5000},     {"xinqiji", "稼轩词", "辛弃疾", "songci", 3000},
        {"liqingzhao", "漱玉词", "李清照", "songci", 10}};
    // Written in reverse order so that the server's sorting is what puts them in order.
    for (int n = 27; n >= 1; --n) {
        char slug[8], name[32], author[32];
        std::snprintf(slug, sizeof slug, "t%02d", n);
        std::snprintf(name, sizeof name, "唐诗卷%02d", n);
        std::snprintf(author, sizeof author, "诗人%02d", n);
        // Popularity falls as n rises, from 1999 for t01 to 1973 for t27. The exception is t06,
        // which gets 1995 instead of 1994 and so ties with t05, which forces the sort to break a
        // tie.
        books.push_back({slug, name, author, "tangshi", n == 6 ? 1995 : 2000 - n});
    }
    return books;
}

// Puts text in quotes and escapes quotes and backslashes, so a"b becomes "a\"b". Working byte by
// byte is fine for UTF-8, whose multi-byte characters contain neither. Control characters pass
// through unchanged, so the text must hold none.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

Catalogue makeCatalogue(const support::TempDir& root) {
    Catalogue c;
    c.root = root.path().string();
    c.dir = c.root + "/catalogue";
    c.secret = "TOP-SECRET-OUTSIDE";
    for (const char* sub : {"/shucheng/book", "/shucheng/cover", "/promo"}) fs::create_directories(c.dir + sub);
    // This directory is a sibling of the catalogue, not part of it. Its secret gives tests a
    // string to look for in replies that must not contain it.
    fs::create_directories(c.root + "/outside");
    writeFile(c.root + "/outside/secret.txt", c.secret);

    std::string books;
    for (const FixtureBook& b : fixtureBooks()) {
        writePackage(c.dir + "/shucheng/book/" + b.slug + ".zip", b.name);
        // The hex escape ends at P, which is not a hex digit. The slug at the end makes each
        // cover's bytes different, so a mixed-up reply is noticed.
        writeFile(c.dir + "/shucheng/cover/" + b.slug + ".png", "\x89PNG cover of " + b.slug);
        if (!books.empty()) books += ",\n";
        books += "{\"slug\":" + jsonString(b.slug) + ",\"mingcheng\":" + jsonString(b.name) +
                 ",\"zuozhe\":" + jsonString(b.author) +
                 ",\"daxiao\":\"12KB\",\"jianjie\":" + jsonString(b.name + "的简介") + ",\"fengmian\":\"cover/" +
                 b.slug + ".png\",\"package\":\"book/" + b.slug + ".zip\",\"category\":\"" + b.category +
                 "\",\"popularity\":" + std::to_string(b.popularity) + ",\"chapters\":1,\"characters\":10}";
    }
    // The category yuanqu has no books, which gives tests an empty list. The recommended slugs
    // follow neither popularity nor the order of the books, so their order in a reply can only
    // come from this array.
    writeFile(c.dir + "/catalog.json",
              "{\"categories\":[{\"id\":\"sishu\",\"name\":\"四书五经\"},{\"id\":\"tangshi\",\"name\":\"唐诗\"},"
              "{\"id\":\"songci\",\"name\":\"宋词\"},{\"id\":\"yuanqu\",\"name\":\"元曲\"}],\n"
              "\"recommend\":[\"liqingzhao\",\"odd\",\"t27\",\"lunyu\"],\n\"books\":[" +
                  books + "]}\n");
    writeFile(c.dir + "/promo/push.html", "<html><body>推广</body></html>");
    // Four links with different targets: a file in the same directory, a file outside the
    // catalogue, a directory outside it, and catalog.json. The last target is relative and
    // resolves from shucheng, so it stays in the catalogue but leaves shucheng.
    fs::create_symlink(c.dir + "/shucheng/cover/lunyu.png", c.dir + "/shucheng/cover/alias.png");
    fs::create_symlink(c.root + "/outside/secret.txt", c.dir + "/shucheng/leak.txt");
    fs::create_symlink(c.root + "/outside", c.dir + "/shucheng/leakdir");
    fs::create_symlink("../catalog.json", c.dir + "/shucheng/cat.json");
    return c;
}

// The member order matters: root must exist before makeCatalogue fills it, and it is destroyed
// after c.
struct CatalogueHolder {
    support::TempDir root{"store"};
    Catalogue c = makeCatalogue(root);
};

// libcurl may deliver a body in several pieces, so each is appended. Returning any number other
// than the bytes received would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A null body sends a GET; any other body, even an empty one, sends a POST. If the transfer fails,
// the status and header fields of the reply keep their defaults, though the body may hold what had
// already arrived.
Reply perform(int port, const std::string& path, const std::string* body) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    Reply reply;
    CURL* curl = curl_easy_init();
    if (!curl) return reply;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Without this libcurl would resolve "/../" and "/./" itself, and the server would never see
    // the path that the test wrote.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        // The explicit size lets a body contain zero bytes. libcurl does not copy the data, so
        // body must stay alive until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    // An HTTP error such as 404 still counts as a completed transfer here, so its status and
    // headers are read as well.
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
        char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        // The string belongs to the handle, so it is copied before the cleanup; it is null if the
        // reply had no content type.
        if (type) reply.contentType = type;
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The length stays -1 when the server did not announce one.
        reply.contentLength = length;
    }
    curl_easy_cleanup(curl);
    return reply;
}

}   // namespace

const Catalogue& catalogue() {
    static CatalogueHolder holder;
    return holder.c;
}

ServerProcess& server() {
    // The call to catalogue() completes the holder before this object is constructed, so at exit
    // the server object is destroyed first and the directory after it.
    static ServerProcess process(catalogue().dir);
    return process;
}

bool writePackage(const std::string& path, const std::string& name) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    auto add = [&](const std::string& entry, const std::string& bytes) {
        zip_fileinfo info{};
        bool ok = zipOpenNewFileInZip64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
        // The entry is closed even when writing failed, which is why the close stands before ok.
        return zipCloseFileInZip(zip) == ZIP_OK && ok;
    };
    // The chapter path begins with a slash, while the archive entry is named "text/001.txt"
    // without one.
    const std::string init =
        "{\"mingcheng\":" + jsonString(name) +
        ",\"fengmian\":\"cover.png\",\"zhangjie\":[{\"biaoti\":\"第一章\",\"lujing\":\"/text/001.txt\"}]}";
    bool ok = add("init.txt", init) && add("text/", "") && add("text/001.txt", "第一段。\n第二段。\n") &&
              add("cover.png", "\x89PNG");
    // zipClose comes first so that the archive is closed even after a failed entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// The download goes to a fixed file name, so calls running at the same time need different scratch
// directories. On false, name and chapters are left untouched.
bool readPackage(const std::string& bytes, const std::string& scratchDir, std::string& name, size_t& chapters) {
    const std::string path = scratchDir + "/downloaded.zip";
    writeFile(path, bytes);
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) return false;
    // If init.txt is missing or cannot be opened this stays empty, and an empty text is a parse
    // error, so the check below returns false.
    std::string init;
    if (unzLocateFile(zip, "init.txt", 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int n;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) init.append(buffer, static_cast<size_t>(n));
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    rapidjson::Document doc;
    doc.Parse(init.data(), init.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("mingcheng") || !doc["mingcheng"].IsString() ||
        !doc.HasMember("zhangjie") || !doc["zhangjie"].IsArray())
        return false;
    name = doc["mingcheng"].GetString();
    chapters = doc["zhangjie"].Size();
    return true;
}

namespace {
std::vector<std::string> withThreads(std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--threads", "4"});
    return extra;
}
}   // namespace

ServerProcess::ServerProcess(const std::string& dir, const std::vector<std::string>& extra)
    : support::StoreServer(dir, withThreads(extra)) {}

Reply post(int port, const std::string& path, const std::string& body) { return perform(port, path, &body); }
Reply get(int port, const std::string& path) { return perform(port, path, nullptr); }

// ok becomes true only after every record has passed, and an empty array passes. On a bad record
// the names gathered so far are still returned, so callers must look at ok first.
std::vector<std::string> recordNames(const std::string& json, const std::string& member, bool& ok) {
    std::vector<std::string> names;
    ok = false;
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return names;
    auto it = doc.FindMember(member.c_str());
    if (it == doc.MemberEnd() || !it->value.IsArray()) return names;
    for (const auto& record : it->value.GetArray()) {
        for (const char* key : {"mingcheng", "zuozhe", "daxiao", "jianjie", "fengmian"})
            if (!record.IsObject() || !record.HasMember(key) || !record[key].IsString()) return names;
        names.emplace_back(record["mingcheng"].GetString(), record["mingcheng"].GetStringLength());
    }
    ok = true;
    return names;
}

}   // namespace storetest
