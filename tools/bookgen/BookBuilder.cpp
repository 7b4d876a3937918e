/*
 * Builds one book in a single run: it selects source pieces, cuts them into chapters by the split
 * rule, then fills the description template. Chapter lines are cleaned and gathered in one buffer,
 * which is handed over each time a chapter closes. Ordinal titles come from the number of chapters
 * already stored. The description comes last because it quotes the totals of the finished
 * chapters. Selected pieces are pointers into the library, which must stay unchanged during the
 * build.
 */
#include "tools/bookgen/BookBuilder.h"

#include "engine2d/Utf8.h"
#include "tools/bookgen/ChineseNumber.h"

#include <cstdio>

namespace bookgen {

namespace {

const std::string kSpace = "\xe3\x80\x80";   // U+3000

// An empty key means no filter. Otherwise a piece passes if one of the values equals the field
// (exact) or occurs in it.
struct Filter {
    std::string key;
    bool exact = true;
    std::vector<std::string> values;
};

// "group=a|b" gives key "group", exact, with values "a" and "b"; "title~a" looks for "a" inside
// the title. Whichever of = and ~ comes first is the operator, and later ones belong to the
// values.
Filter parseFilter(const std::string& text) {
    Filter f;
    const auto op = text.find_first_of("=~");
    if (op == std::string::npos) return f;
    f.key = text.substr(0, op);
    f.exact = text[op] == '=';
    std::string rest = text.substr(op + 1);
    for (std::size_t start = 0;;) {
        const auto bar = rest.find('|', start);
        // For the last value bar is npos, and substr clips the huge count to the end of the
        // string.
        f.values.push_back(rest.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return f;
}

// The name of the section a piece belongs to: its group, else the last part of its path, else its
// own title. Both the "group" filter and the group split use it, so they agree on what a section
// is.
std::string groupKey(const SourcePiece& p) {
    if (!p.group.empty()) return p.group;
    if (!p.path.empty() && !p.path.back().empty()) return p.path.back();
    return p.title;
}

std::string field(const SourcePiece& p, const std::string& key) {
    if (key == "author") return p.author;
    if (key == "source") return p.source;
    if (key == "group") return groupKey(p);
    if (key == "title") return p.title;
    return std::string();
}

bool accepts(const Filter& f, const SourcePiece& p) {
    if (f.key.empty()) return true;
    const std::string value = field(p, f.key);
    for (const auto& v : f.values)
        if (f.exact ? value == v : value.find(v) != std::string::npos) return true;
    return false;
}

long countCharacters(const std::string& text) {
    long n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const e2d::utf8::Step step = e2d::utf8::step(text, i);
        // Line ends are left out of the count; each step moves by a whole UTF-8 character, so a
        // three-byte character counts once.
        if (step.cp != '\n') ++n;
        i += step.length;
    }
    return n;
}

// Collects the cleaned lines of the chapter being built. Lines that clean to nothing are dropped,
// so the buffer stays empty until there is real text. The counts are held by reference and must
// outlive the object.
class ChapterText {
public:
    explicit ChapterText(CleanCounts& counts) : counts_(counts) {}
    void line(const std::string& raw) {
        const std::string clean = cleanParagraph(raw, counts_);
        if (clean.empty()) return;
        text_ += clean;
        text_ += '\n';
    }
    // Two parts on one line, cleaned apart so the space between them stays.
    void line(const std::string& first, const std::string& second) {
        std::string a = cleanParagraph(first, counts_), b = cleanParagraph(second, counts_);
        // The space goes in only between two non-empty parts, so a missing author leaves no
        // trailing space.
        if (!a.empty() && !b.empty()) a += kSpace;
        a += b;
        if (a.empty()) return;
        text_ += a;
        text_ += '\n';
    }
    bool empty() const { return text_.empty(); }
    std::string take() { return std::move(text_); }

private:
    CleanCounts& counts_;
    std::string text_;
};

// A piece with a source gets its title on one line and source with author on the next, whatever
// showAuthor says. Without a source, title and author share a line.
void writePiece(ChapterText& text, const SourcePiece& p, bool showAuthor) {
    if (!p.source.empty()) {
        text.line(p.title);
        text.line(p.source, p.author);
    } else {
        text.line(p.title, showAuthor ? p.author : std::string());
    }
    for (const auto& para : p.paragraphs) text.line(para);
}

// Sentences from the start of text (ending in 。！？) while they fit in `limit` characters;
// the first sentence alone is cut with "……" when it is longer.
std::string leadingSentences(const std::string& raw, long limit, CleanCounts& counts) {
    const std::string text = cleanParagraph(raw, counts);
    std::string out;
    long chars = 0;
    std::string sentence;
    long sentenceChars = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = e2d::utf8::step(text, i).length;
        const std::string ch = text.substr(i, n);
        i += n;
        sentence += ch;
        ++sentenceChars;
        // The end of the text also closes a sentence, so text without a final mark is not lost.
        if (ch == "。" || ch == "！" || ch == "？" || i >= text.size()) {
            // With limit 30 and sentences of 12, 10 and 11 characters, the first two are kept
            // (22), since the third would make 33.
            if (chars + sentenceChars > limit) break;
            out += sentence;
            chars += sentenceChars;
            sentence.clear();
            sentenceChars = 0;
        }
    }
    if (out.empty() && !text.empty()) {
        std::size_t i = 0;
        // Two characters are reserved for the "……": limit 30 keeps 28 characters and the mark.
        // Stepping by whole characters avoids cutting a UTF-8 sequence.
        for (long k = 0; k < limit - 2 && i < text.size(); ++k) i += e2d::utf8::step(text, i).length;
        out = text.substr(0, i) + "……";
    }
    return out;
}

// A biography or abstract as a description quotes it: the stray spaces of the source dropped
// (they stand between Chinese words) and a leading "--" or "name：" removed.
std::string descriptionSource(const std::string& raw, const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\n' || raw[i] == '\r') continue;
        // U+3000 takes three bytes: two are skipped here and the third by the loop's own
        // increment.
        if (raw.compare(i, 3, kSpace) == 0) {
            i += 2;
            continue;
        }
        out += raw[i];
    }
    while (!out.empty() && out[0] == '-') out.erase(0, 1);
    // Leading dashes are already gone, so "--name：text" is reduced to "text". Both the full-width
    // and the ASCII colon are tried.
    for (const std::string colon : {"：", ":"})
        if (!name.empty() && out.rfind(name + colon, 0) == 0) out.erase(0, name.size() + colon.size());
    // "（1037-1101）北宋文学家" reads as a sentence about the writer once the name stands before it.
    if (!name.empty() && out.rfind("（", 0) == 0) out = name + out;
    return out;
}

// Rounds to hundreds from 100 up, and writes 万 with one decimal from 10000 up: 1234 gives "1200",
// 12345 gives "1.2万".
std::string charsText(long chars) {
    char buf[32];
    // Rounding comes before the 10000 test, so 9960 becomes 10000 and is written "1万".
    if (chars >= 100) chars = (chars + 50) / 100 * 100;
    if (chars >= 10000) {
        std::snprintf(buf, sizeof buf, "%.1f万", chars / 10000.0);
        std::string s = buf;
        const auto dot = s.find(".0万");
        // Removes the two bytes ".0" and leaves the 万 behind them.
        if (dot != std::string::npos) s.erase(dot, 2);
        return s;
    }
    std::snprintf(buf, sizeof buf, "%ld", chars);
    return buf;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern cannot
// loop. The pattern must not be empty.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
}

// The opening of the book: the first paragraph of its first piece, in quotes.
std::string opening(const std::vector<const SourcePiece*>& pieces, CleanCounts& counts) {
    for (const SourcePiece* p : pieces)
        for (const auto& para : p->paragraphs) {
            // Paragraphs that clean to nothing are passed over, into later pieces if need be.
            const std::string text = leadingSentences(para, 30, counts);
            if (!text.empty()) return "“" + text + "”";
        }
    return std::string();
}

}   // namespace

