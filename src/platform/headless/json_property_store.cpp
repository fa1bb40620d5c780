/*
 * Stores typed property values as JSON entries, each an object with a "type" and mostly a "value",
 * and turns them back into variants. Writing goes through ValueToJson and drops what equals its
 * default; reading goes through ValueFromJson, which checks the entry against its type. Loading
 * checks only that the text is JSON with an object at its root, so a bad entry raises its error
 * when that property is read, not before.
 */
#include "tabrix/platform/json_property_store.h"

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
#include <string_view>

namespace tabrix {

namespace {

using headless::Json;

[[noreturn]] void RaiseFormat(const std::string& why) {
    throw AutomationError(Err::InvalidFileFormat,
                          std::string(ErrorDescription(Err::InvalidFileFormat)) + ": " + why);
}

// Where a value stands in the store, so that an error says which entry of a corrupt file to
// mend: its key, and the field of a font's object.
struct Where {
    // Both are views, so a Where must not outlive the strings it was made from; here it lives only
    // as long as the read it describes. An empty Field means the error concerns the entry as a
    // whole.
    std::string_view Key;
    std::string_view Field;
};

// 'Invalid file format: key "Font" field "size": number expected'.
[[noreturn]] void RaiseFormat(const Where& at, const std::string& why) {
    std::string where = "key \"" + std::string(at.Key) + "\"";
    if (!at.Field.empty()) where += " field \"" + std::string(at.Field) + "\"";
    RaiseFormat(where + ": " + why);
}

// --- base64 (RFC 4648, with padding)

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t b0 = bytes[i];
        const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        // Bytes missing from the last group count as zero and their characters become '='. The
        // single byte 0x4D makes the triple 0x4D0000, whose first two sextets are 19 and 16, hence
        // "TQ==".
        const std::uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
        out += Alphabet[(triple >> 18) & 63];
        out += Alphabet[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? Alphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? Alphabet[triple & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64Decode(const std::string& text, const Where& at) {
    // Guarantees that text[i + k] below stays inside the text. Empty text passes and decodes to no
    // bytes.
    if (text.size() % 4 != 0) RaiseFormat(at, "base64 of a length that is no multiple of 4");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t triple = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t sextet = 0;
            // Padding counts only in the last two places of the last group. A '=' anywhere else
            // falls through to the alphabet search, which refuses it.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
            } else {
                // Refuses a character that follows a '=', as in "TQ=A".
                if (padding > 0) RaiseFormat(at, "base64 padding before its end");
                // The length of 64 leaves out the array's terminating zero; otherwise a zero
                // character in the text would be taken for a sextet of 64.
                const char* found = std::char_traits<char>::find(Alphabet, 64, c);
                if (!found) RaiseFormat(at, "a character that is no base64");
                sextet = static_cast<std::uint32_t>(found - Alphabet);
            }
            triple = (triple << 6) | sextet;
        }
        // Each '=' takes one byte off the group: "TQ==" has a padding of 2 and gives only 0x4D,
        // while a full group gives three bytes.
        out.push_back(static_cast<std::uint8_t>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
    }
    return out;
}

// --- values

bool IsNumeric(VARTYPE vt) {
    // Booleans and dates belong here too, so EqualsDefault compares them with other numbers by
    // value.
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
    // Numbers are equal across types: an Integer 5 written with a Double 5 as its default is left
    // out, and reading it with that default gives back the Double.
    const Variant a = value.Deref();
    const Variant b = defaultValue.Deref();
    if (IsNumeric(a.Vt()) && IsNumeric(b.Vt())) return a.ToR8() == b.ToR8();
    return a == b;
}

Json FontToJson(IFont* font) {
    const FontDesc d = DescribeFont(font);
    // The size is held in ten-thousandths, so 82500 is written as 8.25. "bold" is derived from the
    // weight and is only a companion to it, since FontFromJson lets "weight" win when both are
    // there.
    return Json{{"name", d.Name},
                {"size", static_cast<double>(d.Size.int64) / 10000.0},
                {"bold", d.Weight > IFont::BoldThreshold},
                {"italic", d.Italic},
                {"underline", d.Underline},
                {"strikethrough", d.Strikethrough},
                {"weight", d.Weight},
                {"charset", d.Charset}};
}

Json ValueToJson(const Variant& raw) {
    // A reference is followed first, so the entry records the value and type behind it and the
    // switch needs no by-reference cases.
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
        // Both object types share this path. A null object becomes "Nothing", which reads back as
        // a null dispatch; an object that is neither font nor picture cannot be stored and raises
        // a type mismatch.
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

// --- reading: every value is checked against the type its entry gives before it is taken, so
// that a corrupt file is error 321 naming the entry and never reaches the JSON library's own
// exceptions.

template <class T>
T Integral(const Json& value, const Where& at) {
    // The library tells 5 from 5.0, so a number written with a fraction or an exponent is refused
    // here even when its value is whole.
    if (!value.is_number_integer()) RaiseFormat(at, "integer expected");
    // Numbers from 0 up come as unsigned 64 bits, which may lie beyond every signed type.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
            : value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) RaiseFormat(at, "integer out of range");
    // Reading an unsigned number as signed loses nothing here, because the check above has already
    // bounded it by T's maximum.
    return static_cast<T>(value.get<std::int64_t>());
}

// The parser refuses numbers beyond a double's range; only a value written so can be infinite.
double Number(const Json& value, const Where& at) {
    // Integers are numbers too, so a Double entry may hold a plain 5.
    if (!value.is_number()) RaiseFormat(at, "number expected");
    return value.get<double>();
}

float Single(const Json& value, const Where& at) {
    const double number = Number(value, at);
    // The range is checked before the cast, since converting a double that lies outside float's
    // range is undefined. For instance, 1e39 is refused.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        RaiseFormat(at, "number out of range");
    return static_cast<float>(number);
}

// A currency value times 10000.
std::int64_t Scaled(const Json& value, const Where& at) {
    const double scaled = Number(value, at) * 10000.0;
    // The bound is strict because 2^63 itself does not fit into 64 signed bits. Being negated, the
    // test also refuses a NaN, which compares false with everything.
    if (!(std::fabs(scaled) < 9223372036854775808.0)) RaiseFormat(at, "number out of range"); // 2^63
    // Rounds instead of truncating, since the product may fall just short of the whole number: a
    // hair under 12345 must give 12345, not 12344.
    return std::llround(scaled);
}

// The reference points into the JSON value and holds only as long as that value stays unchanged.
const std::string& Text(const Json& value, const Where& at) {
    if (!value.is_string()) RaiseFormat(at, "string expected");
    return value.get_ref<const std::string&>();
}

bool Flag(const Json& value, const Where& at) {
    if (!value.is_boolean()) RaiseFormat(at, "boolean expected");
    return value.get<bool>();
}

// Null means the field is absent. A field written as JSON null is present, so the type check of
// whichever reader gets it refuses it.
const Json* Field(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Every field may be left out and then has the standard font's value.
Variant FontFromJson(const Json& j, std::string_view key) {
    if (!j.is_object()) RaiseFormat({key, ""}, "font object expected");
    FontDesc d;
    if (const Json* name = Field(j, "name")) d.Name = Text(*name, {key, "name"});
    if (const Json* size = Field(j, "size")) d.Size = CY{Scaled(*size, {key, "size"})};
    if (const Json* italic = Field(j, "italic")) d.Italic = Flag(*italic, {key, "italic"});
    if (const Json* underline = Field(j, "underline")) d.Underline = Flag(*underline, {key, "underline"});
    if (const Json* strike = Field(j, "strikethrough"))
        d.Strikethrough = Flag(*strike, {key, "strikethrough"});
    if (const Json* charset = Field(j, "charset")) d.Charset = Integral<short>(*charset, {key, "charset"});
    // The weight decides; a file that gives only "bold" still reads right.
    const Json* bold = Field(j, "bold");
    // "bold" is checked even when "weight" decides, so a value that is no boolean raises in either
    // case.
    const bool isBold = bold && Flag(*bold, {key, "bold"});
    const Json* weight = Field(j, "weight");
    // With "bold" true and no weight the result is 700; with "bold" true and a weight of 400 it is
    // 400; with neither it is 400.
    d.Weight = weight ? Integral<short>(*weight, {key, "weight"}) : isBold ? short{700} : short{400};
    ComPtr<IFont> font = CreateStdFont(d);
    return Variant::Dispatch(font.As<IDispatch>(IID_IFontDisp));
}

Variant ValueFromJson(std::string_view key, const Json& entry) {
    const Where at{key, ""};
    if (!entry.is_object()) RaiseFormat(at, "entry object expected");
    const Json* typeField = Field(entry, "type");
    if (!typeField) RaiseFormat(at, "type missing");
    const std::string& type = Text(*typeField, {key, "type"});
    // These three types carry no payload and are settled before "value" is required; "Empty" is
    // written without one, and a value given with any of them is ignored.
    if (type == "Empty") return Variant();
    if (type == "Null") return Variant::Null();
    if (type == "Nothing") return Variant::Dispatch(nullptr);
    const Json* found = Field(entry, "value");
    if (!found) RaiseFormat(at, "value missing");
    const Json& value = *found;
    // Type names are matched exactly, including case, and must agree with those ValueToJson
    // writes; a new type needs a branch in both functions.
    if (type == "Integer") return Variant::I2(Integral<short>(value, at));
    if (type == "Long") return Variant::I4(Integral<std::int32_t>(value, at));
    if (type == "Byte") return Variant::Byte(Integral<std::uint8_t>(value, at));
    if (type == "Single") return Variant::R4(Single(value, at));
    if (type == "Double") return Variant::R8(Number(value, at));
    if (type == "Date") return Variant::Date(Number(value, at));
    if (type == "Currency") return Variant::Currency(Scaled(value, at));
    if (type == "String") return Variant::String(Text(value, at));
    if (type == "Boolean") return Variant::Bool(Flag(value, at));
    if (type == "Font") return FontFromJson(value, key);
    if (type == "Picture") {
        ComPtr<IPicture> picture = LoadPictureFromBytes(Base64Decode(Text(value, at), at));
        return Variant::Dispatch(picture.As<IDispatch>(IID_IPictureDisp));
    }
    RaiseFormat(at, "unknown type " + type);
}

} // namespace

struct JsonPropertyStore::Document {
    headless::JsonEntryList Entries;
};

JsonPropertyStore::JsonPropertyStore() : doc_(std::make_unique<Document>()) {}
// The destructor and the moves are defaulted here because they need Document to be complete. A
// store that was moved from has no document left and may only be destroyed or assigned to.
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
    // The error code keeps the file system calls from throwing; a path that cannot be examined is
    // reported as not found.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw AutomationError(Err::FileNotFound);
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so it is tested for
    // separately.
    if (!in || std::filesystem::is_directory(path, error)) throw AutomationError(Err::PathFileAccess);
    // An empty file leaves this text empty, and FromText then refuses it as no JSON object.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AutomationError(Err::PathFileAccess);
    return FromText(text.str());
}

std::string JsonPropertyStore::ToText() const {
    return doc_->Entries.Text() + "\n";
}

void JsonPropertyStore::SaveFile(const std::string& path) const {
    // Binary mode keeps the line ends exactly as ToText made them.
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
    // The conversion above comes first even for a value that is then left out, so an unsupported
    // type raises either way. Erasing matters when an earlier write stored something else: the old
    // entry would otherwise come back on the next read.
    if (EqualsDefault(value, defaultValue)) {
        doc_->Entries.Erase(name);
        return;
    }
    doc_->Entries.Set(name, std::move(entry));
}

Variant JsonPropertyStore::ReadProperty(std::string_view name, const Variant& defaultValue) {
    const Json* entry = doc_->Entries.Find(name);
    // A missing entry is the normal case for a value that equalled its default, so callers must
    // pass the same default for reading as for writing. An entry that is present keeps its own
    // type, whatever the default's is.
    if (!entry) return defaultValue.Deref();
    return ValueFromJson(name, *entry);
}

} // namespace tabrix
