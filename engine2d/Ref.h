// Reference counting: objects of the engine start with one reference; autorelease hands that
// reference to the pool, which the director drains after every frame.
#pragma once

namespace e2d {

class Ref {
public:
    void retain();
    void release();       // deletes the object when the last reference goes
    Ref* autorelease();   // the pool releases it after the current frame
    unsigned getReferenceCount() const { return refs_; }
    virtual ~Ref() = default;

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned refs_ = 1;
};

namespace AutoreleasePool {
void drain();   // releases every object handed over since the last drain
unsigned pendingCount();
}   // namespace AutoreleasePool

}   // namespace e2d
