// The running downloads and the screens that wait for them.
#include "ui/DownloadProgress.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine2d/HttpRequest.h"

namespace {

std::map<std::string, e2d::HttpRequest*>& running() {
    static std::map<std::string, e2d::HttpRequest*> requests;
    return requests;
}

std::vector<std::pair<const void*, DownloadProgress::Listener>>& listeners() {
    static std::vector<std::pair<const void*, DownloadProgress::Listener>> all;
    return all;
}

}   // namespace

int DownloadProgress::State::percent() const {
    if (expected <= 0) return -1;
    return int(std::min<uint64_t>(received, uint64_t(expected)) * 100 / uint64_t(expected));
}

void DownloadProgress::started(const std::string& key, e2d::HttpRequest* request) {
    if (!request) return;
    request->retain();
    e2d::HttpRequest*& slot = running()[key];
    if (slot) slot->release();
    slot = request;
}

void DownloadProgress::ended(const std::string& key, bool installed) {
    auto it = running().find(key);
    if (it != running().end()) {
        it->second->release();
        running().erase(it);
    }
    // A listener may make another stop listening (a screen replaced while it is told): each
    // owner is looked up again before it is told.
    std::vector<const void*> owners;
    for (const auto& entry : listeners()) owners.push_back(entry.first);
    for (const void* owner : owners) {
        auto found =
            std::find_if(listeners().begin(), listeners().end(), [owner](const auto& e) { return e.first == owner; });
        if (found == listeners().end()) continue;
        Listener listener = found->second;   // a copy: it may stop listening while it runs
        listener(key, installed);
    }
}

std::optional<DownloadProgress::State> DownloadProgress::of(const std::string& key) {
    auto it = running().find(key);
    if (it == running().end()) return std::nullopt;
    return State{it->second->getReceivedBytes(), it->second->getExpectedBytes()};
}

void DownloadProgress::listen(const void* owner, Listener listener) {
    stopListening(owner);
    listeners().emplace_back(owner, std::move(listener));
}

void DownloadProgress::stopListening(const void* owner) {
    std::erase_if(listeners(), [owner](const auto& entry) { return entry.first == owner; });
}
