// The script's built-in functions.
#include "host_text.h"
#include "interpreter.h"
#include "script_errors.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/picture.h"
#include "tabrix/automation/safearray.h"
#include "tabrix/automation/strings.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/window.h"
#include "value_format.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace tabrix::tc {

namespace {

// IsBuiltin accepts exactly these names, and CallBuiltin needs a branch for each one. The last
// branch there runs without testing the name, so a name added here alone would be evaluated as
// CBool.
constexpr std::string_view Builtins[] = {
    "Array", "LoadPicture", "StdFont", "RGB", "Hex",   "TypeName", "CStr",       "CInt",       "CLng",
    "CDbl",  "CBool",       "Chr",     "Len", "MemDC", "Pixel",    "HostWindow", "WindowState"};

// An argument left out between commas still takes a slot in args, so the count alone does not find
// it. The loop raises ArgumentNotOptional for it, before a conversion can see it.
void ExpectCount(const std::vector<Variant>& args, std::size_t count) {
    if (args.size() != count) throw ScriptError(ScriptErr::WrongArguments);
    for (const Variant& a : args) {
        if (a.IsMissing()) throw ScriptError(ScriptErr::ArgumentNotOptional);
    }
}

// Asks object for iid and wraps the answer for the script. QueryInterface returns a pointer that
// already carries a reference, so Adopt takes it over without adding another. The cast from void*
// is valid only if iid names an interface derived from IDispatch, as IFontDisp and IPictureDisp
// are. A null object or a refused interface gives an object Variant that holds nothing, not an
// error.
Variant ObjectOfInterface(IUnknown* object, const IID& iid) {
    void* out = nullptr;
    if (!object || Failed(object->QueryInterface(iid, &out))) return Variant::Dispatch(nullptr);
    auto dispatch = ComPtr<IDispatch>::Adopt(static_cast<IDispatch*>(out));
    return Variant::Dispatch(dispatch);
}

// A code point 0..255 as UTF-8, the automation string's encoding.
std::string CharacterText(std::int32_t code) {
    // Codes up to 127 are one byte in UTF-8, the rest up to 255 take two. Code 233 becomes 0xC0 |
    // 3 = 0xC3, then 0x80 | 41 = 0xA9. The two-byte form would hold up to 0x7FF, but the range
    // check stops at 255.
    if (code < 0 || code > 255) throw AutomationError(Err::InvalidProcedureCall);
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

// Len counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped,
// so the two bytes C3 A9 count as one.
std::int32_t CodePoints(const std::string& text) {
    std::int32_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Scripts hold window handles as plain Long numbers, so a number is checked against the living
// windows before it is used as one.
HWND WindowArgument(const Variant& v) {
    const HWND window = static_cast<HWND>(v.ToI4());
    if (!IsWindow(window)) throw AutomationError(Err::InvalidProcedureCall);
    return window;
}

} // namespace

// "visible L T W H" or "hidden L T W H": the window's own visibility and its rectangle in its
// parent's client coordinates.
std::string WindowStateText(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    // The rectangle comes in screen coordinates. With a parent, its client origin is subtracted: a
    // left edge at 110 under an origin at 100 prints 10. Without one the origin stays 0,0 and
    // screen coordinates are printed.
    POINT origin{0, 0};
    if (HWND parent = GetParent(window)) ClientToScreen(parent, &origin);
    // Reads the window's own style bit, because IsWindowVisible would also report a shown window
    // as hidden while its parent is hidden.
    const bool visible = (GetWindowLongA(window, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) != 0;
    return std::string(visible ? "visible " : "hidden ") + std::to_string(r.left - origin.x) + " " +
           std::to_string(r.top - origin.y) + " " + std::to_string(r.right - r.left) + " " +
           std::to_string(r.bottom - r.top);
}

// A COLORREF keeps red in its lowest byte, so the low byte is printed first: 0x0000FF gives
// "#FF0000". The buffer holds exactly the seven characters and the closing null.
std::string ColourText(COLORREF colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

bool Interpreter::IsBuiltin(const std::string& name) {
    for (std::string_view b : Builtins) {
        if (EqualsIgnoreCase(b, name)) return true;
    }
    return false;
}

Variant Interpreter::CallBuiltin(const std::string& given, std::vector<Variant> args,
                                 const std::string& folder) {
    // Arguments may refer to script variables; each is replaced by the value referred to, so that
    // the branches below test and convert plain values. args is a copy of the caller's list, which
    // also lets Array move it away.
    for (Variant& a : args)
        a = a.Deref();
    const std::string name = LowerCase(given);
    if (name == "array") {
        for (const Variant& a : args) {
            if (a.IsMissing()) throw ScriptError(ScriptErr::ArgumentNotOptional);
        }
        return Variant::Array(SafeArray(0, std::move(args)));
    }
    if (name == "hostwindow") {
        ExpectCount(args, 0);
        // The parent is the script's own window where there is one, else the container's. The
        // child has no WS_VISIBLE and no size, so it starts hidden and empty. Its handle goes into
        // HostWindows, from which ~HostedControl destroys it.
        const HWND parent = window_ ? window_->Hwnd() : host_->Container().Hwnd();
        HWND window = CreateWindowExA(0, "TabrixTcHost", "", WS_CHILD, 0, 0, 0, 0, parent);
        if (!window) throw AutomationError(Err::InvalidProcedureCall);
        host_->HostWindows().push_back(window);
        return Variant::I4(static_cast<std::int32_t>(window));
    }
    if (name == "stdfont") {
        ExpectCount(args, 2);
        FontDesc desc;
        desc.Name = args[0].ToString();
        desc.Size = CY{args[1].ToCurrency()};
        ComPtr<IFont> font = CreateStdFont(desc);
        return ObjectOfInterface(font.Get(), IID_IFontDisp);
    }
    if (name == "rgb") {
        ExpectCount(args, 3);
        std::int32_t colour = 0;
        // Runs from blue to red so that red ends in the lowest byte. RGB(255, 128, 0) goes 0, then
        // 128, then 128 * 256 + 255 = 33023. Parts above 255 count as 255, negative ones raise an
        // error.
        for (int i = 2; i >= 0; --i) {
            std::int32_t part = args[static_cast<std::size_t>(i)].ToI4();
            if (part < 0) throw AutomationError(Err::InvalidProcedureCall);
            colour = colour * 256 + std::min(part, 255);
        }
        return Variant::I4(colour);
    }
    if (name == "memdc") {
        ExpectCount(args, 2);
        const std::int32_t width = args[0].ToI4(), height = args[1].ToI4();
        if (width < 0 || height < 0) throw AutomationError(Err::InvalidProcedureCall);
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateCompatibleBitmap(0, width, height);
        // One of the two may exist when the other failed, so both are released before the error is
        // raised.
        if (!dc || !bitmap) {
            DeleteDC(dc);
            DeleteObject(bitmap);
            throw AutomationError(Err::InvalidProcedureCall);
        }
        // The bitmap must be selected before the fill, since drawing goes to the bitmap the
        // context holds. Starting white, a pixel nothing has painted reads as #FFFFFF. memoryDcs_
        // records the context with its bitmap, and the script gets the context as a number that
        // Pixel accepts.
        SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        memoryDcs_.emplace_back(dc, bitmap);
        return Variant::I4(static_cast<std::int32_t>(dc));
    }
    if (name == "pixel") {
        ExpectCount(args, 3);
        // GetPixel answers CLR_INVALID for a point outside the bitmap, which becomes a script
        // error here and not a colour text.
        COLORREF colour = GetPixel(static_cast<HDC>(args[0].ToI4()), args[1].ToI4(), args[2].ToI4());
        if (colour == CLR_INVALID) throw AutomationError(Err::InvalidProcedureCall);
        return Variant::String(ColourText(colour));
    }
    // The functions left all take one argument, so the count is checked once for them and args[0]
    // is valid from here on.
    ExpectCount(args, 1);
    const Variant& v = args[0];
    if (name == "loadpicture") {
        std::string path = v.ToString();
        // A relative name is taken from the folder the caller passes, not from the process's
        // current directory. An empty name is passed on as it is, because joining it would turn it
        // into the folder's own path.
        if (!path.empty() && std::filesystem::path(path).is_relative()) {
            path = (std::filesystem::path(folder) / path).string();
        }
        ComPtr<IPicture> picture = LoadPicture(path);
        return ObjectOfInterface(picture.Get(), IID_IPictureDisp);
    }
    if (name == "typename") return Variant::String(TypeName(v));
    if (name == "windowstate") return Variant::String(WindowStateText(WindowArgument(v)));
    // Hex and Len of Null are Null. This has to stand before their branches, which would try to
    // convert the value.
    if (v.IsNull() && (name == "hex" || name == "len")) return Variant::Null();
    if (name == "hex") return Variant::String(HexText(v.ToI4()));
    if (name == "len") return Variant::I4(CodePoints(v.ToString()));
    if (name == "chr") return Variant::String(CharacterText(v.ToI4()));
    if (name == "cstr") return Variant::String(v.ToString());
    if (name == "cint") return v.ChangeType(VT_I2);
    if (name == "clng") return v.ChangeType(VT_I4);
    if (name == "cdbl") return v.ChangeType(VT_R8);
    return v.ChangeType(VT_BOOL); // cbool
}

} // namespace tabrix::tc
