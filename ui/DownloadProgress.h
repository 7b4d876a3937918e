// DownloadProgress: the downloads running now, for the screens that show how far they are. A
// download node registers its request under a key ("book/" + bookID, "typeface/" + ID) when it
// sends it and says when it ended, installed or not; a screen asks for a key's progress while
// it shows the download, and listens for the end so that it can show the result at once rather
// than at its next refresh. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace e2d {
class HttpRequest;
}

class DownloadProgress {
public:
    struct State {
        uint64_t received = 0;
        int64_t expected = -1;   // the declared length; -1 when none is known
        // The whole percentage received (0..100), -1 when no length is known.
        int percent() const;
    };
    using Listener = std::function<void(const std::string& key, bool installed)>;

    static std::string bookKey(const std::string& bookID) { return "book/" + bookID; }
    static std::string typefaceKey(int ID) { return "typeface/" + std::to_string(ID); }

    // The request of `key` from now on (retained until ended; a previous one is released).
    static void started(const std::string& key, e2d::HttpRequest* request);
    // The download of `key` is over: forgotten, and the listeners told whether it was installed.
    static void ended(const std::string& key, bool installed);
    // How far the download of `key` is; nothing when none is running.
    static std::optional<State> of(const std::string& key);

    // Listeners by owner: a second listen with the same owner replaces the first; an owner
    // must stop listening before it goes.
    static void listen(const void* owner, Listener listener);
    static void stopListening(const void* owner);
};
