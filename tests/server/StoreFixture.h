// Test support for the store server: a small catalogue written into a temporary directory,
// the server program started on a free loopback port, and two HTTP clients (libcurl for
// well-formed requests, a raw socket for bytes no proper client would send).
#pragma once
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/Loopback.h"
#include "tests/support/Paths.h"
#include "tests/support/StoreServer.h"
#include "tests/support/TempDir.h"

namespace storetest {

// The fixture catalogue (see StoreFixture.cpp for its books):
//   sishu    lunyu 论语/孔子 900, mengzi 孟子/孟子 950, daxue 大学/曾子 100, odd 说"文\解字/许慎 5
//   songci   sushi 东坡词/苏轼 5000, xinqiji 稼轩词/辛弃疾 3000, liqingzhao 漱玉词/李清照 10
//   tangshi  t01..t27 唐诗卷NN/诗人NN, popularity 2000 - N except t06 = 1995 (tied with t05)
//   yuanqu   no books
//   recommend: liqingzhao, odd, t27, lunyu
// Files: shucheng/book/<slug>.zip (a real package), shucheng/cover/<slug>.png,
// shucheng/cover/alias.png (a link to lunyu.png), promo/push.html; outside the catalogue a
// secret file, reached by links shucheng/leak.txt, shucheng/leakdir/ and shucheng/cat.json.
struct Catalogue {
    std::string root;     // temporary directory holding catalogue/ and outside/
    std::string dir;      // the catalogue directory
    std::string secret;   // the text of the file outside
};
const Catalogue& catalogue();   // made once per test program, removed at exit

// Writes a book package (init.txt, text/, text/001.txt, cover.png) to path.
bool writePackage(const std::string& path, const std::string& name);
// The "mingcheng" and chapter count read from init.txt of the zip bytes; false if unreadable.
bool readPackage(const std::string& bytes, const std::string& scratchDir, std::string& name, size_t& chapters);

using support::rawExchange;
using support::statusOf;
using support::writeFile;

// folivra-store on `dir` with four worker threads, as these tests run it.
class ServerProcess : public support::StoreServer {
public:
    explicit ServerProcess(const std::string& dir, const std::vector<std::string>& extra = {});
};
ServerProcess& server();   // one shared server on the fixture catalogue

struct Reply {
    long status = 0;   // 0: no HTTP answer
    std::string body;
    std::string contentType;
    long long contentLength = -1;
};
Reply post(int port, const std::string& path, const std::string& body);
Reply get(int port, const std::string& path);
// Names ("mingcheng") of the records under member of a list answer; ok false when the answer
// is not an object with that member as an array of complete records.
std::vector<std::string> recordNames(const std::string& json, const std::string& member, bool& ok);

}   // namespace storetest
