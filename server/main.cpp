// folivra-store: the reference store server.
//   folivra-store [--catalog DIR] [--host 127.0.0.1] [--port 8770] [--threads N] [--quiet]
// Without --catalog it serves the catalogue installed beside the program
// (<bin>/../share/folivra/store). Reads DIR/catalog.json once, prints "listening on http://HOST:PORT/" when it is ready
// (with
// --port 0 the port is a free one chosen by the system) and runs until SIGINT or SIGTERM.
// Exit status: 0 after a signal, 1 when it cannot listen, 2 for bad arguments or a catalogue
// that cannot be read.
//   folivra-store --add FILE.txt --category ID [--catalog DIR] [--popularity N] [--font FILE]
// adds a text file to the catalogue as a book (CatalogAdd.h), prints what it added and ends:
// status 0 when it was added, 1 when it was not (the reason on stderr), 2 for bad arguments.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine2d/DefaultFont.h"
#include "server/Catalog.h"
#include "server/CatalogAdd.h"
#include "server/ResourceFiles.h"
#include "server/StoreServer.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr,
                 "folivra-store: %s\n"
                 "usage: folivra-store [--catalog DIR] [--host 127.0.0.1] [--port 8770] "
                 "[--threads N] [--quiet]\n"
                 "       folivra-store --add FILE.txt --category ID [--catalog DIR] [--popularity N] "
                 "[--font FILE]\n",
                 why);
    return 2;
}

// The catalogue installed beside the program; "" when there is none.
std::string installedCatalog() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    std::filesystem::path dir = exe.parent_path() / FOLIVRA_SHARE_FROM_BIN / "store";
    return std::filesystem::is_regular_file(dir / "catalog.json", ec) ? dir.lexically_normal().string() : "";
}

bool parseNumber(const char* text, unsigned long max, unsigned long& out) {
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return *text >= '0' && *text <= '9' && *end == '\0' && out <= max;
}

}   // namespace

int main(int argc, char** argv) {
    std::string catalogDir;
    StoreServer::Options options;
    CatalogAddRequest add;
    add.font = e2d::kDefaultFontPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quiet") {
            options.log = false;
            continue;
        }
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        unsigned long number = 0;
        if (arg == "--catalog") {
            catalogDir = value;
        } else if (arg == "--host") {
            options.host = std::string(value) == "localhost" ? "127.0.0.1" : value;
        } else if (arg == "--port") {
            if (!parseNumber(value, 65535, number)) return usage("--port takes 0 .. 65535");
            options.port = static_cast<uint16_t>(number);
        } else if (arg == "--add") {
            add.file = value;
        } else if (arg == "--category") {
            add.category = value;
        } else if (arg == "--font") {
            add.font = value;
        } else if (arg == "--popularity") {
            if (!parseNumber(value, 1000000000, number)) return usage("--popularity takes 0 .. 1000000000");
            add.popularity = static_cast<int64_t>(number);
        } else if (arg == "--threads") {
            if (!parseNumber(value, 256, number) || number == 0) return usage("--threads takes 1 .. 256");
            options.threads = static_cast<unsigned>(number);
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (catalogDir.empty()) catalogDir = installedCatalog();
    if (catalogDir.empty()) return usage("--catalog DIR is required (no catalogue is installed beside the program)");
    if (!add.file.empty() || !add.category.empty()) {
        if (add.file.empty() || add.category.empty()) return usage("--add and --category go together");
        add.catalogDir = catalogDir;
        std::string added, error;
        if (!addTextBook(add, added, error)) {
            std::fprintf(stderr, "folivra-store: %s\n", error.c_str());
            return 1;
        }
        std::printf("added %s\n", added.c_str());
        return 0;
    }

    Catalog catalog;
    std::string error;
    std::vector<std::string> warnings;
    if (!catalog.load(catalogDir, error, warnings)) {
        std::fprintf(stderr, "folivra-store: %s\n", error.c_str());
        return 2;
    }
    for (const std::string& warning : warnings) std::fprintf(stderr, "folivra-store: warning: %s\n", warning.c_str());
    ResourceFiles files;
    if (!files.open(catalogDir)) {
        std::fprintf(stderr, "folivra-store: cannot open %s\n", catalogDir.c_str());
        return 2;
    }

    // The signals are taken by sigwait below; blocked before the workers start, so that none
    // of their threads is interrupted by them. A client that goes away must not end the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    StoreServer server(catalog, files);
    if (!server.start(options, error)) {
        std::fprintf(stderr, "folivra-store: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "folivra-store: %zu books in %zu categories from %s\n", catalog.books().size(),
                 catalog.categoryCount(), catalogDir.c_str());
    std::printf("listening on http://%s:%u/\n", options.host.c_str(), static_cast<unsigned>(server.port()));
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    std::fprintf(stderr, "folivra-store: stopped by signal %d\n", signal);
    return 0;
}
