// A property store kept as a JSON document, one member per property in the order written:
//   "Rows": {"type": "Integer", "value": 5}
//   "Font": {"type": "Font", "value": {"name": "DejaVu Sans", "size": 8.25, "bold": false, ...}}
//   "Picture": {"type": "Picture", "value": "<the picture file's bytes in base64>"}
// Types: Integer, Long, Single, Double, Currency, Date, String, Boolean, Byte, Empty, Null,
// Font, Picture and Nothing (no picture or font), so that a value reads back with the type it
// was written with.
#pragma once

#include "tabrix/platform/property_store.h"

#include <memory>
#include <string>
#include <string_view>

namespace tabrix {

class JsonPropertyStore final : public IPropertyStore {
public:
    JsonPropertyStore();
    ~JsonPropertyStore() override;
    JsonPropertyStore(JsonPropertyStore&&) noexcept;
    JsonPropertyStore& operator=(JsonPropertyStore&&) noexcept;

    // Error 321 "Invalid file format" for text that is no property document.
    static JsonPropertyStore FromText(std::string_view text);
    // Error 53 for a missing file, 75 for one that cannot be read, 321 as above.
    static JsonPropertyStore FromFile(const std::string& path);
    std::string ToText() const;
    // Error 75 when the file cannot be written.
    void SaveFile(const std::string& path) const;

    bool Contains(std::string_view name) const;

    void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) override;
    // A stored entry whose value does not fit its type (a corrupt file) is error 321, its
    // description naming the key and, inside a font, the field: 'Invalid file format: key "Font"
    // field "size": number expected'. Bytes that are no picture stay error 481.
    Variant ReadProperty(std::string_view name, const Variant& defaultValue) override;

private:
    struct Document;
    std::unique_ptr<Document> doc_;
};

} // namespace tabrix
