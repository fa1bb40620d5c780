// Writes the seed inputs of the fuzz targets into OUT/call_sequence, OUT/picture_file and
// OUT/property_store: call sequences that build and use a grid the way a host does, small
// valid picture files of every format and depth the decoder reads, and property stores written
// from configured controls. The seeds are made at run time from the same code as the targets
// (member numbers come from this build's type library), so they never go stale.
//
//   make_corpus OUT
#include "automation/picture/picture_files.h"
#include "call_sequence_format.h"
#include "fuzz_support.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/picture.h"
#include "tabrix/platform/json_property_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tabrix::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using H = HostileValue;

// Replaces a file of the same name, so a second run into the same OUT overwrites its seeds. The
// directory must exist already, because ofstream does not create one; main does that before the
// first call.
void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // One test covers opening and writing: a stream that failed to open stays failed through the
    // write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Turns a value into its position in one of the format's tables, since the input stores positions
// and not the values themselves. The match is by ==, so a seed can only use a value that is
// exactly an entry, and the first equal entry wins. The position must fit in a byte. A value the
// table lacks throws, which main reports before it exits with 1.
template <class Table, class T>
std::uint8_t IndexOf(const Table& table, T value) {
    const auto at = std::find(table.begin(), table.end(), value);
    if (at == table.end()) throw std::logic_error("a seed uses a value its table lacks");
    return static_cast<std::uint8_t>(at - table.begin());
}

// Encodes steps in the fuzzer's input format.
class Sequence {
public:
    // A late-bound call on the member of that name and kind ("get", "put", "putref", "method"),
    // each value a Small(n), a Value(HostileValue), either with ByReference.
    Sequence& Call(std::string_view name, std::string_view kind, const std::vector<std::uint8_t>& values,
                   int omitted = 0) {
        // The name alone is not enough to find a member: a property can have separate entries for
        // get, put and putref, so the kind must match too. The position in this list is the
        // member's number in the input, which ties a seed to the type library it was made with.
        const auto& members = Library().Types().Members();
        const auto at = std::find_if(members.begin(), members.end(), [&](const tc::TypeEntry& m) {
            return m.Name == name && m.Kind == kind;
        });
        if (at == members.end())
            throw std::logic_error("no member " + std::string(name) + " " + std::string(kind));
        // The step is laid out as the omitted count, the member number with its low byte first,
        // then the values. Member 300, which is 0x012C, is written as 0x2C, 0x01, the order in
        // which InputReader::Word puts a number together. How many values follow is neither stored
        // nor checked here, so the caller must pass as many as the member needs after the omitted
        // ones.
        const auto index = static_cast<std::uint16_t>(at - members.begin());
        bytes_.push_back(static_cast<std::uint8_t>(omitted));
        bytes_.push_back(static_cast<std::uint8_t>(index));
        bytes_.push_back(static_cast<std::uint8_t>(index >> 8));
        bytes_.insert(bytes_.end(), values.begin(), values.end());
        return *this;
    }
    Sequence& Put(std::string_view name, const std::vector<std::uint8_t>& values) {
        return Call(name, "put", values);
    }
    Sequence& Act(Action action, std::initializer_list<std::uint8_t> operands = {}) {
        // An action's code takes the place that the omitted count has in a call, the first byte of
        // the step. The operands follow unchanged and uncounted, so each wrapper below must give
        // them in the order and number that its action expects.
        bytes_.push_back(Op(action));
        bytes_.insert(bytes_.end(), operands);
        return *this;
    }
    Sequence& Resize(int width, int height) {
        // Width and height are looked up in the same table, so a new size for either one has to be
        // added to Sizes first.
        return Act(Action::Resize, {IndexOf(Sizes, width), IndexOf(Sizes, height)});
    }
    Sequence& LeftClick(float x, float y) {
        return Act(Action::LeftClick, {IndexOf(Coordinates, x), IndexOf(Coordinates, y)});
    }
    // kind: 0 press, 1 move, 2 release.
    Sequence& Pointer(std::uint8_t kind, std::uint8_t button, float x, float y) {
        return Act(Action::Pointer, {kind, button, 0, IndexOf(Coordinates, x), IndexOf(Coordinates, y)});
    }
    Sequence& Drag(float x0, float y0, float x1, float y1) {
        // A press at the start, one move with the button still down, and a release at the point
        // the move reached. The release repeats the end point because each pointer step carries
        // its own position.
        Act(Action::Pointer, {0, 1, 0, IndexOf(Coordinates, x0), IndexOf(Coordinates, y0)});
        Act(Action::Pointer, {1, 1, 0, IndexOf(Coordinates, x1), IndexOf(Coordinates, y1)});
        return Act(Action::Pointer, {2, 1, 0, IndexOf(Coordinates, x1), IndexOf(Coordinates, y1)});
    }
    // ScrollAction order: line up, line down, page up, page down, to, track, release.
    Sequence& Scroll(bool vertical, int action, int position = 0) {
        // Bit 0 tells the bar and the bits above it hold the action: Scroll(true, 4, 10) gives (4
        // << 1) | 1 = 9, and Scroll(false, 3) gives 6. The position is written for line and page
        // steps as well, so its default of 0 must be an entry of Positions.
        return Act(Action::Scroll, {static_cast<std::uint8_t>((action << 1) | (vertical ? 1 : 0)),
                                    IndexOf(Positions, position)});
    }
    Sequence& Key(short code, int shift = 0) {
        return Act(Action::Key, {3, IndexOf(Keys, code), static_cast<std::uint8_t>(shift)});
    }
    // A reference into the sequence itself, valid only while the sequence lives and until the next
    // step is added.
    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};

