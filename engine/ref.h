#pragma once
// Intrusive reference counting with automatic release at the end of the frame.
#include <new>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the director's release pool, dropped at the end of the frame.
    Ref* autorelease();
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refs_ = 1;
};

// Owning smart pointer for engine objects (retain on copy, release on destruction).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// The end of every create(): the caller gets an automatically released object, or
// nothing (and the object is freed) when its build failed.
template <class T>
T* handOut(T* object, bool built = true) {
    if (!object) return nullptr;
    if (!built) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The create() pattern: build without throwing, hand back an automatically
// released object, or nothing when the build fails.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* node = new (std::nothrow) T(std::forward<Args>(args)...);
    return node ? handOut(node, node->init()) : nullptr;
}

}  // namespace engine
