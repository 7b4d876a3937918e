#include "Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace e2d {

namespace {
Application* current = nullptr;
GLContextAttrs contextAttrs;
}  // namespace

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return contextAttrs; }

// The first locale variable that is set decides, as in setlocale: LC_ALL, LC_MESSAGES, LANG.
LanguageType Application::getCurrentLanguage() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view locale(value);
        if (locale.starts_with("zh")) return LanguageType::CHINESE;
        if (locale.starts_with("en")) return LanguageType::ENGLISH;
        return LanguageType::OTHER;
    }
    return LanguageType::OTHER;
}

// xdg-open gets the address as its only argument, with no shell in between, so nothing in
// the address is interpreted. The child is reaped by a detached thread; we do not wait for
// the browser. False when the address is empty, looks like an option, or xdg-open could
// not be started.
bool Application::openURL(const std::string& url) const {
    if (url.empty() || url[0] == '-') return false;
    char program[] = "xdg-open";
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace e2d
