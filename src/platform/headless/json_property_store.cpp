#include "platform/headless/json_property_store.h"

#include "platform/headless/json_entry_list.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/font.h"
#include "tabrix/automation/picture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace tabrix {

namespace {

using headless::Json;

inline constexpr int ErrInvalidFileFormat = 321;

[[noreturn]] void RaiseFormat(const std::string& why) {
    throw AutomationError(ErrInvalidFileFormat, "Invalid file format: " + why);
}

// --- base64 (RFC 4648, with padding)

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t b0 = bytes[i];
        const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
        out += Alphabet[(triple >> 18) & 63];
        out += Alphabet[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? Alphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? Alphabet[triple & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) RaiseFormat("base64 length");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t triple = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t sextet = 0;
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
            } else {
                if (padding > 0) RaiseFormat("base64 padding");
                const char* at = std::char_traits<char>::find(Alphabet, 64, c);
                if (!at) RaiseFormat("base64 character");
                sextet = static_cast<std::uint32_t>(at - Alphabet);
            }
            triple = (triple << 6) | sextet;
        }
        out.push_back(static_cast<std::uint8_t>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
    }
    return out;
}

// --- values

bool IsNumeric(VARTYPE vt) {
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_UI1:
    case VT_BOOL:
        return true;
    default:
        return false;
    }
}

// Whether WriteProperty may leave the value out.
bool EqualsDefault(const Variant& value, const Variant& defaultValue) {
    const Variant a = value.Deref();
    const Variant b = defaultValue.Deref();
    if (IsNumeric(a.Vt()) && IsNumeric(b.Vt())) return a.ToR8() == b.ToR8();
    return a == b;
}

Json FontToJson(IFont* font) {
    const FontDesc d = DescribeFont(font);
    return Json{{"name", d.Name},
                {"size", static_cast<double>(d.Size.int64) / 10000.0},
                {"bold", d.Weight > IFont::BoldThreshold},
                {"italic", d.Italic},
                {"underline", d.Underline},
                {"strikethrough", d.Strikethrough},
                {"weight", d.Weight},
                {"charset", d.Charset}};
}

Variant FontFromJson(const Json& j) {
    if (!j.is_object()) RaiseFormat("font");
    FontDesc d;
    d.Name = j.value("name", d.Name);
    d.Size = CY{std::llround(j.value("size", 8.25) * 10000.0)};
    d.Italic = j.value("italic", false);
    d.Underline = j.value("underline", false);
    d.Strikethrough = j.value("strikethrough", false);
    d.Charset = j.value("charset", static_cast<short>(0));
    // The weight decides; a file that gives only "bold" still reads right.
    d.Weight =
        j.contains("weight") ? j["weight"].get<short>() : (j.value("bold", false) ? short{700} : short{400});
    ComPtr<IFont> font = CreateStdFont(d);
    return Variant::Dispatch(font.As<IDispatch>(IID_IFontDisp));
}

Json ValueToJson(const Variant& raw) {
    const Variant v = raw.Deref();
    switch (v.Vt()) {
    case VT_EMPTY:
        return Json{{"type", "Empty"}};
    case VT_NULL:
        return Json{{"type", "Null"}, {"value", nullptr}};
    case VT_I2:
        return Json{{"type", "Integer"}, {"value", v.AsI2()}};
    case VT_I4:
        return Json{{"type", "Long"}, {"value", v.AsI4()}};
    case VT_R4:
        return Json{{"type", "Single"}, {"value", v.AsR4()}};
    case VT_R8:
        return Json{{"type", "Double"}, {"value", v.AsR8()}};
    case VT_CY:
        return Json{{"type", "Currency"}, {"value", static_cast<double>(v.AsCurrency()) / 10000.0}};
    case VT_DATE:
        return Json{{"type", "Date"}, {"value", v.AsDate()}};
    case VT_BSTR:
        return Json{{"type", "String"}, {"value", v.AsString()}};
    case VT_BOOL:
        return Json{{"type", "Boolean"}, {"value", v.AsBool() != 0}};
    case VT_UI1:
        return Json{{"type", "Byte"}, {"value", v.AsByte()}};
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        ComPtr<IUnknown> object = v.AsUnknown();
        if (!object) return Json{{"type", "Nothing"}, {"value", nullptr}};
        if (ComPtr<IFont> font = object.As<IFont>(IID_IFont))
            return Json{{"type", "Font"}, {"value", FontToJson(font.Get())}};
        if (ComPtr<IPicture> picture = object.As<IPicture>(IID_IPicture)) {
            return Json{{"type", "Picture"}, {"value", Base64Encode(SavePictureBytes(picture.Get()))}};
        }
        Raise(Err::TypeMismatch);
    }
    default:
        Raise(Err::TypeMismatch);
    }
}

