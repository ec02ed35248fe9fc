// The base of everything that a Ref can point at or a Callback can depend on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// Names one object for ever: a slot is reused, but never with the same generation.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsAlive() const { return generation != 0 && generations[slot] == generation; }
    bool IsSet() const { return generation != 0; }
    uint64_t Key() const { return uint64_t{generation} << 32 | slot; }
    bool operator==(const ObjectId&) const = default;

private:
    friend class Object;
    static inline uint32_t* generations = nullptr;
};

// Nodes and components are Objects. A plain class (a manager, a download agent) may derive from it too, to be
// held by Ref and to own callbacks. Create, destroy and test Objects on the main thread only.
class Object {
public:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId GetObjectId() const { return objectId; }
    // False for `this` after it was destroyed earlier in the frame.
    bool Exists() const { return objectId.IsAlive(); }

    static size_t LiveCount();

    // From the object heap, apart from the rest of the game's memory (engine/core/ObjectHeap.h).
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size) noexcept;
    static void* operator new(size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(memory, size, alignment);
    }

protected:
    // Makes every Ref to this object test false, ahead of the destructor.
    void Retire();

private:
    ObjectId objectId;
};
