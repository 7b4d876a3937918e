// Runs a parsed script against the director on the deterministic clock: every frame advances
// 1/60 s; while some request is outstanding (Director::hasPendingWork) frames are paced to
// real time, so answers and time-outs arrive as they would for a user. Frames are drawn only
// for "shot", which draws the current state and saves it.
//
// Before the first command, frames run while `settleFirst` answers true (files of the command
// line being opened) and until no change of scene is under way.
//
// Answers the exit status: 0 after "quit", the end of the script or Director::end();
// 1 when a command fails at run time ("until" times out, a file cannot be written), with a
// message on stderr naming the line.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Script.h"

namespace e2d {
class Node;
}

namespace desktop {

class HeadlessDriver {
public:
    static constexpr float kFrameTime = 1.0f / 60;

    explicit HeadlessDriver(std::string scriptName) : scriptName_(std::move(scriptName)) {}
    int run(const std::vector<ScriptCommand>& commands, const std::function<bool()>& settleFirst = {});
    bool frame();   // one frame; false when the director was asked to end

    // The first node named `name` in the running scene (depth first; a transition's scenes
    // included); nullptr when absent.
    static e2d::Node* findNode(const std::string& name);

private:
    bool frames(int n);
    int fail(const ScriptCommand& cmd, const std::string& message) const;
    std::string scriptName_;
};

}   // namespace desktop