// Adds the by-reference mark to an encoded value and leaves the rest of the byte as it is, so it
// wraps the result of Small or Value. Applying it twice changes nothing.
constexpr std::uint8_t Ref(std::uint8_t value) {
    return static_cast<std::uint8_t>(value | ByReference);
}

// The order of the list decides the file names: main numbers the sequences from 0. The ten written
// by hand come first, as seed-0 to seed-9, and the type library's members follow from seed-10 in
// library order. A scenario added before the loop therefore shifts the number of every member
// seed.
std::vector<Sequence> CallSeeds() {
    std::vector<Sequence> seeds;
    // Starts each scenario with a grid of the given size and one fixed row and column. The chained
    // calls below return a reference to this temporary, and push_back copies it before the
    // statement ends; a reference kept for longer would dangle.
    auto grid = [](int rows, int cols) {
        Sequence s;
        s.Put("Rows", {Small(rows)})
            .Put("Cols", {Small(cols)})
            .Put("FixedRows", {Small(1)})
            .Put("FixedCols", {Small(1)});
        return s;
    };
    // Texts, a click, keys and both scroll bars.
    seeds.push_back(grid(30, 12)
                        .Put("Text", {Small(1), Small(1), Value(H::StringWord)})
                        .Put("Text", {Small(2), Small(2), Value(H::StringLines)})
                        .Put("Text", {Small(0), Small(3), Value(H::StringUnicode)})
                        .LeftClick(100, 50)
                        .Key(40)
                        .Key(39)
                        .Key(34)
                        .Scroll(true, 1)
                        .Scroll(true, 3)
                        .Scroll(false, 3)
                        .Scroll(true, 4, 10)
                        .Scroll(true, 5, 5)
                        .Scroll(true, 6, 5)
                        .Scroll(false, 0));
    // Sizes of the window, from nothing to wide.
    seeds.push_back(grid(40, 40)
                        .Resize(0, 0)
                        .Resize(1, 1)
                        .Resize(1920, 1024)
                        .Resize(100, 150)
                        .Resize(65535, 64)
                        .Scroll(false, 4, 32767));
    // Cell formats, pictures and fonts.
    seeds.push_back(grid(8, 6)
                        .Put("CellBackColor", {Small(1), Small(1), Value(H::SysColourWindow)})
                        .Put("CellForeColor", {Small(2), Small(1), Value(H::ColourWhite)})
                        .Put("CellFontBold", {Small(1), Small(2), Ref(Value(H::BoolTrue))})
                        .Put("CellFontName", {Small(1), Small(3), Value(H::StringWord)})
                        .Put("CellFontSize", {Small(1), Small(3), Small(20)})
                        .Call("CellPicture", "putref", {Small(2), Small(2), Value(H::PictureBitmap)})
                        .Call("CellPicture", "putref", {Small(3), Small(2), Value(H::PictureIcon)})
                        .Put("CellPictureAlignment", {Small(2), Small(2), Small(16)})
                        .Put("CellStyle", {Small(3), Small(3), Small(2)})
                        .Put("TextAlignment", {Small(1), Small(1), Small(5)})
                        .Call("Font", "putref", {Ref(Value(H::FontOdd))})
                        .Put("GridLineWidth", {Small(3)})
                        .Put("GridLines", {Small(3)})
                        .Call("Refresh", "method", {}));
    // A background picture in each mode under masked cell pictures, the view growing past the
    // prepared background, and cells and areas copied into the host's device context.
    seeds.push_back(
        grid(20, 8)
            .Call("Picture", "putref", {Value(H::PictureBitmap)})
            .Call("CellPicture", "putref", {Small(1), Small(1), Value(H::PictureBitmap)})
            .Put("UseMask", {Small(2)})
            .Put("MaskColor", {Value(H::SysColourWindow)})
            .Put("PictureMode", {Small(1)})
            .Put("PictureMode", {Small(3)})
            .Resize(1920, 1024)
            .Put("ColSpan", {Small(1), Small(1), Small(2)})
            .Call("GetPictureCell", "method", {Small(1), Small(2), Value(H::DeviceContext)}, 1)
            .Call("GetPictureGrid", "method",
                  {Small(0), Ref(Small(0)), Value(H::I2Max), Ref(Value(H::I2Max)), Value(H::DeviceContext),
                   Value(H::I4Max)})
            .Call("Picture", "putref", {Value(H::PictureIcon)})
            .Put("BorderStyle", {Small(1)})
            .Call("GetPositionCell", "method", {Small(3), Small(3), Ref(Small(0)), Ref(Small(0))}));
    // Check boxes, an editor and a combo editor.
    seeds.push_back(grid(6, 5)
                        .Put("CellMode", {Small(1), Small(1), Small(1)})
                        .LeftClick(77.5, 30)
                        .Put("ColMode", {Small(2), Small(3)})
                        .Put("RowMode", {Small(3), Small(4)})
                        .Call("ComboAddItem", "method", {Value(H::StringWord)}, 1)
                        .Call("ComboAddItem", "method", {Value(H::StringLong), Small(0)})
                        .Act(Action::Focus)
                        .LeftClick(150, 50)
                        .Call("EnterEdit", "method", {})
                        .Key(65)
                        .Key(13)
                        .Act(Action::Pick, {IndexOf(Positions, 1)})
                        .Call("ExitEdit", "method", {})
                        .Act(Action::Tick, {3})
                        .Act(Action::Blur));
    // A list combo searched by type-ahead on the clock, and a host's custom editor window.
    seeds.push_back(grid(6, 5)
                        .Put("ColMode", {Small(2), Small(5)})
                        .Put("ColMode", {Small(3), Small(6)})
                        .Call("ComboAddItem", "method", {Value(H::StringWord)}, 1)
                        .Call("ComboAddItem", "method", {Value(H::StringUnicode)}, 1)
                        .Put("CustomhWnd", {Value(H::HostWindow)})
                        .Act(Action::Focus)
                        .LeftClick(200, 50)
                        .Key(65)
                        .Act(Action::Wait, {IndexOf(Waits, 500)})
                        .Key(90)
                        .Key(37)
                        .Key(39)
                        .LeftClick(299, 50)
                        .Key(40)
                        .Call("ExitEdit", "method", {}));
    // Rows and columns moved, copied, hidden, merged and selected.
    seeds.push_back(grid(20, 8)
                        .Call("InsertRows", "method", {Small(2), Small(3)})
                        .Call("DeleteCols", "method", {Small(1)}, 1)
                        .Call("MoveCol", "method", {Small(2), Small(4)})
                        .Call("CopyRow", "method", {Small(1), Small(5)})
                        .Call("HideRow", "method", {Ref(Value(H::ArraySmall))})
                        .Call("ShowRow", "method", {Ref(Value(H::ArraySmall))})
                        .Call("HideCol", "method", {Ref(Value(H::ArrayLowBound))})
                        .Put("ColSpan", {Small(1), Small(1), Small(3)})
                        .Put("RowSpan", {Small(1), Small(1), Small(2)})
                        .Put("SelectMode", {Small(3)})
                        .Drag(30, 30, 200, 150)
                        .Call("Sort", "method", {Ref(Value(H::ArraySmall))}));
    // Widths, heights, percentages, sizing by the pointer and the split bar.
    seeds.push_back(
        grid(10, 10)
            .Put("ColWidth", {Small(1), Small(0)})
            .Put("ColWidthPercent", {Small(2), Small(40)})
            .Put("RowHeight", {Small(2), Value(H::I2Max)})
            .Put("DefaultWidth", {Small(30)})
            .Put("DefaultHeight", {Small(15)})
            .Put("ResizeMode", {Small(3)})
            .Drag(64, 8, 100, 8)
            .Put("SplitCols", {Small(2)})
            .Put("ShowSplit", {Value(H::BoolTrue)})
            .Act(Action::ChildPointer, {0, 0, 1, IndexOf(Coordinates, 100.f), IndexOf(Coordinates, 50.f)})
            .Act(Action::ChildPointer, {0, 1, 1, IndexOf(Coordinates, 150.f), IndexOf(Coordinates, 50.f)})
            .Act(Action::ChildPointer, {0, 2, 1, IndexOf(Coordinates, 150.f), IndexOf(Coordinates, 50.f)}));
    // A column and a row sized from their header borders (a hover first, so that the pointer
    // shows the sizing), the split bar dragged, and fitting to the texts.
    seeds.push_back(
        grid(10, 10)
            .Put("ResizeMode", {Small(3)})
            .Put("SizingRows", {Value(H::BoolTrue)})
            .Put("Text", {Small(2), Small(3), Value(H::StringLines)})
            .Pointer(1, 0, 299, 8)
            .Pointer(0, 1, 299, 8)
            .Pointer(1, 1, 399, 100)
            .Pointer(2, 1, 399, 100)
            .Pointer(1, 0, 30, 64)
            .Pointer(0, 1, 30, 64)
            .Pointer(1, 1, 30, 150)
            .Pointer(2, 1, 30, 150)
            .Put("ShowSplit", {Value(H::BoolTrue)})
            .Put("SplitCols", {Small(2)})
            .Act(Action::ChildPointer, {1, 0, 1, IndexOf(Coordinates, 200.f), IndexOf(Coordinates, 50.f)})
            .Act(Action::ChildPointer, {1, 1, 1, IndexOf(Coordinates, 100.f), IndexOf(Coordinates, 50.f)})
            .Act(Action::ChildPointer, {1, 2, 1, IndexOf(Coordinates, 100.f), IndexOf(Coordinates, 50.f)})
            .Call("AdjustSizeCol", "method", {Small(3)}, 1)
            .Call("AdjustSizeRow", "method", {Small(2), Value(H::BoolTrue)})
            .Call("AutoSizeRows", "method", {Small(2)})
            .Call("GetSizeCell", "method", {Small(2), Small(3), Ref(Small(0)), Ref(Small(0))}));
    // Queries with their results written back through references.
    seeds.push_back(grid(10, 10)
                        .Call("GetCellAtPos", "method", {Small(30), Small(30), Ref(Small(0)), Ref(Small(0))})
                        .Call("GetPositionCell", "method", {Small(2), Small(2), Ref(Small(0)), Ref(Small(0))})
                        .Call("GetSizeCell", "method", {Small(2), Small(2), Ref(Small(0)), Ref(Small(0))})
                        .Call("FixedRows", "get", {})
                        .Put("FixedRows", {Value(H::StringSpaced)})
                        .Put("FirstRow", {Small(5)})
                        .Put("FirstCol", {Small(5)}));
    // One call of every member with small arguments, on a grid with a few rows and columns.
    for (const tc::TypeEntry& m : Library().Types().Members()) {
        // Every member gets a grid of its own, so what one call does to the control cannot change
        // what the next seed tests.
        Sequence s = grid(5, 5);
        std::vector<std::uint8_t> values;
        // Leading arguments are 2 and the last is 1, except for a get, whose arguments are all 2.
        // A put with three parameters gets 2, 2, 1: cell 2, 2 of the 5 by 5 grid and the new value
        // 1. A get with two parameters gets 2, 2, because its last argument is still part of the
        // position.
        for (int i = 0; i < m.Params; ++i)
            values.push_back(Small(i == m.Params - 1 && m.Kind != "get" ? 1 : 2));
        // The last argument of a putref is the object to assign, so the number put there above is
        // replaced: a font for the member named Font, a bitmap picture for any other. The test for
        // an empty list matters because back() on an empty vector is undefined.
        if (m.Kind == "putref" && !values.empty())
            values.back() = Value(m.Name == "Font" ? H::FontDefault : H::PictureBitmap);
        // Call returns an lvalue reference to s, so without the move the whole sequence would be
        // copied. Nothing reads s afterwards; the next round makes a new one.
        seeds.push_back(std::move(s.Call(m.Name, m.Kind, values)));
    }
    return seeds;
}

