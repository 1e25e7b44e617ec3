/*
 * Writes the progress record as a BinaryFormatter stream. Members that refer to other objects put
 * only an id in place and queue a job that writes the object later; run() works through the queue
 * first in, first out, and jobs may add more, which gives the breadth-first order. Ids are drawn
 * from the one Writer as references are written, so changing the order of calls changes the
 * output. Jobs hold references into the caller's values, which must stay alive and unchanged until
 * run() returns.
 */
#include "platform/nrbf/legacy_progress_stream.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "platform/nrbf/object.h"
#include "platform/nrbf/settings_stream.h"
#include "platform/nrbf/writer.h"

namespace nrbf {

namespace {

// Type names as the runtime writes them, with the full names of their libraries.
struct TypeNames {
    // Members are initialised in the order they are declared, and the later names are built from
    // the earlier ones, so this order must be kept.
    std::string mscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    std::string int_argument = "[System.Int32, " + mscorlib + "]";
    std::string level_argument = std::string("[DatosNiveles, ") + kGameLibrary + "]";
    std::string list = "System.Collections.Generic.List`1[[System.String, " + mscorlib + "]]";
    std::string dictionary = "System.Collections.Generic.Dictionary`2[" + int_argument + "," + level_argument + "]";
    std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + int_argument + "]";
    std::string pair = "System.Collections.Generic.KeyValuePair`2[" + int_argument + "," + level_argument + "]";
};

// List<T> grows its backing array to 4 items, then doubles it.
std::int32_t list_capacity(std::size_t count) {
    // An empty list has capacity 0, while five items go from 4 to 8.
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

// Trial division up to the square root; 64-bit arithmetic keeps d * d from overflowing for sizes
// in the int32 range. Numbers below 2 skip the loop and are refused by the last line.
bool is_prime(std::int64_t n) {
    for (std::int64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) return false;
    }
    return n >= 2;
}

// Buckets after `count` adds: 3, then the first prime at least twice the old size. The
// reader only uses it as a sizing hint.
std::int32_t hash_size(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = 3;
    // Four entries exceed 3, which doubles to 6 and moves up to the prime 7; eight entries exceed
    // 7, giving 14 and then 17.
    while (static_cast<std::int64_t>(count) > size) {
        size *= 2;
        while (!is_prime(size)) ++size;
    }
    return static_cast<std::int32_t>(size);
}

// Holds the state of a single stream: the Writer, the queue and the id of the shared empty array.
// Each stream therefore gets its own instance.
class LegacyProgressWriter {
public:
    // The body can use names_ and int32_ because members are initialised before it runs. Library
    // id 0 goes with the runtime's own types, library_ with the game's classes.
    explicit LegacyProgressWriter(const LegacyProgressValues& values) : values_(values) {
        list_layout_ = {names_.list, 0, {"_items", "_size", "_version"}, {MemberType::string_array(), int32_, int32_}};
    }

    std::string run() {
        // Must come before write_root, since the layouts of the root and of the level records
        // carry this id.
        library_ = out_.library(kGameLibrary);
        write_root();
        // Referenced objects follow in the order their references were written.
        while (!queue_.empty()) {
            // The job is taken off the queue before it runs, because it may append further jobs
            // itself.
            auto job = std::move(queue_.front());
            queue_.pop_front();
            job();
        }
        return out_.finish();
    }

private:
    // Keeps a member's name, type and value writer together, so that leaving one out removes it
    // from the layout and from the values alike.
    struct RootMember {
        std::string name;
        MemberType type;
        std::function<void()> write;
    };

    void write_root() {
        const LegacyProgressValues& v = values_;
        // The order of this table is the order in the stream. The lambdas capture locals by
        // reference, which works because they are called before this function returns.
        std::vector<RootMember> members = {
            {"LogrosDesbloqueados", MemberType::system_class(names_.list), [&] { list_reference(v.achievements); }},
            {"segundosPropaganda", int32_, [&] { out_.int32(v.ad_seconds); }},
            {"jugadasPropaganda", int32_, [&] { out_.int32(v.ad_games); }},
            {"VERSION", int32_, [&] { out_.int32(v.version); }},
            {"EventosEnviados", MemberType::system_class(names_.list), [&] { list_reference(v.events_sent); }},
            {"<partidasHastaRate>k__BackingField", int32_, [&] { out_.int32(v.games_until_rate); }},
            {"<muestraRate>k__BackingField", MemberType::of(PrimitiveType::Boolean), [&] { out_.boolean(v.show_rate); }},
            {"<datosNiveles>k__BackingField", MemberType::system_class(names_.dictionary), [&] { dictionary_reference(); }},
            {"<dontUpdateVersion>k__BackingField", MemberType::of(PrimitiveType::Single),
             [&] { out_.single(v.dont_update_version); }},
            {"<dontUpdVerString>k__BackingField", MemberType::string(), [&] {
                 if (v.dont_update_version_text) out_.string(*v.dont_update_version_text);
                 else out_.null();
             }},
            {"<cantInterstitials>k__BackingField", int32_, [&] { out_.int32(v.interstitials); }},
            {"<cantJugadasTot>k__BackingField", int32_, [&] { out_.int32(v.total_games); }},
        };
        // Done before anything is written, so an omitted list or dictionary draws no id and queues
        // no job. Names are compared in plain form, without the "<...>k__BackingField" wrapping.
        std::erase_if(members, [&](const RootMember& m) {
            return std::ranges::any_of(v.omitted_members,
                                       [&](const std::string& omitted) { return plain_member_name(m.name) == omitted; });
        });

        ClassLayout layout{"DatosAGuardar", library_, {}, {}};
        for (const auto& m : members) {
            layout.member_names.push_back(m.name);
            layout.member_types.push_back(m.type);
        }
        // The layout announces names and types first; the values must then follow in exactly that
        // order.
        out_.begin_object(Writer::kRootId, layout);
        for (const auto& m : members) m.write();
    }

