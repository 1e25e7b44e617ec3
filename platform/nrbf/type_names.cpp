#include "platform/nrbf/type_names.h"

namespace nrbf {

namespace {

// Walks one type name from `pos`, appending it without assembly qualifiers; stops at a ',' or
// ']' that does not belong to the name. Malformed names are copied as far as they go.
class NameStripper {
public:
    explicit NameStripper(std::string_view name) : name_(name) {}

    std::string run() {
        type();
        return std::move(out_);
    }

private:
    bool at(char c) const { return pos_ < name_.size() && name_[pos_] == c; }

    void type() {
        while (pos_ < name_.size() && !at(',') && !at(']')) {
            if (at('[') && pos_ + 1 < name_.size() && name_[pos_ + 1] == '[') {
                generic_arguments();
            } else if (at('[')) {
                bracket_suffix();
            } else {
                out_ += name_[pos_++];
            }
        }
    }

    // "[[T1, asm],[T2, asm]]"
    void generic_arguments() {
        out_ += name_[pos_++];
        while (at('[')) {
            out_ += name_[pos_++];
            type();
            skip_to_closing_bracket();
            if (at(']')) out_ += name_[pos_++];
            if (!at(',')) break;
            out_ += name_[pos_++];
        }
        if (at(']')) out_ += name_[pos_++];
    }

    // "[]", "[,]" or an argument list without assemblies: copied as it stands.
    void bracket_suffix() {
        int depth = 0;
        do {
            if (at('[')) ++depth;
            if (at(']')) --depth;
            out_ += name_[pos_++];
        } while (pos_ < name_.size() && depth > 0);
    }

    // Skips ", Assembly, Version=..." up to the ']' closing the current argument.
    void skip_to_closing_bracket() {
        int depth = 0;
        while (pos_ < name_.size()) {
            if (at('[')) ++depth;
            if (at(']')) {
                if (depth == 0) return;
                --depth;
            }
            ++pos_;
        }
    }

    std::string_view name_;
    std::size_t pos_ = 0;
    std::string out_;
};

}  // namespace

std::string_view base_type_name(std::string_view type_name) {
    return type_name.substr(0, type_name.find_first_of("[,"));
}

std::string strip_assembly_names(std::string_view type_name) { return NameStripper(type_name).run(); }

}  // namespace nrbf
