// ScreenToast: a screen's toast pair. request(message) keeps the message and schedules the
// delivery once, 0.18 s later, on the owning node; the delivery hands the kept message to the
// sharing SDK's toast. A request while one is pending only replaces the message, so two
// requests within 0.18 s show one toast with the newer text. At most one toast waits in the
// whole program: a request cancels the pending one of any other ScreenToast, whose message is
// older.
//
// Usage: a member `ScreenToast toast_{this};` of the screen, and
//   void draw_bookrecommend_toast(const std::string& message) { toast_.request(message); }
// The delivery is a scheduled call of the owner: removing the owner with clean-up drops a
// pending toast.
#pragma once
#include <string>

namespace e2d {
class Node;
}

class ScreenToast {
public:
    static constexpr float kDelay = 0.18f;

    explicit ScreenToast(e2d::Node* owner, std::string key = "ScreenToast@toast");
    ~ScreenToast();
    ScreenToast(const ScreenToast&) = delete;   // the scheduled delivery refers to this object
    ScreenToast& operator=(const ScreenToast&) = delete;

    void request(const std::string& message);   // the message variant
    void deliver();                             // the delay variant: hands the message over
    bool isPending() const;
    const std::string& message() const { return message_; }

private:
    void cancel();

    e2d::Node* owner_;   // not retained: the toast is a member of its owner
    std::string key_;
    std::string message_;
    static inline ScreenToast* waiting_ = nullptr;   // the one whose delivery was scheduled last
};
