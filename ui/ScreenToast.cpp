// Deferred toasts through the sharing SDK.
#include "ui/ScreenToast.h"

#include "engine2d/Node.h"
#include "platform/ShareProtocol.h"

// Delays a toast on the owner's scheduler; pending state is asked of that scheduler, not kept in a
// flag.
ScreenToast::ScreenToast(e2d::Node* owner, std::string key) : owner_(owner), key_(std::move(key)) {}

ScreenToast::~ScreenToast() {
    if (waiting_ == this) waiting_ = nullptr;
}

void ScreenToast::request(const std::string& message) {
    // Stored before the pending check, so a delivery already scheduled reads the newer text.
    message_ = message;
    if (!owner_ || isPending()) return;
    if (waiting_ && waiting_ != this) waiting_->cancel();
    waiting_ = this;
    owner_->scheduleOnce([this](float) { deliver(); }, kDelay, key_);
}

void ScreenToast::deliver() {
    // Only this toast's own registration is cleared, never another's.
    if (waiting_ == this) waiting_ = nullptr;
    ShareProtocol::toast(message_);
}

bool ScreenToast::isPending() const { return owner_ && owner_->isScheduled(key_); }

void ScreenToast::cancel() {
    if (owner_) owner_->unschedule(key_);
}
