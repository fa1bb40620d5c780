// Text, caret, font and colours of an edit field (the text box, the combo box's field) over a
// container's child window class Base: the model holds them, whatever shows the field follows.
// A container supplies TextEdited (how the control hears of a change) and, where something
// shows the field, ShowField and ShowLook.
#pragma once

#include "platform/container/text_edit_model.h"
#include "tabrix/platform/child_controls.h"

#include <string>
#include <utility>

namespace tabrix {

template <class Base>
class EditField : public Base {
public:
    const std::string& Text() const override { return edit_.Text(); }
    void SetText(std::string text) override {
        if (edit_.SetText(std::move(text))) TextEdited(false);
        ShowField();
    }
    int SelStart() const override { return edit_.SelStart(); }
    void SetSelStart(int start) override {
        edit_.SetSelStart(start);
        ShowField();
    }
    int SelLength() const override { return edit_.SelLength(); }
    void SetSelLength(int length) override {
        edit_.SetSelLength(length);
        ShowField();
    }
    ControlFont Font() const override { return font_; }
    void SetFont(const ControlFont& font) override {
        font_ = font;
        ShowLook();
    }
    OLE_COLOR ForeColor() const override { return foreColor_; }
    void SetForeColor(OLE_COLOR color) override {
        foreColor_ = color;
        ShowLook();
    }
    OLE_COLOR BackColor() const override { return backColor_; }
    void SetBackColor(OLE_COLOR color) override {
        backColor_ = color;
        ShowLook();
    }
    bool TakesFocus() const override { return true; }

protected:
    using Base::Base;

    // The text changed; byUser when the user's typing changed it.
    virtual void TextEdited(bool byUser) = 0;
    // The text or the selection changed.
    virtual void ShowField() {}
    // The font or a colour changed.
    virtual void ShowLook() {}

    TextEditModel edit_;
    ControlFont font_;
    OLE_COLOR foreColor_ = 0x80000008; // window text
    OLE_COLOR backColor_ = 0x80000005; // window
};

} // namespace tabrix
