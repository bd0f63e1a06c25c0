#include "platform/base/BinaryPropertyListShape.h"
#include "platform/base/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using base::binaryPropertyListWithinLimits;
using base::PropertyList;

namespace {

// A binary list written by hand: each object is its encoded bytes (marker
// first, references as 4-byte indexes), the first object is the top one.
std::string binaryList(const std::vector<std::string>& objects)
{
    auto bigEndian = [](uint64_t value, int width) {
        std::string out(width, '\0');
        for (int i = width - 1; i >= 0; --i, value >>= 8)
            out[i] = static_cast<char>(value & 0xFF);
        return out;
    };
    std::string bytes = "bplist00";
    std::vector<uint64_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(bytes.size());
        bytes += object;
    }
    const uint64_t tableAt = bytes.size();
    for (uint64_t offset : offsets)
        bytes += bigEndian(offset, 4);
    bytes += std::string(6, '\0');
    bytes += '\x04'; // offset width
    bytes += '\x04'; // reference width
    bytes += bigEndian(objects.size(), 8);
    bytes += bigEndian(0, 8);
    bytes += bigEndian(tableAt, 8);
    return bytes;
}

std::string ref(uint32_t index)
{
    return {char(index >> 24), char((index >> 16) & 0xFF), char((index >> 8) & 0xFF), char(index & 0xFF)};
}

std::string oneItemArray(uint32_t child) { return "\xA1" + ref(child); }
std::string twoItemArray(uint32_t first, uint32_t second) { return "\xA2" + ref(first) + ref(second); }
const std::string kOne = "\x10\x01"; // the integer 1

// Arrays nested `levels` deep around the integer 1.
std::string nestedArrays(uint32_t levels)
{
    std::vector<std::string> objects;
    for (uint32_t i = 0; i < levels; ++i)
        objects.push_back(oneItemArray(i + 1));
    objects.push_back(kOne);
    return binaryList(objects);
}

TEST(BinaryPropertyListShape, NestingWithinTheLimitReads)
{
    EXPECT_TRUE(binaryPropertyListWithinLimits(nestedArrays(256), 256, 1000));
    Json expected = 1;
    for (int i = 0; i < 200; ++i)
        expected = Json::array({expected});
    EXPECT_EQ(PropertyList::parse(nestedArrays(200)), expected);
}

TEST(BinaryPropertyListShape, DeepNestingIsRefusedBeforeTheRecursiveReaderSeesIt)
{
    EXPECT_FALSE(binaryPropertyListWithinLimits(nestedArrays(257), 256, 1000));
    // Deep enough to overflow the stack of a recursive reader.
    EXPECT_EQ(PropertyList::parse(nestedArrays(200'000)), std::nullopt);
}

TEST(BinaryPropertyListShape, SharedReferencesThatExpandTooFarAreRefused)
{
    // Each level refers twice to the next: 40 levels expand into 2^41 nodes.
    std::vector<std::string> objects;
    for (uint32_t i = 0; i < 40; ++i)
        objects.push_back(twoItemArray(i + 1, i + 1));
    objects.push_back(kOne);
    const std::string bomb = binaryList(objects);
    EXPECT_FALSE(binaryPropertyListWithinLimits(bomb, 256, 1'000'000));
    EXPECT_EQ(PropertyList::parse(bomb), std::nullopt);

    // A few shared references are fine.
    objects = {twoItemArray(1, 1), twoItemArray(2, 2), kOne};
    EXPECT_TRUE(binaryPropertyListWithinLimits(binaryList(objects), 256, 1'000'000));
    EXPECT_EQ(PropertyList::parse(binaryList(objects)), Json::array({{1, 1}, {1, 1}}));
}

TEST(BinaryPropertyListShape, DamagedTablesAreRefused)
{
    const std::string valid = binaryList({twoItemArray(1, 2), kOne, kOne});
    ASSERT_TRUE(binaryPropertyListWithinLimits(valid, 256, 1000));

    std::string outOfRange = binaryList({twoItemArray(1, 7), kOne, kOne});
    std::string selfHolding = binaryList({oneItemArray(1), oneItemArray(0)});
    std::string cutReferences = binaryList({"\xA5" + ref(1), kOne});
    std::string hugeCount = valid;
    hugeCount[hugeCount.size() - 20] = '\x7F'; // the object count
    std::string topOutside = valid;
    topOutside[topOutside.size() - 9] = '\x09'; // the top object
    for (const std::string& bytes : {outOfRange, selfHolding, cutReferences, hugeCount, topOutside,
                                     std::string("bplist00"), valid.substr(0, valid.size() - 1)}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        EXPECT_FALSE(binaryPropertyListWithinLimits(bytes, 256, 1000));
        EXPECT_EQ(PropertyList::parse(bytes), std::nullopt);
    }
}

TEST(BinaryPropertyListShape, LongLengthsAndDictionariesAreWalked)
{
    // A dictionary of one key and an array of 20 items (length written as
    // an integer object after the 0xF nibble).
    std::string array = "\xAF\x10\x14";
    for (int i = 0; i < 20; ++i)
        array += ref(3);
    const std::string dictionary = "\xD1" + ref(1) + ref(2);
    const std::string list = binaryList({dictionary, "\x51k", array, kOne});
    EXPECT_TRUE(binaryPropertyListWithinLimits(list, 256, 1000));
    EXPECT_FALSE(binaryPropertyListWithinLimits(list, 256, 20));
    EXPECT_EQ(PropertyList::parse(list), (Json {{"k", Json(std::vector<int>(20, 1))}}));
}

} // namespace
