// The store catalogue: the books, categories and list orders read once from catalog.json in the
// catalogue directory. After load() it is never changed, so any number of request threads may
// read it at the same time without locks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CatalogBook {
    std::string slug;
    std::string mingcheng;   // name
    std::string zuozhe;      // author
    std::string daxiao;      // size as display text
    std::string jianjie;     // description
    std::string fengmian;    // cover path below "shucheng/"
    std::string package;     // package path below "shucheng/"
    std::string category;    // categoryID
    int64_t popularity = 0;
    std::string record;   // the book record as JSON text, made once at load time
};

class Catalog {
public:
    // Reads DIR/catalog.json. On failure answers false, leaves the catalogue empty and puts a
    // one-line reason into error. Missing package or cover files are not failures: each one
    // adds a line to warnings.
    bool load(const std::string& dir, std::string& error, std::vector<std::string>& warnings);

    // Each list answers indices into books(), in the order the store shows them.
    const std::vector<size_t>& recommended() const { return recommended_; }
    const std::vector<size_t>& popular() const { return popular_; }   // popularity descending, then slug
    // The books of one category in popular order; nullptr for an unknown categoryID.
    const std::vector<size_t>* category(std::string_view id) const;
    // Books (in popular order, among `scope`) whose name or author contains key; empty key: none.
    std::vector<size_t> search(std::string_view key, const std::vector<size_t>& scope) const;
    // The book with exactly this name and author; nullptr when there is none.
    const CatalogBook* find(std::string_view name, std::string_view author) const;

    const std::vector<CatalogBook>& books() const { return books_; }
    size_t categoryCount() const { return categories_.size(); }

private:
    std::vector<CatalogBook> books_;
    std::vector<size_t> recommended_;
    std::vector<size_t> popular_;
    std::unordered_map<std::string, std::vector<size_t>> categories_;
};
