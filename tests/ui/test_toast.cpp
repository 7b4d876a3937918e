// A screen's toast pair on the director's frame clock.
#include "UiFixture.h"
#include "ui/ScreenToast.h"

namespace {

using ToastTest = UiTest;

TEST_F(ToastTest, TwoRequestsWithinTheDelayShowOneToastWithTheNewerText) {
    e2d::Scene* screen = runScene();
    ScreenToast toast(screen);
    toast.request("当前无网络,请稍候再试");
    frames(6);   // 0.1 s
    toast.request("下载失败，请刷新后重试");
    EXPECT_TRUE(toast.isPending());
    frames(4);   // 0.167 s: not yet
    EXPECT_TRUE(toasts_.empty());
    frames(1);   // 0.183 s: the first request's timer
    EXPECT_EQ(toasts_, (std::vector<std::string>{"下载失败，请刷新后重试"}));
    frames(30);
    EXPECT_EQ(toasts_.size(), 1u);   // the second request scheduled nothing of its own

    toast.request("已到达最大字号");   // after delivery a request schedules again
    frames(11);
    EXPECT_EQ(toasts_, (std::vector<std::string>{"下载失败，请刷新后重试", "已到达最大字号"}));
}

// At most one toast waits in the whole program: a request of another screen or pop-up
// replaces the waiting one, which never shows.
TEST_F(ToastTest, ARequestElsewhereReplacesTheWaitingToast) {
    e2d::Scene* scene = runScene();
    e2d::Node* panel = e2d::Node::create();
    scene->addChild(panel);
    ScreenToast screen(scene), pop(panel, "Pop@toast");
    screen.request("当前无网络,请稍候再试");
    frames(3);
    pop.request("已到达最大字号");
    EXPECT_FALSE(screen.isPending());
    frames(15);
    EXPECT_EQ(toasts_, (std::vector<std::string>{"已到达最大字号"}));
    screen.request("下载失败，请刷新后重试");   // once delivered, nothing waits: the next one goes out
    frames(11);
    EXPECT_EQ(toasts_, (std::vector<std::string>{"已到达最大字号", "下载失败，请刷新后重试"}));
}

TEST_F(ToastTest, RemovingTheOwnerDropsAPendingToast) {
    e2d::Scene* scene = runScene();
    e2d::Node* screen = e2d::Node::create();
    scene->addChild(screen);
    ScreenToast toast(screen);
    toast.request("分享失败");
    screen->retain();   // keep it alive past its removal for the check
    scene->removeChild(screen);
    frames(20);
    EXPECT_TRUE(toasts_.empty());
    EXPECT_FALSE(toast.isPending());
    screen->release();
}

TEST_F(ToastTest, WithoutTheSdkToastNothingHappens) {
    ShareBridge::clear();
    e2d::Scene* screen = runScene();
    ScreenToast toast(screen);
    toast.request("已到达最小字号");
    frames(12);
    EXPECT_FALSE(toast.isPending());
    EXPECT_EQ(toast.message(), "已到达最小字号");
}

}   // namespace
