// BookClassified: the book list of one store category (a StoreListScreen of kind Category:
// cache key = the categoryID). Its title is the category's own picture, drawn as a button
// that goes back to the category screen at the category position; it has a return button and
// no navigation bar, so the list reaches the bottom. Its first request goes to the client's
// queue and keeps the client's read time-out.
#pragma once
#include <string>

#include "engine2d/Scene.h"
#include "store/StoreListScreen.h"

class BookClassified : public StoreListScreen {
public:
    BookClassified() = default;
    ~BookClassified() override;

    static e2d::Scene* create_bookClassified_scene(const std::string& categoryID, int categoryPosition);
    static e2d::Scene* create_bookClassified_scene(const std::string& categoryID, int categoryPosition, int position);
    static BookClassified* init_bookClassified_scene(const std::string& categoryID, int categoryPosition, int position,
                                                     bool returning);
    static BookClassified* create_bookClassified_static();

    bool init_bookClassified(const std::string& categoryID, int categoryPosition, int position, bool returning);
    void jumpToBookCategory();   // the back operation
    void jumpBack() override { jumpToBookCategory(); }

    std::string categoryID() const override { return key_; }
    int categoryPosition() const override { return categoryPosition_; }

protected:
    void drawHead() override;   // return button and the category's picture, both going back

private:
    int categoryPosition_ = 0;
};