// Pairs a file name with the file's bytes. The names must differ from each other, since main
// writes them into one directory and a repeated name would overwrite the earlier picture.
std::vector<std::pair<std::string, Bytes>> PictureSeeds() {
    using namespace tabrix::testing;
    // Eight pixels for the 4 by 2 pictures. The top byte takes the values FF, 80, 00 and 40, so
    // the list is not limited to pixels where it is full.
    const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00FFFFFF,
                                               0xFF000000, 0xFFFFFFFF, 0x40808080, 0xFF123456};
    std::vector<std::pair<std::string, Bytes>> seeds;
    seeds.emplace_back("png-4x2.png", PngFile(4, 2, pixels));
    seeds.emplace_back("jpeg-4x2.jpg", JpegFile(4, 2, pixels));
    seeds.emplace_back("bmp-writer-24.bmp", WriterBmpFile(4, 2, pixels, false));
    seeds.emplace_back("bmp-writer-32-bitfields.bmp", WriterBmpFile(4, 2, pixels, true));
    // Each depth yields three files from one description: a bitmap, an icon and a top-down bitmap,
    // 15 in all.
    for (int depth : {1, 4, 8, 24, 32}) {
        DibSpec dib;
        // Rows of a DIB are padded to a multiple of four bytes, and a width of 3 makes that
        // padding count: at 24 bits a row is 9 bytes padded to 12, at 8 bits it is 3 padded to 4.
        // At 32 bits the 12 bytes need none.
        dib.Width = 3;
        dib.Height = 2;
        dib.BitCount = depth;
        if (depth <= 8) dib.Palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
        // Six entries for 3 by 2 pixels. Up to 8 bits they are palette indexes, and only 0 and 1
        // are used so that the same list fits a depth of 1 bit; above that they are the colours
        // themselves.
        dib.Values = depth <= 8
                         ? std::vector<std::uint32_t>{0, 1, 0, 1, 0, 1}
                         : std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF, 0x808080};
        dib.Mask = {0, 1, 0, 0, 0, 1};
        seeds.emplace_back("bmp-" + std::to_string(depth) + ".bmp", BmpFile(dib));
        seeds.emplace_back("ico-" + std::to_string(depth) + ".ico", IcoFile({IconDib(dib)}));
        // Set only after the first two files are built, so those keep the default row order. The
        // description is made anew for each depth, so the setting does not carry over.
        dib.TopDown = true;
        seeds.emplace_back("bmp-" + std::to_string(depth) + "-top-down.bmp", BmpFile(dib));
    }
    // A description with the core header, which the loop above never asks for. Its two palette
    // entries cover the indexes 0 and 1 in Values, and it is used twice below, as a bitmap and
    // inside an icon.
    DibSpec core;
    core.Width = 2;
    core.Height = 2;
    core.BitCount = 8;
    core.CoreHeader = true;
    core.Palette = {0x112233, 0x445566};
    core.Values = {0, 1, 1, 0};
    seeds.emplace_back("bmp-core-8.bmp", BmpFile(core));
    // The one icon file here with two images, of different kinds and sizes: a 4 by 2 PNG and a 2
    // by 2 DIB.
    seeds.emplace_back("ico-png-and-dib.ico", IcoFile({PngFile(4, 2, pixels), IconDib(core)}));
    seeds.emplace_back("gif-4x2.gif",
                       GifFile(4, 2, {0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 2, 0, 1, 2, 0, 1}));
    seeds.emplace_back("gif-transparent.gif",
                       GifFile(4, 2, {0xFF0000, 0x00FF00}, {0, 1, 1, 0, 0, 1, 1, 0}, 1));
    return seeds;
}

