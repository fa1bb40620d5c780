// Late-bound calls on one control, interleaved with what a user and the host do to it. The
// control is made through the library's entry points and driven by dispatch id from the type
// library's member list, with arguments taken from a table of values hosts get wrong: the edges
// of each integer type, halves, NaN, huge and empty text, hex text, dates, objects of the wrong
// kind, arrays. Errors the members raise are what they are for and are ignored; what counts is
// a crash, a sanitizer report, an exception other than an automation error escaping, or a
// drawing object or window left behind once the control is gone.
//
// The input format is in call_sequence_format.h.
#include "call_sequence_format.h"
#include "fuzz_support.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/picture.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/platform/window.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tabrix::fuzz {
namespace {

// Long enough to be cheap: each input must run in a few milliseconds.
constexpr int MaxSteps = 64;
// Rows times columns stay below this, so that no input asks for gigabytes of cells.
constexpr long MaxCells = 200000;

// A 2 x 2 bitmap and a 2 x 2 icon, written byte by byte.
std::vector<std::uint8_t> TinyBmp() {
    std::vector<std::uint8_t> f = {'B', 'M', 70, 0, 0,  0, 0, 0, 0, 0, 54, 0, 0, 0,        // file header
                                   40,  0,   0,  0, 2,  0, 0, 0, 2, 0, 0,  0, 1, 0, 24, 0, // info header
                                   0,   0,   0,  0, 16, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,
                                   0,   0,   0,  0, 0,  0, 0, 0};
    const std::uint8_t rows[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    f.insert(f.end(), rows, rows + 16);
    return f;
}

std::vector<std::uint8_t> TinyIcon() {
    std::vector<std::uint8_t> f = {
        0,  0, 1, 0, 1, 0,                                   // directory
        2,  2, 0, 0, 1, 0, 32, 0, 64, 0, 0, 0, 22, 0, 0,  0, // entry: 64 bytes at 22
        40, 0, 0, 0, 2, 0, 0,  0, 4,  0, 0, 0, 1,  0, 32, 0, // header, doubled height
        0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::uint8_t colour[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0};
    f.insert(f.end(), colour, colour + 16);
    const std::uint8_t mask[8] = {0x40, 0, 0, 0, 0, 0, 0, 0}; // one transparent pixel
    f.insert(f.end(), mask, mask + 8);
    return f;
}

Variant FontValue(const FontDesc& desc) {
    return Variant::Dispatch(CreateStdFont(desc).As<IDispatch>(IID_IFontDisp));
}

Variant PictureValue(const std::vector<std::uint8_t>& bytes) {
    return Variant::Dispatch(LoadPictureFromBytes(bytes).As<IDispatch>(IID_IPictureDisp));
}

Variant ArrayValue(LONG lower, std::vector<Variant> items) {
    return Variant::Array(SafeArray(lower, std::move(items)));
}

// A memory device context of the host's with a small bitmap, for members that draw into one.
class HostDc {
public:
    HostDc()
        : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(64, 48, 1, 32, nullptr)),
          original_(SelectObject(dc_, bitmap_)) {}
    ~HostDc() {
        SelectObject(dc_, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HostDc(const HostDc&) = delete;
    HostDc& operator=(const HostDc&) = delete;
    HDC Handle() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ original_;
};

// What the host lends the members during one input.
struct Lent {
    IDispatch& Control;
    HDC Dc;
    HWND Window;
};

Variant Hostile(HostileValue v, const Lent& lent) {
    using H = HostileValue;
    // clang-format off
    switch (v) {
    case H::Empty: return Variant();
    case H::Null: return Variant::Null();
    case H::Missing: return Variant::Missing();
    case H::I2Max: return Variant::I2(32767);
    case H::I2Min: return Variant::I2(-32768);
    case H::I2MinPlus1: return Variant::I2(-32767);
    case H::I4U16Max: return Variant::I4(65535);
    case H::I4Max: return Variant::I4(std::numeric_limits<std::int32_t>::max());
    case H::I4Min: return Variant::I4(std::numeric_limits<std::int32_t>::min());
    case H::R8U32Max: return Variant::R8(4294967295.0);
    case H::R8ColourHigh: return Variant::R8(2147483663.0);
    case H::R8Huge: return Variant::R8(1e300);
    case H::R8NegHuge: return Variant::R8(-1e300);
    case H::R8NaN: return Variant::R8(std::numeric_limits<double>::quiet_NaN());
    case H::R8Infinity: return Variant::R8(std::numeric_limits<double>::infinity());
    case H::R8Half: return Variant::R8(0.5);
    case H::R8TwoHalf: return Variant::R8(2.5);
    case H::R8NegHalf: return Variant::R8(-0.5);
    case H::R8I2MaxHalf: return Variant::R8(32767.5);
    case H::R4Max: return Variant::R4(std::numeric_limits<float>::max());
    case H::Currency: return Variant::Currency(std::numeric_limits<std::int64_t>::max());
    case H::Byte255: return Variant::Byte(255);
    case H::BoolTrue: return Variant::Bool(true);
    case H::BoolFalse: return Variant::Bool(false);
    case H::SysColourWindow: return Variant::I4(static_cast<std::int32_t>(0x80000005u));
    case H::SysColourBeyond: return Variant::I4(static_cast<std::int32_t>(0x800000FFu));
    case H::ColourWhite: return Variant::I4(0x00FFFFFF);
    case H::ColourBeyond: return Variant::I4(0x01000000);
    case H::DateZero: return Variant::Date(0);
    case H::DateLast: return Variant::Date(2958465.999988426);
    case H::DateFirst: return Variant::Date(-657434);
    case H::DateHuge: return Variant::Date(1e10);
    case H::StringEmpty: return Variant::String("");
    case H::StringLong: return Variant::String(std::string(70000, 'W'));
    case H::StringLines: return Variant::String("one\r\ntwo\nthree\rfour words wrap here");
    case H::StringHexFFFF: return Variant::String("&HFFFF");
    case H::StringHex8000: return Variant::String("&H8000");
    case H::StringOctal: return Variant::String("&O777");
    case H::StringExponent: return Variant::String("1e10");
    case H::StringSpaced: return Variant::String(" 12 ");
    case H::StringThousands: return Variant::String("1,000");
    case H::StringTrue: return Variant::String("True");
    case H::StringWord: return Variant::String("abc");
    case H::StringUnicode: return Variant::String("\xC3\xA9t\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x99\x82");
    case H::StringPrefixes: return Variant::String("&&x&");
    case H::StringDate: return Variant::String("12/22/2026 2:30 PM");
    case H::ErrorValue: return Variant::Error(static_cast<HRESULT>(0x800A0005u));
    case H::FontDefault: return FontValue({});
    case H::FontOdd: {
        FontDesc odd;
        odd.Name = "";
        odd.Size = CY{0};
        odd.Weight = 1000;
        odd.Italic = odd.Underline = odd.Strikethrough = true;
        return FontValue(odd);
    }
    case H::PictureBitmap: return PictureValue(TinyBmp());
    case H::PictureIcon: return PictureValue(TinyIcon());
    case H::PictureEmpty: return PictureValue({});
    case H::Nothing: return Variant::Dispatch(nullptr);
    case H::ControlItself: return Variant::Dispatch(&lent.Control);
    case H::ArrayEmpty: return ArrayValue(0, {});
    case H::ArraySmall: return ArrayValue(0, {Variant::I2(1), Variant::I2(2), Variant::I2(3)});
    case H::ArrayHostile:
        return ArrayValue(0, {Variant::I2(-1), Variant::I2(32767), Variant::String("x"), Variant::Null(), Variant(),
                              Variant::R8(1e300)});
    case H::ArrayNested: return ArrayValue(0, {Variant::I2(1), ArrayValue(0, {Variant::I2(2)})});
    case H::ArrayLowBound: return ArrayValue(-5, {Variant::I2(0), Variant::I2(1), Variant::I2(2)});
    case H::ArrayLong: {
        std::vector<Variant> items;
        for (short i = 1; i <= 300; ++i) items.push_back(Variant::I2(i));
        return ArrayValue(1, std::move(items));
    }
    case H::DeviceContext: return Variant::I4(static_cast<std::int32_t>(lent.Dc));
    case H::HostWindow: return Variant::I4(static_cast<std::int32_t>(lent.Window));
    case H::End: break;
    }
    // clang-format on
    return Variant();
}

Variant DecodeValue(std::uint8_t code, const Lent& lent) {
    int k = code & 0x7F;
    if (k < SmallCount) return Variant::I2(static_cast<short>(SmallFirst + k));
    k = SmallCount + (k - SmallCount) % (ValueCount - SmallCount);
    return Hostile(static_cast<HostileValue>(k), lent);
}

WORD Flags(const tc::TypeEntry& m) {
    if (m.Kind == "get") return DISPATCH_PROPERTYGET;
    if (m.Kind == "put") return DISPATCH_PROPERTYPUT;
    if (m.Kind == "putref") return DISPATCH_PROPERTYPUTREF;
    return DISPATCH_METHOD;
}

constexpr int StartWidth = 400; // the control's window when a session starts
constexpr int StartHeight = 300;

class Session {
public:
    Session() : host_(Library(), StartWidth, StartHeight, nullptr) {
        // The hosted control destroys the windows of this list after the control is gone.
        host_.HostWindows().push_back(
            CreateWindowExA(0, "FuzzHost", "", WS_CHILD, 0, 0, 0, 0, host_.Container().Hwnd()));
    }

    void Run(InputReader& in) {
        host_.StartNew();
        for (int step = 0; step < MaxSteps && !in.AtEnd(); ++step) {
            const std::uint8_t op = in.Byte();
            if (op < ActionBase) {
                Call(op, in);
            } else {
                try {
                    Act(static_cast<Action>((op - ActionBase) % static_cast<int>(Action::ActionCount)), in);
                } catch (const AutomationError&) {
                    // The control raised an error out of the user's action: the host shows it
                    // as a run-time error and goes on.
                } catch (...) {
                    EscapedException("call_sequence", "a host action");
                }
            }
        }
        // Whatever the steps left, it is painted once more.
        Invoke(Id("Refresh"), DISPATCH_METHOD, {});
    }

private:
    const std::vector<tc::TypeEntry>& Members() const { return Library().Types().Members(); }

    DISPID Id(const char* name) {
        std::string names[] = {name};
        DISPID id = DISPID_UNKNOWN;
        host_.Object().GetIDsOfNames(names, std::span<DISPID>(&id, 1));
        return id;
    }

    HRESULT Invoke(DISPID id, WORD flags, std::span<const Variant> args, Variant* result = nullptr) {
        EXCEPINFO info;
        try {
            return host_.Object().Invoke(id, flags, DISPPARAMS{args}, result, &info);
        } catch (...) {
            EscapedException("call_sequence", "Invoke");
        }
    }

    std::optional<long> Count(const char* name) {
        Variant value;
        if (Failed(Invoke(Id(name), DISPATCH_PROPERTYGET, {}, &value))) return std::nullopt;
        return value.ToI4();
    }

    // The number an argument gives as a 16-bit parameter, as the member would convert it.
    static std::optional<long> AsShort(const Variant& v) {
        try {
            return v.Deref().ToI2();
        } catch (const AutomationError&) {
            return std::nullopt;
        }
    }

    // Whether a call would grow the grid beyond MaxCells; a call whose arguments do not convert
    // fails before it changes anything and may go ahead.
    bool TooManyCells(const std::string& name, std::span<const Variant> args) {
        const bool rows = name == "Rows" || name == "InsertRows";
        const bool cols = name == "Cols" || name == "InsertCols";
        if (!rows && !cols) return false;
        const std::optional<long> rowCount = Count("Rows");
        const std::optional<long> colCount = Count("Cols");
        if (!rowCount || !colCount) return false;
        long newRows = *rowCount;
        long newCols = *colCount;
        long& changed = rows ? newRows : newCols;
        if (name == "Rows" || name == "Cols") {
            if (args.empty()) return false;
            const std::optional<long> n = AsShort(args.back());
            if (!n) return false;
            changed = *n;
        } else {
            const Variant* countArg = args.size() >= 2 && !args[1].IsMissing() ? &args[1] : nullptr;
            const std::optional<long> n = countArg ? AsShort(*countArg) : std::optional<long>(1);
            if (!n) return false;
            changed += *n;
        }
        return newRows * newCols > MaxCells;
    }

    void Call(std::uint8_t op, InputReader& in) {
        const tc::TypeEntry& member = Members()[in.Word() % Members().size()];
        const int omitted = std::min(op & 3, member.Optional);
        const auto count = static_cast<std::size_t>(member.Params - omitted);
        // By-reference arguments point into `storage`, which must not move while the call runs.
        std::vector<Variant> storage(count);
        std::vector<Variant> args(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t code = in.Byte();
            storage[i] = DecodeValue(code, Lent{host_.Object(), dc_.Handle(), host_.HostWindows().front()});
            args[i] = code & ByReference ? Variant::ByRef(&storage[i]) : storage[i];
        }
        if (member.Kind != "get" && TooManyCells(member.Name, args)) return;
        Variant result;
        Invoke(member.Id, Flags(member), args, &result);
    }

    static float Coordinate(InputReader& in) { return Coordinates[in.Pick(Coordinates.size())]; }
    static int Position(InputReader& in) { return Positions[in.Pick(Positions.size())]; }

    // A user can only reach windows that are on the screen.
    static bool Reachable(IChildControl* child) {
        if (!child || child->Kind() == ChildKind::Timer || child->Kind() == ChildKind::Image) return false;
        return IsWindowVisible(static_cast<IChildWindow*>(child)->Hwnd()) != 0;
    }

    void Act(Action action, InputReader& in) {
        HeadlessContainer& c = host_.Container();
        switch (action) {
        case Action::Resize: {
            // The background picture's buffer only grows, to the widest and the tallest view the
            // control had: the largest width and the largest height so far together stay within
            // the bound, so that an input measures the control rather than the memory limit.
            const int width = Sizes[in.Pick(Sizes.size())];
            int height = Sizes[in.Pick(Sizes.size())];
            const long widest = std::max<long>(widest_, width);
            if (widest > 0 && widest * std::max<long>(tallest_, height) > MaxPixels)
                height = std::min(height, static_cast<int>(MaxPixels / widest));
            if (widest > 0 && widest * std::max<long>(tallest_, height) > MaxPixels) break;
            widest_ = std::max(widest_, width);
            tallest_ = std::max(tallest_, height);
            host_.Resize(width, height);
            break;
        }
        case Action::Scroll: {
            const std::uint8_t how = in.Byte();
            const bool vertical = how & 1;
            const auto kind = static_cast<ScrollAction>((how >> 1) % 7);
            const int position = Position(in);
            IChildControl* bar = c.FindChild(vertical ? "scrV" : "scrH");
            if (!Reachable(bar)) break;
            c.Scroll(*static_cast<IScrollBar*>(bar), kind, position);
            break;
        }
        case Action::Pointer: {
            const std::uint8_t kind = in.Byte() % 5;
            const auto button = static_cast<short>(in.Byte() % 8);
            const auto shift = static_cast<short>(in.Byte() % 8);
            const float x = Coordinate(in);
            const float y = Coordinate(in);
            if (kind == 0) c.MouseDown(button, shift, x, y);
            if (kind == 1) c.MouseMove(button, shift, x, y);
            if (kind == 2) c.MouseUp(button, shift, x, y);
            if (kind == 3) c.Click();
            if (kind == 4) c.DblClick();
            break;
        }
        case Action::LeftClick: {
            const float x = Coordinate(in);
            const float y = Coordinate(in);
            c.MouseMove(0, 0, x, y);
            c.MouseDown(1, 0, x, y);
            c.MouseUp(1, 0, x, y);
            c.Click();
            break;
        }
        case Action::ChildPointer: {
            const std::uint8_t which = in.Byte();
            const std::uint8_t kind = in.Byte() % 4;
            const auto button = static_cast<short>(in.Byte() % 4);
            const float x = Coordinate(in);
            const float y = Coordinate(in);
            std::vector<IChildWindow*> windows;
            for (IChildControl* child : c.Children())
                if (Reachable(child)) windows.push_back(static_cast<IChildWindow*>(child));
            if (windows.empty()) break;
            IChildWindow& child = *windows[which % windows.size()];
            if (kind == 3) {
                c.ChildClick(child);
            } else {
                const PointerEvent event = kind == 0   ? PointerEvent::Down
                                           : kind == 1 ? PointerEvent::Move
                                                       : PointerEvent::Up;
                c.ChildPointer(child, event, button, 0, x, y);
            }
            break;
        }
        case Action::Key: {
            const std::uint8_t kind = in.Byte() % 4;
            const short key = Keys[in.Pick(Keys.size())];
            const auto shift = static_cast<short>(in.Byte() % 8);
            if (kind == 0 || kind == 3) c.KeyDown(key, shift);
            if (kind == 1 || kind == 3) c.KeyPress(key);
            if (kind == 2 || kind == 3) c.KeyUp(key, shift);
            break;
        }
        case Action::Focus:
            c.Focus();
            break;
        case Action::Blur:
            c.Blur();
            break;
        case Action::Tick: {
            const int times = in.Byte() % 4 + 1;
            for (int i = 0; i < times && c.Tick(); ++i) {
            }
            break;
        }
        case Action::Wait:
            c.Wait(Waits[in.Pick(Waits.size())]);
            break;
        case Action::Pick: {
            const int index = Position(in);
            IChildControl* combo = c.FindChild("cboTmp");
            if (Reachable(combo)) c.Pick(*static_cast<IComboBox*>(combo), index);
            break;
        }
        case Action::Cursor: {
            const float x = Coordinate(in);
            const float y = Coordinate(in);
            c.MoveCursor(static_cast<int>(x), static_cast<int>(y));
            break;
        }
        case Action::CursorOutside:
            c.MoveCursorOutside();
            break;
        case Action::Snapshot:
            (void)c.Snapshot();
            break;
        case Action::ActionCount:
            break;
        }
    }

    HostDc dc_; // outlives the control, which may still hold its handle
    tc::HostedControl host_;
    int widest_ = StartWidth; // the largest width and height the control's window has had
    int tallest_ = StartHeight;
};

} // namespace
} // namespace tabrix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tabrix::fuzz::Library();
    tabrix::fuzz::LoadTextEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrix::fuzz;
    ResetUserState();
    const LiveResources before = CountLive();
    {
        InputReader in({data, size});
        try {
            Session session;
            session.Run(in);
        } catch (...) {
            EscapedException("call_sequence", "the control's life");
        }
    }
    ExpectNothingLeft(before, "call_sequence");
    return 0;
}