    void list_reference(const std::optional<std::vector<std::string>>& items) {
        if (!items) {
            out_.null();
            return;
        }
        // The id is drawn now and used twice: for the reference here and for the object when its
        // job runs.
        const std::int32_t id = out_.next_id();
        out_.reference(id);
        // `items` refers to a vector inside values_, so it is still valid when the job runs; the
        // id is a local and has to be copied.
        queue_.push_back([this, id, &items] { write_list(id, *items); });
    }

    void write_list(std::int32_t id, const std::vector<std::string>& items) {
        out_.begin_object(id, list_layout_);
        // With both lists empty, the first writes an array of length 0 and records its id, and the
        // second only refers to that id, so the array appears once in the stream.
        if (items.empty() && shared_empty_items_ != 0) {
            // New lists share the runtime's one empty array.
            out_.reference(shared_empty_items_);
        } else {
            const std::int32_t items_id = out_.next_id();
            if (items.empty()) shared_empty_items_ = items_id;
            out_.reference(items_id);
            queue_.push_back([this, items_id, &items] { write_items(items_id, items); });
        }
        const auto count = static_cast<std::int32_t>(items.size());
        out_.int32(count);
        out_.int32(count);  // _version: one change per Add
    }

    void write_items(std::int32_t id, const std::vector<std::string>& items) {
        const std::int32_t capacity = list_capacity(items.size());
        out_.string_array(id, capacity);
        for (const auto& item : items) out_.string(item);
        // The array is declared with its full capacity, so the unused places must be filled: five
        // strings in eight places need three nulls.
        out_.nulls(capacity - static_cast<std::int32_t>(items.size()));
    }

    void dictionary_reference() {
        if (!values_.levels) {
            out_.null();
            return;
        }
        const std::int32_t id = out_.next_id();
        out_.reference(id);
        queue_.push_back([this, id] { write_dictionary(id); });
    }

    void write_dictionary(std::int32_t id) {
        const auto& levels = *values_.levels;
        ClassLayout layout{names_.dictionary,
                           0,
                           {"Version", "Comparer", "HashSize"},
                           {int32_, MemberType::system_class(names_.comparer), int32_}};
        // A dictionary that was never filled has no KeyValuePairs member.
        if (!levels.empty()) {
            layout.member_names.push_back("KeyValuePairs");
            layout.member_types.push_back(MemberType::system_class(names_.pair + "[]"));
        }
        out_.begin_object(id, layout);
        // Version gets the number of entries, just as `_version` does in a list.
        out_.int32(static_cast<std::int32_t>(levels.size()));
        const std::int32_t comparer_id = out_.next_id();
        out_.reference(comparer_id);
        // The comparer has no members, so its layout is the whole object. It is queued ahead of
        // the pairs and therefore precedes them in the stream.
        queue_.push_back([this, comparer_id] { out_.begin_object(comparer_id, {names_.comparer, 0, {}, {}}); });
        out_.int32(hash_size(levels.size()));
        if (!levels.empty()) {
            const std::int32_t pairs_id = out_.next_id();
            out_.reference(pairs_id);
            queue_.push_back([this, pairs_id] { write_pairs(pairs_id); });
        }
    }

    void write_pairs(std::int32_t id) {
        const ClassLayout pair{
            names_.pair, 0, {"key", "value"}, {int32_, MemberType::user_class("DatosNiveles", library_)}};
        const auto& levels = *values_.levels;
        out_.array(id, static_cast<std::int32_t>(levels.size()), MemberType::system_class(names_.pair));
        for (const LegacyLevel& level : levels) {
            // The id still comes from the common counter and is only negated: a pair that draws 10
            // is written as -10.
            out_.begin_object(-out_.next_id(), pair);  // structs written inline take negative ids
            out_.int32(level.code);
            const std::int32_t level_id = out_.next_id();
            out_.reference(level_id);
            // `level` is bound to the element in values_, not to a copy made by the loop, so the
            // reference outlives the iteration.
            queue_.push_back([this, level_id, &level] { write_level(level_id, level); });
        }
    }

    void write_level(std::int32_t id, const LegacyLevel& level) {
        const ClassLayout layout{"DatosNiveles",
                                 library_,
                                 {"<puntuacionMaxima>k__BackingField", "<puntuacionUltima>k__BackingField",
                                  "<estrellas>k__BackingField", "<movimientos>k__BackingField",
                                  "<ultimaJugada>k__BackingField", "<cantJugadasHistoricas>k__BackingField"},
                                 {int32_, int32_, int32_, int32_, MemberType::of(PrimitiveType::DateTime), int32_}};
        // The six values below must match the layout's order. The level's code is not among them,
        // because it was written as the key of its pair.
        out_.begin_object(id, layout);
        out_.int32(level.best_score);
        out_.int32(level.last_score);
        out_.int32(level.stars);
        out_.int32(level.moves);
        out_.date_time(level.last_played);
        out_.int32(level.games_played);
    }

    const LegacyProgressValues& values_;
    const TypeNames names_;
    const MemberType int32_ = MemberType::of(PrimitiveType::Int32);
    ClassLayout list_layout_;
    Writer out_;
    std::int32_t library_ = 0;
    // 0 means that no empty array has been given an id yet.
    std::int32_t shared_empty_items_ = 0;
    std::deque<std::function<void()>> queue_;
};

}  // namespace

std::string write_legacy_progress_stream(const LegacyProgressValues& values) {
    // The temporary writer lives until run() has returned, so the queued jobs can use its members
    // and `values` throughout.
    return LegacyProgressWriter(values).run();
}

}  // namespace nrbf
