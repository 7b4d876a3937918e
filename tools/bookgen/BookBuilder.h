// Turns one row of the recipe into the content of a book package: picks the source pieces,
// cuts them into chapters, cleans the text and writes the description.
#pragma once
#include "tools/bookgen/Recipe.h"
#include "tools/bookgen/SourceLibrary.h"
#include "tools/bookgen/TextCleaner.h"
#include "tools/common/BookPackage.h"

#include <string>

namespace bookgen {

struct BuiltBook {
    tools::BookPackageContent content;   // cover left empty: painted by the caller
    long pieces = 0;                     // poems, essays or sections taken from the source
    long characters = 0;                 // characters of all chapter files, line ends excluded
    std::string description;             // jianjie
};

// Chapters by the recipe's split:
//   piece      one chapter per source piece (a 篇 of 论语, an essay), its title first;
//   group      consecutive pieces of the same section (卷, 体, 国风・周南) make a chapter;
//   count:N    N pieces a chapter, titled 卷一, 卷二, ...;
//   paragraph  every paragraph of the source a chapter, titled 第一章, 第二章, ...;
//   lines:N    the paragraphs of all pieces, N a chapter (one chapter when they fit).
// Poems and essays inside a chapter are written as a title line (with the author in
// anthologies, a line of source and author for essays) followed by their paragraphs.
// The description is the recipe's template with {count}, {chapters}, {chars}, {abstract},
// {bio} and {first} filled in from the data.
// False with a message when the files were not loaded, nothing matches or a split is unknown.
bool buildBook(const BookRecipe& recipe, const SourceLibrary& library, CleanCounts& counts, BuiltBook& out,
               std::string& error);

}   // namespace bookgen
