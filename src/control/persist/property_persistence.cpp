// Saving the design-time properties into the container's property store and loading them back,
// with the rebuild of the grid after a load.
//
// A load reads and checks every key before it stores any: a value that does not fit its key (a
// number beyond 16 bits for "Rows", a "Font" that is no font, a negative count or size that the
// property's put would refuse, more header rows than 16-bit sums hold) fails the load with the
// error naming the key, and the control then starts as a new one with its defaults instead of
// being left half-loaded with its storage not rebuilt.
#include "control/core/tabrix.h"
#include "control/persist/saved_keys.h"
#include "tabrix/automation/error.h"

#include <string>

namespace tabrix {

namespace {

using SavedValues = std::array<Variant, SavedKeyCount>;

Variant FontValue(const ComPtr<IFont>& font) {
    return Variant::Dispatch(font ? font.As<IDispatch>(IID_IFontDisp) : ComPtr<IDispatch>());
}

Variant PictureValue(const ComPtr<IPicture>& picture) {
    return Variant::Dispatch(picture ? picture.As<IDispatch>(IID_IPictureDisp) : ComPtr<IDispatch>());
}

// The object a stored value holds, asked for the interface; null for Nothing. Anything that is
// not an object is a Type mismatch, as assigning it to an object would be.
template <class T>
ComPtr<T> ObjectIn(const Variant& value, const IID& iid) {
    if (value.Vt() != VT_DISPATCH && value.Vt() != VT_UNKNOWN) Raise(Err::TypeMismatch);
    ComPtr<IUnknown> object = value.AsUnknown();
    if (!object) return {};
    ComPtr<T> wanted = object.As<T>(iid);
    if (!wanted) Raise(Err::TypeMismatch);
    return wanted;
}

Variant DefaultOf(const SavedKey& key, IContainer& container) {
    switch (key.Type) {
    case SavedType::Integer:
        return Variant::I2(static_cast<short>(key.Default));
    case SavedType::Long:
        return Variant::I4(key.Default);
    case SavedType::Boolean:
        return Variant::Bool(key.Default != 0);
    case SavedType::Font:
        return FontValue(container.AmbientFont());
    case SavedType::Picture:
        break;
    }
    return PictureValue({});
}

// The value read for a key, converted to the key's type. The control always has a font, so a
// "Font" of Nothing fails like any other value that is no font.
Variant Converted(const SavedKey& key, const Variant& stored) {
    const Variant value = stored.Deref();
    switch (key.Type) {
    case SavedType::Integer:
        return Variant::I2(value.ToI2());
    case SavedType::Long:
        return Variant::I4(value.ToI4());
    case SavedType::Boolean:
        return Variant::BoolValue(value.ToBool());
    case SavedType::Font: {
        ComPtr<IFont> font = ObjectIn<IFont>(value, IID_IFont);
        if (!font) Raise(Err::TypeMismatch);
        return FontValue(font);
    }
    case SavedType::Picture:
        break;
    }
    return PictureValue(ObjectIn<IPicture>(value, IID_IPicture));
}

// The same error, its description naming the key unless the store's own already does
// ('Invalid file format: key "Font" field "size": number expected').
[[noreturn]] void RaiseForKey(const AutomationError& error, std::string_view key) {
    const std::string named = "key \"" + std::string(key) + "\"";
    std::string description = error.Description();
    if (description.find(named) == std::string::npos) description += ": " + named;
    throw AutomationError::FromHResult(error.Result(), description);
}

SavedValues ReadAll(IPropertyStore& store, IContainer& container) {
    SavedValues values;
    for (std::size_t i = 0; i < SavedKeyCount; ++i) {
        const SavedKey& key = SavedKeys[i];
        try {
            values[i] = Converted(key, store.ReadProperty(key.Name, DefaultOf(key, container)));
            if (key.NonNegative && values[i].AsI2() < 0) Raise(Err::InvalidPropertyValue);
        } catch (const AutomationError& error) {
            RaiseForKey(error, key.Name);
        }
    }
    // The header rows and columns take the default sizes, summed in 16 bits.
    const auto checkHeaders = [&](SavedIndex count, SavedIndex size) {
        if (values[count].AsI2() * values[size].AsI2() > 32767)
            RaiseForKey(AutomationError(Err::Overflow), SavedKeys[count].Name);
    };
    checkHeaders(KeyFixedRows, KeyDefaultHeight);
    checkHeaders(KeyFixedCols, KeyDefaultWidth);
    return values;
}

OLE_COLOR Colour(const Variant& value) {
    return static_cast<OLE_COLOR>(value.AsI4());
}

} // namespace

void Tabrix::WriteProperties(IPropertyStore& store) {
    SavedValues values;
    values[KeyDefaultBkColor] = Variant::I4(static_cast<std::int32_t>(DefaultBkColor));
    values[KeyDefaultHeight] = Variant::I2(DefaultHeight);
    values[KeyDefaultWidth] = Variant::I2(DefaultWidth);
    values[KeyCols] = Variant::I2(Cols);
    values[KeyRows] = Variant::I2(Rows);
    values[KeyFirstCol] = Variant::I2(FirstCol);
    values[KeyFirstRow] = Variant::I2(FirstRow);
    values[KeyFixedCols] = Variant::I2(FixedCols);
    values[KeyFixedRows] = Variant::I2(FixedRows);
    values[KeyBorderStyle] = Variant::I4(BorderStyle);
    values[KeyBackColor] = Variant::I4(static_cast<std::int32_t>(container_->BackColor()));
    values[KeyFont] = FontValue(Font);
    values[KeyPicture] = PictureValue(Picture);
    values[KeyPictureMode] = Variant::I4(PictureMode);
    values[KeyScrollTrack] = Variant::I4(ScrollTrack);
    values[KeyGridLines] = Variant::I4(GridLines);
    values[KeyFocusRect] = Variant::BoolValue(FocusRect);
    values[KeyUseMask] = Variant::I4(UseMask);
    values[KeyMaskColor] = Variant::I4(static_cast<std::int32_t>(MaskColor));
    values[KeyShowSplit] = Variant::BoolValue(ShowSplit);
    values[KeyResizeMode] = Variant::I4(ResizeMode);
    values[KeySizingRows] = Variant::BoolValue(SizingRows);
    values[KeySelectMode] = Variant::I4(SelectMode);
    values[KeyRedraw] = Variant::BoolValue(Redraw);
    values[KeyGridLineWidth] = Variant::I2(GridLineWidth);
    for (std::size_t i = 0; i < SavedKeyCount; ++i) {
        const SavedKey& key = SavedKeys[i];
        store.WriteProperty(key.Name, values[i], DefaultOf(key, *container_));
    }
}

void Tabrix::ReadProperties(IPropertyStore& store) {
    try {
        const SavedValues values = ReadAll(store, *container_);
        DefaultBkColor = Colour(values[KeyDefaultBkColor]);
        DefaultHeight = values[KeyDefaultHeight].AsI2();
        DefaultWidth = values[KeyDefaultWidth].AsI2();
        Cols = values[KeyCols].AsI2();
        Rows = values[KeyRows].AsI2();
        FirstCol = values[KeyFirstCol].AsI2();
        FirstRow = values[KeyFirstRow].AsI2();
        FixedCols = values[KeyFixedCols].AsI2();
        FixedRows = values[KeyFixedRows].AsI2();
        BorderStyle = values[KeyBorderStyle].AsI4();
        container_->SetBackColor(Colour(values[KeyBackColor]));
        Font = ObjectIn<IFont>(values[KeyFont], IID_IFont);
        Picture = ObjectIn<IPicture>(values[KeyPicture], IID_IPicture);
        PictureMode = values[KeyPictureMode].AsI4();
        ScrollTrack = values[KeyScrollTrack].AsI4();
        GridLines = values[KeyGridLines].AsI4();
        FocusRect = values[KeyFocusRect].AsBool();
        UseMask = values[KeyUseMask].AsI4();
        MaskColor = Colour(values[KeyMaskColor]);
        ShowSplit = values[KeyShowSplit].AsBool();
        ResizeMode = values[KeyResizeMode].AsI4();
        SizingRows = values[KeySizingRows].AsBool();
        SelectMode = values[KeySelectMode].AsI4();
        Redraw = values[KeyRedraw].AsBool();
        GridLineWidth = values[KeyGridLineWidth].AsI2();
        RebuildAfterLoad(); // out of memory for the cells of the loaded counts
    } catch (...) {
        InitProperties();
        container_->SetBackColor(SysButtonShadow); // a new instance's surface
        RebuildAfterLoad();
        throw;
    }
}

void Tabrix::RebuildAfterLoad() {
    // What is not saved starts afresh also when a live control loads: no split columns, no
    // current cell, no selection that would name rows and columns of the grid before.
    SplitCols = 0;
    CurrentCol = CurrentRow = Current.FocusCol = Current.FocusRow = NoCell;
    Selection.SelectedCols.Clear();
    Selection.SelectedRows.Clear();
    for (IChildWindow* editor : {static_cast<IChildWindow*>(txtTmp), static_cast<IChildWindow*>(cboTmp)})
        editor->Move(0, 0, editor->Width(), editor->Height());
    ResetGridStorage();
    ApplyResizeMode();
    UpdateLayout();
    picFond->SetPicture(Picture.Get()); // the background picture is shared with picFond, as a put shares it
    UpdateBackground();
    RedrawGrid();
}

} // namespace tabrix
