// Reading DATA items: integers of three widths, reals, booleans, strings,
// the wrap to the restore point.
#include <gtest/gtest.h>

#include "vec_util.h"

namespace {

// A block as DATA lays it out: NUL-terminated items, then an empty item.
struct Block {
    // _DataPtr points into this storage after Restore, so the block must outlive the reads and
    // must not grow between them.
    std::vector<unsigned char> bytes;
    // The items 12 and 7 become the bytes 1, 2, NUL, 7, NUL, NUL. An empty string given as an item
    // would look like the end of the block, which is why the tests write the byte 0x80 for an
    // empty DATA string.
    explicit Block(const std::vector<std::string> &items) {
        for (const std::string &i : items) {
            bytes.insert(bytes.end(), i.begin(), i.end());
            bytes.push_back(0);
        }
        bytes.push_back(0);
    }
    // Skips item texts with their NULs and makes that place both the next item to read and the
    // point where reading resumes after the end. The item number counts from 0 and must not exceed
    // the number of items.
    void Restore(size_t item = 0) {
        unsigned char *p = bytes.data();
        for (size_t i = 0; i < item; i++) p += std::strlen(reinterpret_cast<char *>(p)) + 1;
        _DataPtr = p;
        _DataPtrSaf = p;
    }
};

// The read routines take their target as a long, so this works where a long can hold a pointer.
long Addr(void *p) { return reinterpret_cast<long>(p); }

// The start pattern shows up in the result if the routine stores nothing or fewer than four bytes.
int32_t ReadLong() {
    int32_t v = 0x55555555;
    _ReadLong(Addr(&v));
    return v;
}

// Narrow targets receive the low bytes of the 32-bit value. 70000 is 0x11170, so a byte gets 0x70
// = 112 and a short gets 0x1170 = 4464. Values past the long range stop at INT32_MAX, whose low
// bytes are all ones and read as -1.
TEST(ReadData, IntegersOfEachWidth) {
    const struct {
        std::string item;
        int8_t b;
        int16_t s;
        int32_t l;
    } cases[] = {
        {"12", 12, 12, 12},
        {"-2", -2, -2, -2},
        {"300", 44, 300, 300},
        {"70000", 112, 4464, 70000},
        {"0x1F", 31, 31, 31}, // how DATA writes $1F
        {"0Xff", -1, 255, 255},
        {"2147483647", -1, -1, INT32_MAX},
        {"abc", 0, 0, 0},
        {"1234567890123456789012345", -1, -1, INT32_MAX}, // 21 characters count
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        Block blk({c.item, "7"});
        // The 0xee bytes behind the target reveal a store wider than the requested type.
        unsigned char guard[8];
        std::memset(guard, 0xee, sizeof guard);
        blk.Restore();
        _ReadByte(Addr(guard));
        EXPECT_EQ(static_cast<int8_t>(guard[0]), c.b);
        EXPECT_EQ(guard[1], 0xee);
        EXPECT_EQ(ReadLong(), 7); // the next item follows
        blk.Restore();
        _ReadShort(Addr(guard));
        int16_t s;
        std::memcpy(&s, guard, 2);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(guard[2], 0xee);
        blk.Restore();
        _ReadLong(Addr(guard));
        int32_t l;
        std::memcpy(&l, guard, 4);
        EXPECT_EQ(l, c.l);
        EXPECT_EQ(guard[4], 0xee);
    }
}

TEST(ReadData, RealsAndBooleans) {
    Block blk({"2.5", "-1e3", "0x1F", "12"});
    blk.Restore();
    double d = 0;
    for (double expected : {2.5, -1000.0, 31.0, 12.0}) {
        _ReadFlt(Addr(&d));
        EXPECT_DOUBLE_EQ(d, expected);
    }
    // Items beginning with 1, t or T give 1, whatever follows; 0, f, yes and the empty-string mark
    // give 0.
    Block bools({"1", "0", "t", "T", "f", "true", "yes", "\x80"});
    bools.Restore();
    for (unsigned char expected : {1, 0, 1, 1, 0, 1, 0, 0}) {
        unsigned char b = 0xee;
        _ReadBool(Addr(&b));
        EXPECT_EQ(b, expected);
    }
}

// A NUL is stored when there is room for it, and bytes behind it keep their #. The third read
// takes four characters of longitem, yet the fourth read gets next: the unread rest of an item is
// dropped, not kept for the following read.
TEST(ReadData, StringsWithEmptyMarkAndCapacity) {
    Block blk({"ab", "\x80", "longitem", "next"});
    blk.Restore();
    const struct {
        long len;
        std::string stored; // the 5 bytes of the target afterwards
    } reads[] = {
        {5, std::string("ab\0##", 5)},
        {5, std::string("\0####", 5)}, // the empty-string mark
        {4, "long#"},                    // first len characters, no NUL
        {5, std::string("next\0", 5)},
        {2, "ab###"},                    // the block starts again
        {0, "#####"},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.len);
        char target[5];
        std::memset(target, '#', sizeof target);
        _ReadStr(Addr(target), r.len);
        EXPECT_EQ(std::string(target, 5), r.stored);
    }
}

TEST(ReadData, PastTheEndStartsAgainAtRestorePoint) {
    Block blk({"1", "2", "3"});
    blk.Restore();
    for (int32_t expected : {1, 2, 3, 1, 2}) EXPECT_EQ(ReadLong(), expected);
    // After the end, reading goes back to the restore point and not to the start of the block, so
    // item 1 does not come up again.
    blk.Restore(1);
    for (int32_t expected : {2, 3, 2, 3}) EXPECT_EQ(ReadLong(), expected);
}

TEST(ReadData, NoItemsToRead) {
    {
        SCOPED_TRACE("block without items");
        // The block is a single NUL, so going back to the restore point meets the end again. The
        // read has to give up there with zero or an empty string and leave _DataPtr where it was.
        Block empty({});
        empty.Restore();
        EXPECT_EQ(ReadLong(), 0);
        EXPECT_EQ(_DataPtr, empty.bytes.data());
        char s[3] = {'x', 'y', 'z'};
        _ReadStr(Addr(s), 3);
        EXPECT_EQ(s[0], 0);
        EXPECT_EQ(s[1], 'y');
        EXPECT_EQ(_DataPtr, empty.bytes.data());
    }
    {
        SCOPED_TRACE("no block selected");
        // Without a block there is nothing to go back to either. The targets below start out
        // nonzero, so the zeros must come from the calls.
        _DataPtr = nullptr;
        _DataPtrSaf = nullptr;
        EXPECT_EQ(ReadLong(), 0);
        unsigned char b = 0xee;
        _ReadBool(Addr(&b));
        EXPECT_EQ(b, 0);
        double d = 1;
        _ReadFlt(Addr(&d));
        EXPECT_EQ(d, 0.0);
    }
}

} // namespace
