// Fuzzes the store server's request handling without the network: the input is taken as a
// body of the store endpoint (no longer than the server reads), parsed and answered from a
// small catalogue, and as a request path resolved to a catalogue file. Checked: every answer
// is 200 or 400 with a JSON object, and a resolved file lies inside "shucheng/" or "promo/"
// (a link to a file outside the catalogue never resolves).
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzHome.h"
#include "server/Catalog.h"
#include "server/ResourceFiles.h"
#include "server/StoreAnswers.h"
#include "server/StoreRequest.h"
#include "server/StoreServer.h"

namespace fs = std::filesystem;

namespace {

struct Store {
    Catalog catalog;
    ResourceFiles files;
    std::string shucheng, promo;   // canonical, with a trailing "/"
    size_t bodyLimit = StoreServer::Options().bodyLimit;

    Store() {
        fs::path root = fuzz::temporaryFolder("store-request");
        fs::path dir = root / "catalogue";
        for (const char* folder : {"shucheng/book", "shucheng/cover", "promo"}) fs::create_directories(dir / folder);
        fs::create_directories(root / "outside");
        const char* const catalogueFiles[] = {"shucheng/book/lunyu.zip", "shucheng/cover/lunyu.png",
                                              "shucheng/book/jingye.zip", "shucheng/cover/jingye.png",
                                              "promo/push.html"};
        for (const char* file : catalogueFiles) fuzz::writeFile((dir / file).string(), "x");
        fuzz::writeFile((root / "outside/secret.txt").string(), "secret");
        fs::create_symlink(root / "outside/secret.txt", dir / "shucheng/leak.txt");
        fs::create_symlink(root / "outside", dir / "shucheng/leakdir");
        fs::create_symlink("../catalog.json", dir / "shucheng/catalog.json");
        fuzz::writeFile((dir / "catalog.json").string(), R"({
  "categories": [{"id": "sishu", "name": "四书五经"}, {"id": "tangshi", "name": "唐诗"}],
  "recommend": ["jingye", "lunyu"],
  "books": [
    {"slug": "lunyu", "mingcheng": "论语", "zuozhe": "孔子", "daxiao": "12KB", "jianjie": "语录",
     "fengmian": "cover/lunyu.png", "package": "book/lunyu.zip", "category": "sishu", "popularity": 9},
    {"slug": "jingye", "mingcheng": "静夜思", "zuozhe": "李白", "daxiao": "1KB", "jianjie": "诗",
     "fengmian": "cover/jingye.png", "package": "book/jingye.zip", "category": "tangshi", "popularity": 3}]})");
        std::string error;
        std::vector<std::string> warnings;
        if (!catalog.load(dir.string(), error, warnings) || !files.open(dir.string())) fuzz::fail(error);
        shucheng = fs::canonical(dir / "shucheng").string() + "/";
        promo = fs::canonical(dir / "promo").string() + "/";
    }
};

void checkAnswer(const Store& store, std::string_view body) {
    StoreRequest request;
    std::string error;
    bool parsed = StoreRequest::parse(body, request, error);
    StoreReply reply = StoreAnswers::answer(store.catalog, body);
    if (reply.status != (parsed ? 200 : 400)) fuzz::fail("answer status " + std::to_string(reply.status));
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(reply.body.data(),
                                                                                      reply.body.size());
    if (doc.HasParseError() || !doc.IsObject()) fuzz::fail("answer is not a JSON object: " + reply.body);
}

void checkPath(const Store& store, std::string_view path) {
    std::string file = store.files.resolve(path);
    if (file.empty()) return;
    if (file.rfind(store.shucheng, 0) != 0 && file.rfind(store.promo, 0) != 0)
        fuzz::fail("served a file outside the catalogue folders: " + file);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Store store;
    std::string_view text = fuzz::asText(data, size);
    if (size <= store.bodyLimit) checkAnswer(store, text);
    checkPath(store, text);
    return 0;
}
