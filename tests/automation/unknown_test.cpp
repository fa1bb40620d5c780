// QueryInterface over offered interfaces, on an object with two interface bases (so that their
// pointers differ): each id gives exactly its interface's pointer and one new reference, the
// identity is the same from either side, and failures leave a null pointer and the count alone.
#include "tabrix/automation/unknown.h"

#include <gtest/gtest.h>

namespace tabrix {
namespace {

constexpr IID IID_IFirst = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 1}};
constexpr IID IID_ISecond = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 2}};
constexpr IID IID_ISecondAlias = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 3}};
constexpr IID IID_INeither = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 4}};

class IFirst : public IUnknown {
public:
    virtual int First() = 0;

protected:
    ~IFirst() = default;
};

class ISecond : public IUnknown {
public:
    virtual int Second() = 0;

protected:
    ~ISecond() = default;
};

class Both final : public IFirst, public ISecond {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        return QueryOffered(iid, object, Offered<IFirst>{this, {IID_IUnknown, IID_IFirst}},
                            Offered<ISecond>{this, {IID_ISecond, IID_ISecondAlias}});
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    int First() override { return 1; }
    int Second() override { return 2; }

    ULONG refs = 1;
};

TEST(QueryOffered, HandsOutEachInterfaceUnderItsIds) {
    Both both;
    void* const first = static_cast<IFirst*>(&both);
    void* const second = static_cast<ISecond*>(&both);
    ASSERT_NE(first, second);
    const struct {
        const char* name;
        const IID& iid;
        void* expected; // null: not offered
    } cases[] = {
        {"IUnknown", IID_IUnknown, first},
        {"IFirst", IID_IFirst, first},
        {"ISecond", IID_ISecond, second},
        {"ISecond's other id", IID_ISecondAlias, second},
        {"an id nobody offers", IID_INeither, nullptr},
    };
    // Asked through either interface, as a host holding one of them would.
    for (IUnknown* asked : {static_cast<IUnknown*>(static_cast<IFirst*>(&both)),
                            static_cast<IUnknown*>(static_cast<ISecond*>(&both))})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            void* out = &both; // anything but null, to see it cleared
            const ULONG before = both.refs;
            if (c.expected) {
                EXPECT_EQ(asked->QueryInterface(c.iid, &out), S_OK);
                EXPECT_EQ(out, c.expected);
                EXPECT_EQ(both.refs, before + 1);
                both.Release();
            } else {
                EXPECT_EQ(asked->QueryInterface(c.iid, &out), E_NOINTERFACE);
                EXPECT_EQ(out, nullptr);
                EXPECT_EQ(both.refs, before);
            }
        }
    // The pointers handed out are the interfaces themselves, not the object cast another way.
    void* out = nullptr;
    ASSERT_EQ(both.QueryInterface(IID_ISecondAlias, &out), S_OK);
    EXPECT_EQ(static_cast<ISecond*>(out)->Second(), 2);
    both.Release();
    EXPECT_EQ(both.QueryInterface(IID_IFirst, nullptr), E_POINTER);
    EXPECT_EQ(both.refs, 1u);
}

} // namespace
} // namespace tabrix
