// The engine tests' fixture: a headless view on the director (200 x 300 unless a test says
// otherwise), frames on the fixed 1/60 s clock and touches; see tests/support/SceneTest.h.
#pragma once
#include "tests/support/SceneTest.h"

using EngineTest = support::SceneTest;