// A control configured by `setup`, saved as the control saves itself.
std::string SavedStore(const std::vector<std::pair<std::string, Variant>>& setup) {
    // The control is created at 320 by 200, the size the property store target uses for its own
    // controls. The host must outlive the reference taken from it below, and the properties are
    // written while it is still alive.
    tc::HostedControl host(Library(), 320, 200, nullptr);
    host.StartNew();
    IDispatch& control = host.Object();
    // Finds a property's number by its name at run time, one name per call, so the setup lists can
    // be written with plain names.
    auto id = [&](const std::string& name) {
        std::string names[] = {name};
        DISPID dispid = DISPID_UNKNOWN;
        control.GetIDsOfNames(names, std::span<DISPID>(&dispid, 1));
        return dispid;
    };
    // Properties are set in the order listed, which is why setup is a vector and not a map: the
    // lists below give Rows and Cols before the properties that depend on the grid's size, such as
    // FixedRows or FirstRow.
    for (const auto& [name, value] : setup) {
        // Objects such as the font and the picture are assigned by reference and all other values
        // by a plain put, the same split as between "putref" and "put" in the call sequences.
        const bool object = value.IsObject();
        EXCEPINFO info;
        control.Invoke(id(name), object ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT,
                       DISPPARAMS{{&value, 1}}, nullptr, &info);
    }
    JsonPropertyStore store;
    host.Container().WriteProperties(store);
    return store.ToText();
}

