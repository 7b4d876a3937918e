// The files the program is started with ("folivra FILE.txt", the desktop's "Open with"). They
// are handed here once the first screen runs. Putting a text file on the shelf is not part of
// the program yet: each file is named on stderr and one toast says so.
#pragma once
#include <string>
#include <vector>

namespace desktop {

void openFiles(const std::vector<std::string>& files);

}  // namespace desktop
