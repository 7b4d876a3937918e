// What an end-to-end test of the folivra program uses: temporary data folders, headless runs,
// the store server, the scene dumps and the databases a run leaves behind.
#pragma once
#include <fstream>

#include "tests/support/Database.h"
#include "tests/support/Files.h"
#include "tests/support/Paths.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SceneDump.h"
#include "tests/support/StoreServer.h"
#include "tests/support/TempDir.h"