// Five saved controls, numbered by main in this order: one left as created, one with grid sizes
// and lines, one with a font and colours, one with a picture and the interaction modes, and one
// scrolled grid. Each comes from a control of its own, so no setting leaks from one store into the
// next.
std::vector<std::string> StoreSeeds() {
    const auto picture = [](const Bytes& bytes) {
        return Variant::Dispatch(LoadPictureFromBytes(bytes).As<IDispatch>(IID_IPictureDisp));
    };
    FontDesc bold;
    bold.Name = "DejaVu Serif";
    // CY counts in ten-thousandths, so 120000 is a size of 12 points.
    bold.Size = CY{120000};
    bold.Weight = 700;
    bold.Italic = true;
    const Variant font = Variant::Dispatch(CreateStdFont(bold).As<IDispatch>(IID_IFontDisp));
    const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // Two values here need care. 0x8000000F does not fit a signed 32-bit number, hence the cast,
    // which keeps the bits and gives -2147483633; the high bit marks a system colour, here number
    // 15. The last store has 300 by 30 cells, about 9000, far below the four million above which
    // the property store target leaves an input out, and its first row and column lie inside the
    // grid.
    return {
        SavedStore({}),
        SavedStore({{"Rows", Variant::I2(12)},
                    {"Cols", Variant::I2(7)},
                    {"FixedRows", Variant::I2(1)},
                    {"FixedCols", Variant::I2(2)},
                    {"DefaultWidth", Variant::I2(40)},
                    {"DefaultHeight", Variant::I2(18)},
                    {"GridLines", Variant::I4(3)},
                    {"GridLineWidth", Variant::I2(2)},
                    {"BorderStyle", Variant::I4(1)}}),
        SavedStore({{"Font", font},
                    {"BackColor", Variant::I4(0x00C0FFEE)},
                    {"DefaultBkColor", Variant::I4(static_cast<std::int32_t>(0x8000000F))},
                    {"FocusRect", Variant::Bool(false)},
                    {"Redraw", Variant::Bool(false)}}),
        SavedStore({{"Picture", picture(testing::PngFile(2, 2, pixels))},
                    {"PictureMode", Variant::I4(3)},
                    {"UseMask", Variant::I4(1)},
                    {"MaskColor", Variant::I4(0xFFFFFF)},
                    {"ShowSplit", Variant::Bool(true)},
                    {"SizingRows", Variant::Bool(true)},
                    {"SelectMode", Variant::I4(1)},
                    {"ResizeMode", Variant::I4(2)},
                    {"ScrollTrack", Variant::I4(3)}}),
        SavedStore({{"Rows", Variant::I2(300)},
                    {"Cols", Variant::I2(30)},
                    {"FirstRow", Variant::I2(100)},
                    {"FirstCol", Variant::I2(10)}}),
    };
}

} // namespace
} // namespace tabrix::fuzz