template <class T>
T Integral(const Json& value) {
    if (!value.is_number_integer()) RaiseFormat("integer expected");
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        RaiseFormat("integer out of range");
    return static_cast<T>(n);
}

double Number(const Json& value) {
    if (!value.is_number()) RaiseFormat("number expected");
    return value.get<double>();
}

Variant ValueFromJson(const Json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) RaiseFormat("entry");
    const std::string type = entry["type"].get<std::string>();
    if (type == "Empty") return Variant();
    if (type == "Null") return Variant::Null();
    if (type == "Nothing") return Variant::Dispatch(nullptr);
    if (!entry.contains("value")) RaiseFormat("value missing");
    const Json& value = entry["value"];
    if (type == "Integer") return Variant::I2(Integral<short>(value));
    if (type == "Long") return Variant::I4(Integral<std::int32_t>(value));
    if (type == "Byte") return Variant::Byte(Integral<std::uint8_t>(value));
    if (type == "Single") return Variant::R4(static_cast<float>(Number(value)));
    if (type == "Double") return Variant::R8(Number(value));
    if (type == "Date") return Variant::Date(Number(value));
    if (type == "Currency")
        return Variant::Currency(static_cast<std::int64_t>(std::llround(Number(value) * 10000.0)));
    if (type == "String") {
        if (!value.is_string()) RaiseFormat("string expected");
        return Variant::String(value.get<std::string>());
    }
    if (type == "Boolean") {
        if (!value.is_boolean()) RaiseFormat("boolean expected");
        return Variant::Bool(value.get<bool>());
    }
    if (type == "Font") return FontFromJson(value);
    if (type == "Picture") {
        if (!value.is_string()) RaiseFormat("picture expected");
        ComPtr<IPicture> picture = LoadPictureFromBytes(Base64Decode(value.get<std::string>()));
        return Variant::Dispatch(picture.As<IDispatch>(IID_IPictureDisp));
    }
    RaiseFormat("unknown type " + type);
}

} // namespace

struct JsonPropertyStore::Document {
    headless::JsonEntryList Entries;
};

JsonPropertyStore::JsonPropertyStore() : doc_(std::make_unique<Document>()) {}
JsonPropertyStore::~JsonPropertyStore() = default;
JsonPropertyStore::JsonPropertyStore(JsonPropertyStore&&) noexcept = default;
JsonPropertyStore& JsonPropertyStore::operator=(JsonPropertyStore&&) noexcept = default;

JsonPropertyStore JsonPropertyStore::FromText(std::string_view text) {
    JsonPropertyStore store;
    std::optional<headless::JsonEntryList> entries = headless::JsonEntryList::Parse(text);
    if (!entries) RaiseFormat("not a JSON object");
    store.doc_->Entries = std::move(*entries);
    return store;
}

JsonPropertyStore JsonPropertyStore::FromFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw AutomationError(Err::FileNotFound);
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, error)) throw AutomationError(Err::PathFileAccess);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AutomationError(Err::PathFileAccess);
    return FromText(text.str());
}

std::string JsonPropertyStore::ToText() const {
    return doc_->Entries.Text() + "\n";
}

void JsonPropertyStore::SaveFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToText();
    if (!out) throw AutomationError(Err::PathFileAccess);
}

bool JsonPropertyStore::Contains(std::string_view name) const {
    return doc_->Entries.Find(name) != nullptr;
}

void JsonPropertyStore::WriteProperty(std::string_view name, const Variant& value,
                                      const Variant& defaultValue) {
    Json entry = ValueToJson(value); // raises before anything changes
    if (EqualsDefault(value, defaultValue)) {
        doc_->Entries.Erase(name);
        return;
    }
    doc_->Entries.Set(name, std::move(entry));
}

Variant JsonPropertyStore::ReadProperty(std::string_view name, const Variant& defaultValue) {
    const Json* entry = doc_->Entries.Find(name);
    if (!entry) return defaultValue.Deref();
    return ValueFromJson(*entry);
}

} // namespace tabrix
