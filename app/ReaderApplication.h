// ReaderApplication: the application object. Phase 1 of the start-up runs in the GL-context
// hook (copy the shipped files, seed the working database), phase 2 in the launch handler
// (view and design resolution, install the default books, unpack the default typeface, fill
// the table of screens, load the sprite sheets, run the first scene). Every step is callable
// without a window.
#pragma once
#include "engine2d/Application.h"

class ReaderApplication : public e2d::Application {
public:
    ReaderApplication() = default;
    ~ReaderApplication() override;   // an import still running is cancelled and waited for

    bool applicationDidFinishLaunching() override;    // phase 2; always true
    void applicationDidEnterBackground() override;    // stops the drawing loop
    void applicationWillEnterForeground() override;   // starts it again
    void initGLContextAttrs() override;               // phase 1

    // Phase 1 without the context request: the asset copies and the three seeding steps.
    static void runFilePhase();
    // Phase 2 steps 4 to 6: install steps, resume steps, default typeface, package directory.
    static void runInstallPhase();

    // Seeding steps (phase 1).
    static void init_Game_DefaultTypface();
    static void init_Game_DefaultBook();
    static void init_Game_DefaultBack();
    // Install steps (phase 2).
    static void init_Game_DefaultData();
    static void init_Game_BookFinish();
    // Resume steps of cut-off book and typeface downloads (phase 2); they arrive with the
    // download screens and do nothing until then.
    static void init_Game_StoreFinish();
    static void init_Game_TypeFinish();
    // Fills the table of screens (ui/ScreenTable) and the desktop's search shortcut, so that
    // screens of one folder open those of another (phase 2, before the first scene).
    static void registerScreens();
    // Registers the frames of the nine sprite-sheet families for the screen class; a sheet's
    // picture is read when a screen first draws one of its frames.
    static void init_Game_Resources();
};
