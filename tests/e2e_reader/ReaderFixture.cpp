// The shared first start of the reader tests.
#include "tests/e2e_reader/ReaderFixture.h"

namespace reader_e2e {

namespace {

std::pair<float, float> centreOf(const Node* n) {
    return n ? support::Dump::centre(*n) : std::pair<float, float>{-1, -1};
}

std::vector<std::pair<float, float>> centres(const std::vector<const Node*>& nodes) {
    std::vector<std::pair<float, float>> out;
    for (const Node* n : nodes) out.push_back(support::Dump::centre(*n));
    return out;
}

// The layer holding a sprite of `frame` (the button's own box is its layer's).
const Node* holderOf(const support::Dump& d, const std::string& frame) {
    return first(d.find([&](const Node& n) {
        if (!n.HasMember("children")) return false;
        for (auto& c : n["children"].GetArray())
            if (support::Dump::str(c, "frame") == frame) return true;
        return false;
    }));
}

}   // namespace

void Reader::SetUpTestSuite() {
    auto base = std::make_unique<support::TempDir>("reader_base");
    support::Run start;
    start.data = base->path() / "data";
    start.workDir = base->path();
    start.script = "wait 0.5\ndump shelf.json\nquit\n";
    if (support::runProgram(start).status != 0) return;
    support::Dump shelf(base->path() / "shelf.json");
    auto rows = shelf.byName("BookPop@LayerColor");
    if (rows.empty()) return;
    // The first book of the shipped shelf ("论语" when the default books are the shipped ones),
    // moved to the top of the shelf for good: every other book is made never read.
    auto books = support::query(support::workingDb(start.data), "SELECT bookID FROM susbook WHERE name='论语'");
    if (books.empty())
        books = support::query(support::workingDb(start.data), "SELECT bookID FROM susbook ORDER BY bookID");
    if (books.empty()) return;
    book_ = books[0]["bookID"];
    if (!support::exec(support::workingDb(start.data),
                       "UPDATE susrecord SET readtime=0, recordtime=0 WHERE bookID<>'" + book_ + "'"))
        return;
    places_.shelfRow = support::Dump::centre(*rows.front());

    // Open the book, the menu and each panel once; then leave the first page as it was.
    support::Run look = start;
    look.script = open() + tapAt(kMiddle) + "wait 0.3\n" + tapAt(item(1)) + "wait 0.3\ndump flip.json\n" +
                  tapAt(item(3)) + "wait 0.3\ndump light.json\n" + tapAt(item(4)) + "wait 0.3\ndump read.json\nquit\n";
    if (support::runProgram(look).status != 0) return;
    support::Dump flip(base->path() / "flip.json"), light(base->path() / "light.json"),
        read(base->path() / "read.json");
    places_.flips = centres(byClass(flip, "FlipNode"));
    places_.formats = centres(byClass(read, "FormatPop"));
    places_.backs = centres(byClass(read, "BackPop"));
    places_.dimmer = centreOf(holderOf(light, "theme_024.png"));
    places_.brighter = centreOf(holderOf(light, "theme_023.png"));
    places_.knob = centreOf(first(light.byFrame("theme_022.png")));
    places_.sliderMiddle = centreOf(first(byClass(light, "Slider")));
    places_.fontPlus = centreOf(holderOf(read, "read_011.png"));
    places_.fontMinus = centreOf(holderOf(read, "read_010.png"));
    places_.typeface = centreOf(holderOf(read, "read_012.png"));
    places_.kinsoku = centreOf(first(read.byName("ReadPop@Kinsoku")));
    for (const char* name : {"ScriptPop@0", "ScriptPop@1", "ScriptPop@2"})
        places_.scripts.push_back(centreOf(first(read.byName(name))));
    // The panels changed nothing and the record is still page 1 of the first chapter.
    base_ = std::move(base);
}

}   // namespace reader_e2e
