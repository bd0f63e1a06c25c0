/*
 * Checks the shape of a binary property list straight from its bytes. Table reads the trailer,
 * verifies that the offset table fits, and decodes single objects into a container flag and the
 * indices they refer to. The walk starts at the top object, keeps its own stack, and works out
 * heights and node counts bottom up as objects are finished. Table::open must succeed before
 * object() is called, since it sets the widths and bounds that object() relies on.
 */
#include "platform/base/BinaryPropertyListShape.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace base {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

// Big-endian unsigned integer of `width` (1 to 8) bytes at `at`.
std::optional<uint64_t> readUnsigned(std::string_view bytes, uint64_t at, unsigned width)
{
    // `at` may come from the file, so it is compared by subtraction once it is known to lie
    // inside; `at + width` could wrap.
    if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width)
        return std::nullopt;
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Holds a view of the bytes, which must outlive it.
class Table {
public:
    bool open(std::string_view bytes)
    {
        bytes_ = bytes;
        // With fewer bytes the subtraction of the trailer size below could wrap.
        if (bytes.size() < kHeaderSize + kTrailerSize)
            return false;
        const uint64_t trailer = bytes.size() - kTrailerSize;
        offsetWidth_ = static_cast<unsigned char>(bytes[trailer + 6]);
        refWidth_ = static_cast<unsigned char>(bytes[trailer + 7]);
        auto count = readUnsigned(bytes, trailer + 8, 8);
        auto top = readUnsigned(bytes, trailer + 16, 8);
        auto tableAt = readUnsigned(bytes, trailer + 24, 8);
        // Both widths are divisors later, so zero has to be refused here.
        if (!count || !top || !tableAt || refWidth_ == 0 || refWidth_ > 8 || offsetWidth_ == 0 || offsetWidth_ > 8)
            return false;
        // Every object takes a byte and an offset: a count beyond that is damage.
        if (*count == 0 || *count > bytes.size() || *top >= *count || *tableAt > trailer ||
            (trailer - *tableAt) / offsetWidth_ < *count)
            return false;
        count_ = *count;
        top_ = *top;
        tableAt_ = *tableAt;
        return true;
    }

    uint64_t count() const { return count_; }
    uint64_t top() const { return top_; }

    struct Object {
        bool container = false;
        std::vector<uint64_t> children;
    };

    // Whether the object at `index` is a container and what it refers to;
    // nullopt when the object cannot be read.
    std::optional<Object> object(uint64_t index) const
    {
        // Callers pass an index below count(). open() has shown that this many entries fit before
        // the trailer, so the product cannot overflow.
        auto offset = readUnsigned(bytes_, tableAt_ + index * offsetWidth_, offsetWidth_);
        if (!offset || *offset < kHeaderSize || *offset >= tableAt_)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes_[*offset]);
        const unsigned kind = marker >> 4;
        const bool array = kind == 0xA || kind == 0xB || kind == 0xC;
        const bool dictionary = kind == 0xD;
        if (!array && !dictionary)
            return Object {};
        // The low four bits hold a short length, and 0x0F announces a longer one. 0xA3 is an array
        // of 3; 0xDF 0x10 0x14 is a dictionary whose length takes 1 byte and is 20, which makes 40
        // references.
        uint64_t length = marker & 0x0F;
        uint64_t refsAt = *offset + 1;
        if (length == 0x0F) {
            // The length follows as an integer object: marker 0x1n, then 2^n bytes.
            auto lengthMarker = readUnsigned(bytes_, refsAt, 1);
            if (!lengthMarker || (*lengthMarker >> 4) != 0x1 || (*lengthMarker & 0x0F) > 3)
                return std::nullopt;
            const unsigned width = 1u << (*lengthMarker & 0x0F);
            auto value = readUnsigned(bytes_, refsAt + 1, width);
            if (!value)
                return std::nullopt;
            length = *value;
            refsAt += 1 + width;
        }
        const uint64_t refs = dictionary ? length * 2 : length;
        // A length read from eight bytes can make `length * 2` wrap, so the length itself is
        // bounded first. The check also keeps the reserve below in proportion to the file.
        if (length > bytes_.size() || refsAt > bytes_.size() || (bytes_.size() - refsAt) / refWidth_ < refs)
            return std::nullopt;
        Object out {true, {}};
        out.children.reserve(refs);
        for (uint64_t i = 0; i < refs; ++i) {
            auto ref = readUnsigned(bytes_, refsAt + i * refWidth_, refWidth_);
            // The walk uses references as vector indices without another check, so they must be in
            // range here.
            if (!ref || *ref >= count_)
                return std::nullopt;
            out.children.push_back(*ref);
        }
        return out;
    }

private:
    std::string_view bytes_;
    unsigned offsetWidth_ = 0;
    unsigned refWidth_ = 0;
    uint64_t count_ = 0;
    uint64_t top_ = 0;
    uint64_t tableAt_ = 0;
};

// Open objects are on the stack now, so meeting one again means a cycle. Done objects have their
// final height and node count, which later references reuse without a second walk.
enum class Mark : unsigned char { Unseen, Open, Done };

struct Frame {
    uint64_t index;
    Table::Object object;
    std::size_t next = 0;
};

} // namespace

bool binaryPropertyListWithinLimits(std::string_view bytes, int maxDepth, std::size_t maxNodes)
{
    Table table;
    if (maxDepth < 1 || !table.open(bytes))
        return false;

    // Depth-first over the object graph, iteratively: for each object how
    // deep containers nest in the tree it expands into and that tree's node
    // count (capped just past the limit, so shared references cannot
    // overflow it).
    std::vector<Mark> marks(table.count(), Mark::Unseen);
    std::vector<int> heights(table.count(), 0);
    std::vector<std::size_t> nodes(table.count(), 0);
    std::vector<Frame> stack;

    // Puts an object on the stack and refuses a container that lies too deep. With maxDepth 1, a
    // plain value inside the top array passes at stack size 2, while an array there is refused.
    auto enter = [&](uint64_t index) {
        auto object = table.object(index);
        if (!object)
            return false;
        marks[index] = Mark::Open;
        const bool container = object->container;
        stack.push_back(Frame {index, std::move(*object)});
        return !container || static_cast<int>(stack.size()) <= maxDepth;
    };
    if (!enter(table.top()))
        return false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const std::vector<uint64_t>& children = frame.object.children;
        if (frame.next < children.size()) {
            const uint64_t child = children[frame.next++];
            if (marks[child] == Mark::Open)
                return false; // a container that holds itself
            // enter() may grow the stack and move its frames, so `frame` and `children` must not
            // be used after it; the next round fetches them again.
            if (marks[child] == Mark::Unseen && !enter(child))
                return false;
            continue;
        }
        int height = frame.object.container ? 1 : 0;
        std::size_t count = 1;
        for (uint64_t child : children) {
            height = std::max(height, heights[child] + 1);
            // Shared children count once per reference. With maxNodes 10, an array naming one
            // value twice has 3 nodes, an array naming that one twice has 7, and the next level
            // would have 15: it is capped at 11 and refused.
            count = std::min(count + nodes[child], maxNodes + 1);
        }
        // enter() checks the depth of the first visit only. A shared container reached again from
        // deeper down is caught here through its stored height.
        if (height > maxDepth || count > maxNodes)
            return false;
        heights[frame.index] = height;
        nodes[frame.index] = count;
        marks[frame.index] = Mark::Done;
        stack.pop_back();
    }
    return true;
}

} // namespace base
