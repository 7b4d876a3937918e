// Fuzzes the store's answers as the client reads them: the input is an answer body, read as a
// list answer (stored into the list's cache table) and as a download-link answer. Every
// stored row's cover file must be one plain file name inside the cover directory.
#include <cstdlib>
#include <string>

#include "engine2d/Variant.h"
#include "fuzz/FuzzHome.h"
#include "storage/SQLStore.h"
#include "store/StoreProtocol.h"

namespace {

struct Store {
    Store() {
        setenv("FOLIVRA_STORE_URL", "http://127.0.0.1:8770/", 1);
        fuzz::useDataFolder(fuzz::temporaryFolder("store-answers"));
    }
};

void checkCoverFiles(const std::string& list) {
    e2d::VariantList rows;
    SQLStore::get_store_model(list, rows);
    const std::string dir = StoreProtocol::coverDirectory();
    for (const e2d::Variant& row : rows) {
        const e2d::VariantMap& r = row.asMap();
        std::string file = StoreProtocol::safeBooksprite(r.at("booksprite").asString(), r.at("storename").asString());
        // One plain name below the directory ("a..png" is one; ".." or "a/b" are not).
        std::string name = file.substr(0, dir.size()) == dir ? file.substr(dir.size()) : std::string();
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            fuzz::fail("cover file outside " + dir + ": " + file);
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Store store;
    const std::string body(fuzz::asText(data, size));
    // The recommended list answers under "search", a category's list under its categoryID.
    for (const char* list : {"search", "sishu"}) {
        SQLStore::create_store_table(list);
        StoreProtocol::storeListAnswer(body, list, list, "20260101");
        checkCoverFiles(list);
    }
    std::string url;
    if (StoreProtocol::readLinkAnswer(body, url) == StoreProtocol::LinkAnswer::Link &&
        url.rfind(StoreProtocol::resourceBase(), 0) != 0)
        fuzz::fail("link outside the resource base: " + url);
    return 0;
}
