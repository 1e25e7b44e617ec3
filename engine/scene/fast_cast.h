#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

/// `dynamic_cast<T*>(object)` answered from a per-thread memory of the classes already seen.
/// Scene walks ask this of every component of every node, and a failing dynamic_cast is slow
/// (it compares type names along the class graph); a class always gives the same answer and
/// the same offset, so each is worked out once.
template <class T, class From>
T* FastCast(From* object) {
    if (!object) return nullptr;
    struct Known {
        const std::type_info* type;
        bool cast;
        std::ptrdiff_t offset;
    };
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*object);
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    for (const Known& k : known)
        if (k.type == type)
            return k.cast ? reinterpret_cast<T*>(address + static_cast<std::uintptr_t>(k.offset)) : nullptr;
    T* cast = dynamic_cast<T*>(object);
    known.push_back({type, cast != nullptr,
                     cast ? static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(cast) - address) : 0});
    return cast;
}

}  // namespace engine
