#include "Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine2d/Director.h"
#include "engine2d/Scheduler.h"

extern char** environ;

namespace e2d {

namespace {
Application* current = nullptr;
GLContextAttrs contextAttrs;
}   // namespace

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return contextAttrs; }

// The first locale variable that is set decides, as in setlocale: LC_ALL, LC_MESSAGES, LANG.
std::string Application::getCurrentLocale() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

LanguageType Application::getCurrentLanguage() const {
    std::string locale = getCurrentLocale();
    if (locale.starts_with("zh")) return LanguageType::CHINESE;
    if (locale.starts_with("en")) return LanguageType::ENGLISH;
    return LanguageType::OTHER;
}

// xdg-open gets the address as its only argument, with no shell in between, so nothing in
// the address is interpreted. The child is reaped by a detached thread; we do not wait for
// the browser. False when the address is empty, looks like an option, or xdg-open could
// not be started.
//
// The answer: the reaping thread leaves the exit status in a shared cell, and a targetless
// scheduled call on the main thread looks at it each frame until it is there or the settle
// time is up. Meanwhile a busy check tells the headless driver to pace its frames to real
// time, so the status of a quick failure arrives within the same stretch of script time.
bool Application::openURL(const std::string& url, std::function<void(bool opened)> answer) const {
    if (url.empty() || url[0] == '-') return false;
    char program[] = "xdg-open";
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    constexpr int kRunning = -1, kFailed = 1;
    auto status = std::make_shared<std::atomic<int>>(kRunning);
    std::thread([pid, status] {
        int raw = 0;
        bool exited = waitpid(pid, &raw, 0) == pid && WIFEXITED(raw);
        status->store(exited ? WEXITSTATUS(raw) : kFailed);
    }).detach();
    if (!answer) return true;

    static int launches = 0;
    Director* director = Director::getInstance();
    const std::string key = "Application@openURL#" + std::to_string(++launches);
    const int busy = director->addBusyCheck([] { return true; });
    auto waited = std::make_shared<float>(0.0f);
    director->getScheduler()->schedule(
        [status, waited, busy, key, answer = std::move(answer)](float dt) {
            int code = status->load();
            *waited += dt;
            if (code == kRunning && *waited < kOpenSettleSeconds) return;
            Director* d = Director::getInstance();
            d->removeBusyCheck(busy);
            d->getScheduler()->unschedule(key, nullptr);
            answer(code == kRunning || code == 0);
        },
        nullptr, 0, true, 0, key);
    return true;
}

std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}   // namespace e2d
