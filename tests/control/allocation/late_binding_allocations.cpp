// A late-bound put or get of a number or a colour, by a dispatch id the host looked up once,
// allocates nothing: not for finding the member, not for its arguments or result, not in the
// cell's storage when the format it asks for is already held. Counts every operator new in
// this executable while the calls run.
#include "control/control_fixture.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<bool> Counting{false};
std::atomic<std::size_t> Allocations{0};

// Out of line, so that the compiler does not pair a free() with an inlined operator new.
[[gnu::noinline]] void Release(void* block) noexcept {
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) {
    if (Counting.load(std::memory_order_relaxed)) Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}

namespace tabrix {
namespace {

TEST(LateBindingAllocationTest, NumberAndColourPutsAndGetsAllocateNothing) {
    testing::HostedControl host;
    _Tabrix& object = host.Object();
    host.Put("Rows", {Variant::I2(20)});
    host.Put("Cols", {Variant::I2(5)});
    // Both colours are held by other cells, so that cell (3, 3) moves between held formats.
    host.Put("CellBackColor", {Variant::I2(1), Variant::I2(1), Variant::I4(255)});
    host.Put("CellBackColor", {Variant::I2(1), Variant::I2(2), Variant::I4(254)});

    struct Call {
        const char* name;
        WORD flags;
        std::vector<Variant> args; // the last one alternates with other for a put
        Variant other;
    };
    const Call calls[] = {
        {"CellBackColor",
         DISPATCH_PROPERTYPUT,
         {Variant::I2(3), Variant::I2(3), Variant::I4(255)},
         Variant::I4(254)},
        // A colour that converts: a double, and a text (lent, then parsed).
        {"CellBackColor",
         DISPATCH_PROPERTYPUT,
         {Variant::I2(3), Variant::I2(3), Variant::R8(255)},
         Variant::R8(254)},
        {"CellBackColor",
         DISPATCH_PROPERTYPUT,
         {Variant::I2(3), Variant::I2(3), Variant::String("255")},
         Variant::String("254")},
        {"CellBackColor", DISPATCH_PROPERTYGET, {Variant::I2(3), Variant::I2(3)}, {}},
        {"CellFontSize", DISPATCH_PROPERTYGET, {Variant::I2(3), Variant::I2(3)}, {}},
        {"Rows", DISPATCH_PROPERTYGET, {}, {}},
        {"FixedRows", DISPATCH_PROPERTYGET, {}, {}},
    };
    for (const Call& call : calls) {
        const std::string names[] = {call.name};
        DISPID id = DISPID_UNKNOWN;
        ASSERT_EQ(object.GetIDsOfNames(names, std::span<DISPID>(&id, 1)), S_OK);
        std::vector<Variant> args[2] = {call.args, call.args};
        if (!args[1].empty() && call.flags == DISPATCH_PROPERTYPUT) args[1].back() = call.other;
        Variant result;
        EXCEPINFO info;
        HRESULT hr = object.Invoke(id, call.flags, DISPPARAMS{args[1]}, &result, &info);

        Allocations = 0;
        Counting = true;
        for (int i = 0; i < 10; ++i)
            hr |= object.Invoke(id, call.flags, DISPPARAMS{args[i % 2]}, &result, &info);
        Counting = false;
        EXPECT_EQ(hr, S_OK) << call.name;
        EXPECT_EQ(Allocations.load(), 0u)
            << call.name << (call.flags == DISPATCH_PROPERTYPUT ? " put" : " get");
    }
    // The puts took effect: the last one of each pair stored the other colour.
    EXPECT_EQ(host.Get("CellBackColor", {Variant::I2(3), Variant::I2(3)}).AsI4(), 254);
}

} // namespace
} // namespace tabrix
