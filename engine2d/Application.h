// The application base: the four operations the program's application object overrides, and
// the services every application has (language, random numbers, opening a web address).
#pragma once
#include <functional>
#include <random>
#include <string>

namespace e2d {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class LanguageType { CHINESE, ENGLISH, OTHER };

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // In the order of the base's table: launch, background, foreground, GL context attributes.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    LanguageType getCurrentLanguage() const;   // Chinese when the locale says zh
    // The locale that decides the language: the first of LC_ALL, LC_MESSAGES, LANG that is
    // set and not empty; "" when none is.
    std::string getCurrentLocale() const;

    // Runs xdg-open with the address, no shell. False when it could not be started. With an
    // `answer`, that is called later on the main thread: false when xdg-open ended with an
    // error (no browser, nothing that opens addresses), true when it succeeded or was still
    // running kOpenSettleSeconds after the start (a browser it waits for).
    bool openURL(const std::string& url, std::function<void(bool opened)> answer = {}) const;
    static constexpr float kOpenSettleSeconds = 3;
};

std::mt19937& randomEngine();   // the shared random generator

}   // namespace e2d
