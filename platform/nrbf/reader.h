#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>

#include "platform/nrbf/object.h"
#include "platform/nrbf/result.h"
#include "platform/nrbf/value.h"

namespace nrbf {

/// Every object, array and string of one decoded stream. Values inside it point into it, so
/// they stay valid as long as the Graph (moving the Graph keeps them valid).
class Graph {
public:
    /// The object the stream's header names as its root (normally an Object).
    const Value& root() const { return root_; }
    const Object* root_object() const { return root_.as_object(); }

private:
    friend class detail::Decoder;
    // Deques keep every element in place as they grow, and when the Graph moves.
    std::deque<ClassInfo> classes_;
    std::deque<Object> objects_;
    std::deque<Array> arrays_;
    std::unique_ptr<char[]> text_;  // the bytes of every string value
    Value root_;
};

/// Decodes a whole MS-NRBF stream (header to MessageEnd; bytes after it are ignored), with
/// every MemberReference resolved. A damaged or hostile stream gives an Error, never a
/// crash, and memory stays in proportion to the stream's size.
Result<Graph> read_graph(std::span<const std::uint8_t> bytes);

inline Result<Graph> read_graph(std::string_view bytes) {
    return read_graph(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace nrbf