// Exit codes are 2 for a wrong command line, 1 when a seed cannot be built or written, and 0 once
// everything is written.
int main(int argc, char** argv) {
    using namespace tabrix::fuzz;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        // The directories come first because WriteFile needs them. One that exists already is
        // accepted, and nothing in it is removed, so a seed from an earlier run whose name is no
        // longer produced stays there.
        for (const char* target : {"call_sequence", "picture_file", "property_store"})
            std::filesystem::create_directories(out / target);
        // All sequences are built before the first one is written, so an unknown member or table
        // value stops the tool before any seed file appears. The list also has to stay alive
        // through the loop, since Data() refers into it.
        const auto calls = CallSeeds();
        for (std::size_t i = 0; i < calls.size(); ++i)
            WriteFile(out / "call_sequence" / ("seed-" + std::to_string(i)), calls[i].Data().data(),
                      calls[i].Data().size());
        for (const auto& [name, bytes] : PictureSeeds())
            WriteFile(out / "picture_file" / name, bytes.data(), bytes.size());
        // Runs last, so if a control fails to save here, the call sequences and pictures are
        // already on disk although the tool returns 1.
        const auto stores = StoreSeeds();
        for (std::size_t i = 0; i < stores.size(); ++i)
            WriteFile(out / "property_store" / ("store-" + std::to_string(i) + ".json"), stores[i].data(),
                      stores[i].size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_corpus: %s\n", e.what());
        return 1;
    }
    return 0;
}
