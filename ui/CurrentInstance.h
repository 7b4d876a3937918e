// CurrentInstance<T>: the class-wide pointer to the most recently initialised object of a
// screen class (and of the reading menu). The initialiser sets it and nothing clears it;
// pop-ups inside that screen reach their host through it, so it is valid whenever they use it.
//
//   bool BookSelf::init_bookSelf() { ... CurrentInstance<BookSelf>::set(this); ... }
//   BookSelf* BookSelf::create_bookSelf_static() { return CurrentInstance<BookSelf>::get(); }
#pragma once

template <class T>
class CurrentInstance {
public:
    static void set(T* instance) { instance_ = instance; }
    static T* get() { return instance_; }

private:
    static inline T* instance_ = nullptr;
};
