// Events handed to listeners: the kind, and the node whose listener is being called.
#pragma once

namespace e2d {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, TEXT };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    Node* getCurrentTarget() const { return target_; }
    void setCurrentTarget(Node* node) { target_ = node; }
    void stopPropagation() { stopped_ = true; }    // no further listener gets this event
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* target_ = nullptr;
    bool stopped_ = false;
};

}  // namespace e2d
