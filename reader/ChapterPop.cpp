// The page background: the selected background frame of the current mode, tiled.
#include "reader/ChapterPop.h"

#include "engine/BookProtocol.h"
#include "engine2d/Director.h"
#include "engine2d/LayerColor.h"
#include "platform/AppProtocol.h"
#include "reader/ReadingStyle.h"
#include "ui/DefaultPop.h"
#include "ui/ScreenFactory.h"
#include "ui/UiElements.h"

ChapterPop* ChapterPop::create_chapterPop_node() {
    return ScreenFactory::create<ChapterPop>([](ChapterPop* pop) { return pop->init_chapterPop(); });
}

bool ChapterPop::init_chapterPop() {
    if (!Node::init()) return false;
    draw_chapterPop_scene();
    return true;
}

void ChapterPop::draw_chapterPop_scene() {
    int ID = 0;
    std::string frame;
    ReadingStyle::background(ID, frame);
    e2d::Size visible = e2d::Director::getInstance()->getVisibleSize();
    if (frame.empty()) {
        // Nothing chosen (or no background rows at all): a plain light page under dark text.
        e2d::Color3B light = BookProtocol::Book_Folivra_color_f4f2ee();
        e2d::LayerColor* page =
            e2d::LayerColor::create(e2d::Color4B(light.r, light.g, light.b, 255), visible.width, visible.height);
        if (page) addChild(page);
        e2d::Director::getInstance()->setLetterboxColor(e2d::Color4B(light.r, light.g, light.b, 255));
        return;
    }
    DefaultPop::showPageColour(frame, e2d::Color3B(255, 255, 255));

    e2d::Sprite* probe = UiElements::sprite(frame);
    e2d::Size tile = probe ? probe->getContentSize() : e2d::Size();
    int nx = DefaultPop::tileCount(visible.width, tile.width);
    int ny = DefaultPop::tileCount(visible.height, tile.height);
    if (nx > 0 && ny > 0) {
        float tw = visible.width / nx, th = visible.height / ny;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                e2d::LayerColor* cell = UiElements::layer(tw, th, i * tw, j * th);
                e2d::Sprite* picture = UiElements::sprite(frame);
                if (!cell || !picture) continue;
                // One unit larger than the tile: neighbours overlap instead of leaving a seam
                // where the renderer rounds fractional edges apart.
                picture->setScale((tw + 1) / tile.width, (th + 1) / tile.height);
                UiElements::centre(picture);
                cell->addChild(picture);
                addChild(cell);
            }
    }
    if (ID == 1 || ID == 2 || ID == 3 || ID == 7) AppProtocol::statusBar_color(true);
    else if (ID >= 4 && ID <= 9) AppProtocol::statusBar_color(false);
}

void ChapterPop::draw_chapterPop_refresh() {
    removeAllChildren();
    draw_chapterPop_scene();
}