// Pass a fresh result: chapters are appended to those already in out, and ordinal titles and
// totals count them all.
bool buildBook(const BookRecipe& recipe, const SourceLibrary& library, CleanCounts& counts, BuiltBook& out,
               std::string& error) {
    const Filter filter = parseFilter(recipe.filter);
    std::vector<const SourcePiece*> pieces;
    std::string abstract;
    for (const auto& pattern : recipe.files) {
        const SourceSet* set = library.find(pattern);
        if (!set) {
            error = recipe.slug + ": source not loaded: " + pattern;
            return false;
        }
        // The first file with an abstract supplies it; later ones are ignored.
        if (abstract.empty()) abstract = set->abstract;
        for (const auto& p : set->pieces)
            if (accepts(filter, p)) pieces.push_back(&p);
    }
    if (pieces.empty()) {
        error = recipe.slug + ": no source piece matches";
        return false;
    }
    // An exact author filter turns off the author in title lines, though not in source lines.
    const bool showAuthor = !(filter.key == "author" && filter.exact);
    auto& chapters = out.content.chapters;
    ChapterText text(counts);
    // An empty buffer makes no chapter, so ordinals computed as chapters.size() + 1 have no gaps.
    auto finish = [&](const std::string& title) {
        if (!text.empty()) chapters.push_back({cleanParagraph(title, counts), text.take()});
    };

    const std::string& split = recipe.split;
    if (split == "piece") {
        for (const SourcePiece* p : pieces) {
            writePiece(text, *p, showAuthor);
            finish(p->title.empty() ? "第" + chineseNumber(chapters.size() + 1) + "章" : p->title);
        }
    } else if (split == "paragraph") {
        for (const SourcePiece* p : pieces)
            for (const auto& para : p->paragraphs) {
                text.line(para);
                finish("第" + chineseNumber(chapters.size() + 1) + "章");
            }
    } else if (split == "group") {
        std::string current;
        for (const SourcePiece* p : pieces) {
            const std::string key = groupKey(*p);
            // A change of key closes the chapter under the old key. For the first piece the buffer
            // is still empty, so nothing is stored. A key that returns after another one starts a
            // second chapter.
            if (key != current) finish(current);
            current = key;
            writePiece(text, *p, showAuthor);
        }
        // No change of key follows the last section, so it is closed here.
        finish(current);
    } else if (split.rfind("count:", 0) == 0 || split.rfind("lines:", 0) == 0) {
        // Both prefixes are six characters long, so the number starts at offset 6. atol gives 0
        // for text that is no number, which the next check rejects.
        const long n = std::atol(split.c_str() + 6);
        if (n <= 0) {
            error = recipe.slug + ": bad split " + split;
            return false;
        }
        if (split[0] == 'c') {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                writePiece(text, *pieces[i], showAuthor);
                // With N = 3 and 7 pieces, chapters close after pieces 3, 6 and 7.
                if ((i + 1) % n == 0 || i + 1 == pieces.size()) finish("卷" + chineseNumber(chapters.size() + 1));
            }
        } else {
            std::vector<std::string> paragraphs;
            for (const SourcePiece* p : pieces)
                paragraphs.insert(paragraphs.end(), p->paragraphs.begin(), p->paragraphs.end());
            // When all paragraphs fit in one chapter, it takes the book's name instead of a
            // number.
            const bool single = static_cast<long>(paragraphs.size()) <= n;
            for (std::size_t i = 0; i < paragraphs.size(); ++i) {
                text.line(paragraphs[i]);
                if ((i + 1) % n == 0 || i + 1 == paragraphs.size())
                    finish(single ? recipe.name : "第" + chineseNumber(chapters.size() + 1) + "节");
            }
        }
    } else {
        error = recipe.slug + ": unknown split " + split;
        return false;
    }
    // Pieces may match and still clean to nothing.
    if (chapters.empty()) {
        error = recipe.slug + ": no text";
        return false;
    }

    out.content.name = recipe.name;
    out.pieces = static_cast<long>(pieces.size());
    out.characters = 0;
    for (const auto& c : chapters) out.characters += countCharacters(c.text);

    // Description text is cleaned like chapter text but not counted with it.
    CleanCounts quoted;
    std::string d = recipe.intro;
    replaceAll(d, "{count}", approximateCount(out.pieces));
    replaceAll(d, "{chapters}", chineseNumber(static_cast<long>(chapters.size())));
    replaceAll(d, "{chars}", charsText(out.characters));
    replaceAll(d, "{abstract}", leadingSentences(descriptionSource(abstract, recipe.name), 120, quoted));
    // With several authors in the filter, only the first one's biography is quoted.
    const std::string bioName =
        filter.key == "author" && !filter.values.empty() ? filter.values.front() : std::string();
    const std::string bio = bioName.empty() ? "" : library.biography(bioName);
    // An empty biography yields an empty string, so the placeholder still disappears from the
    // text.
    replaceAll(d, "{bio}", leadingSentences(descriptionSource(bio, bioName), 90, quoted));
    replaceAll(d, "{first}", opening(pieces, quoted));
    out.description = cleanParagraph(d, quoted);
    return true;
}

}   // namespace bookgen
