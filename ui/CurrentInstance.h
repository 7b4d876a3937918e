// CurrentInstance<T>: the class-wide pointer to the most recently initialised object of a
// screen class (and of the reading menu). The initialiser sets it and the destructor clears it
// (when it still names that object), so it never points at an object that is gone; pop-ups
// inside that screen reach their host through it.
//
//   bool BookSelf::init_bookSelf() { ... CurrentInstance<BookSelf>::set(this); ... }
//   BookSelf::~BookSelf() { CurrentInstance<BookSelf>::clear(this); }
//   BookSelf* BookSelf::create_bookSelf_static() { return CurrentInstance<BookSelf>::get(); }
#pragma once

template <class T>
class CurrentInstance {
public:
    static void set(T* instance) { instance_ = instance; }
    static T* get() { return instance_; }
    // Forgets `instance` unless a newer object has taken its place.
    static void clear(const T* instance) {
        if (instance_ == instance) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};
