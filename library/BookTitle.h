// BookTitle: the title and author of an imported text. The title is the file's name without
// its extension, or what stands between 《 and 》 in it; a name that is not valid UTF-8 keeps
// its readable part with U+FFFD for the rest. The author is what follows "作者：" (or
// "作者:") on one of the first 20 paragraphs, up to the next space, when it is at most 20
// characters long; "佚名" when there is none.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace BookTitle {

inline constexpr size_t kAuthorLines = 20;
inline constexpr size_t kLongestAuthor = 20;

std::string fromFileName(const std::string& path);
std::string author(const std::vector<std::string_view>& paragraphs);

}   // namespace BookTitle
