// The type library text as the test container reads it: members in interface order, each
// accessor with the number of arguments a call passes, how many of those are optional and its
// signature; help strings, commas and all, change none of it.
#include "type_library.h"

#include <gtest/gtest.h>

namespace tabrix::tc {
namespace {

TEST(TypeLibraryTest, EntriesCountTheirArguments) {
    // The text sets traps for a reader that merely searches for words: the help strings hold
    // commas, and the one on the propget entry also says propput. An empty dispinterface follows
    // the interface and must add no member.
    const TypeLibrary library = TypeLibrary::Parse(R"(
    typedef [helpstring("Borders: none, inset")] enum {
        tbNoBorder = 0,
        tbInset = 1
    } tbBorderStyleEnum;
    interface _Tabrix : IDispatch {
        [id(22), propget, helpstring("The count of columns, propput and all")] HRESULT Cols([out, retval] short* pVal);
        [id(22), propput, helpstring("The count of columns, propput and all")] HRESULT Cols([in] short newVal);
        [id(3), propput] HRESULT CellBackColor([in] short Row, [in] short Col, [in] OLE_COLOR newVal);
        [id(40), propputref] HRESULT Font([in] IFontDisp** newVal);
        [id(86)] HRESULT ClearCol([in] short Col, [in, optional] VARIANT_BOOL AlsoFixedCells);
        [id(96)] HRESULT GetPictureGrid([in] short x, [in, out] short* y, [in] short Width, [in, out] short* Height, [in] long PictureHdc, [in, optional, defaultvalue(13369376)] long dwRop);
        [id(102)] HRESULT IsEditMode([out, retval] VARIANT_BOOL* pVal);
        [id(-552)] HRESULT ShowAbout();
    };
    dispinterface __Tabrix { methods: };
    )");
    // Params counts what a caller passes: an [out, retval] parameter is left out, the new value of
    // a put is counted, and so are optional ones. CellBackColor thus has 3, for Row, Col and
    // newVal, and ClearCol has 2, of which 1 is optional.
    struct Expected {
        const char* Name;
        const char* Kind;
        DISPID Id;
        int Params;
        int Optional;
        const char* Signature;
    };
    // The get and the put of Cols are separate entries that share id 22. In a signature the retval
    // parameter becomes the "As" type and loses one star, and in and out are dropped, while
    // optional and defaultvalue stay. IsEditMode returns a value but has no propget, so it remains
    // a method.
    const Expected expected[] = {
        {"Cols", "get", 22, 0, 0, "() As short"},
        {"Cols", "put", 22, 1, 0, "(short newVal)"},
        {"CellBackColor", "put", 3, 3, 0, "(short Row, short Col, OLE_COLOR newVal)"},
        {"Font", "putref", 40, 1, 0, "(IFontDisp** newVal)"},
        {"ClearCol", "method", 86, 2, 1, "(short Col, [optional] VARIANT_BOOL AlsoFixedCells)"},
        {"GetPictureGrid", "method", 96, 6, 1,
         "(short x, short* y, short Width, short* Height, long PictureHdc, [optional, "
         "defaultvalue(13369376)] long dwRop)"},
        {"IsEditMode", "method", 102, 0, 0, "() As VARIANT_BOOL"},
        {"ShowAbout", "method", -552, 0, 0, "()"},
    };
    // The loop indexes both lists by position, so a different length has to stop the test before
    // it reads past the end.
    ASSERT_EQ(library.Members().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TypeEntry& m = library.Members()[i];
        EXPECT_EQ(m.Name, expected[i].Name);
        EXPECT_EQ(m.Kind, expected[i].Kind) << m.Name;
        EXPECT_EQ(m.Id, expected[i].Id) << m.Name;
        EXPECT_EQ(m.Params, expected[i].Params) << m.Name << ' ' << m.Kind;
        EXPECT_EQ(m.Optional, expected[i].Optional) << m.Name << ' ' << m.Kind;
        EXPECT_EQ(m.Signature, expected[i].Signature) << m.Name << ' ' << m.Kind;
    }
    // Enumeration constants are looked up by their own name, without the name of the enum.
    EXPECT_EQ(library.Constant("tbInset"), 1);
}

} // namespace
} // namespace tabrix::tc
