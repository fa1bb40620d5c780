/*
 * Wraps one grid control as an automation object and stands between it and its host. Member calls
 * enter through Invoke, which runs them on control_ by way of the dispatcher. The container's
 * notifications enter through the nested sink, which compares the sending window with the
 * control's own pointers to pick a handler. Events leave through events_, the connection point
 * that control_ is given and that FindConnectionPoint hands out. SetContainer has to come before
 * the notifications, because handlers such as Initialize use the container and its child windows
 * without a null check.
 */
#include "control/core/tabrix_object.h"

namespace tabrix {

// The container's notifications, forwarded to the control's handlers.
class TabrixObject::NotificationSink final : public IControlNotifications {
public:
    explicit NotificationSink(Tabrix& control) : control_(control) {}

    void Initialize() override { control_.Initialize(); }
    void InitProperties() override { control_.InitProperties(); }
    void ReadProperties(IPropertyStore& store) override { control_.ReadProperties(store); }
    void WriteProperties(IPropertyStore& store) override { control_.WriteProperties(store); }
    void Resize() override { control_.Resize(); }
    void Show() override { control_.Show(); }
    void Terminate() override { control_.Terminate(); }
    void LostFocus() override { control_.FocusLost(); }

    void Click() override { control_.Clicked(); }
    void DblClick() override { control_.DoubleClicked(); }
    // The key arguments stay references all the way down, so a change made by the control's
    // handler reaches the container's own variables.
    void KeyDown(short& keyCode, short& shift) override { control_.KeyWentDown(keyCode, shift); }
    void KeyPress(short& keyAscii) override { control_.KeyPressed(keyAscii); }
    void KeyUp(short& keyCode, short& shift) override { control_.KeyWentUp(keyCode, shift); }
    void MouseDown(short button, short shift, float x, float y) override {
        control_.PointerPressed(button, shift, x, y);
    }
    void MouseMove(short button, short shift, float x, float y) override {
        control_.PointerMoved(button, shift, x, y);
    }
    void MouseUp(short button, short shift, float x, float y) override {
        control_.PointerReleased(button, shift, x, y);
    }

    void ScrollChange(IScrollBar& bar) override { control_.ScrollBarChanged(bar); }
    void ScrollThumbMove(IScrollBar& bar) override { control_.ScrollBarThumbMoved(bar); }
    // Text changes from a field that is neither editor are ignored.
    void TextChanged(IEditField& editor) override {
        if (Is(editor, control_.txtTmp))
            control_.TextBoxTextChanged();
        else if (Is(editor, control_.cboTmp))
            control_.ComboTextChanged();
    }
    void ItemChosen(IComboBox& combo) override {
        if (Is(combo, control_.cboTmp)) control_.ComboItemChosen();
    }
    // CPivot holds the grid's keyboard focus; its keys are the control's own. The editors raise
    // the same key events and decide themselves which keys leave them.
    void ChildGotFocus(IChildWindow& child) override {
        if (Is(child, control_.CPivot))
            control_.PivotGotFocus();
        else if (Is(child, control_.cboTmp))
            control_.ComboGotFocus();
    }
    void ChildKeyDown(IChildWindow& child, short& keyCode, short& shift) override {
        if (Is(child, control_.CPivot))
            control_.KeyWentDown(keyCode, shift);
        else if (Is(child, control_.txtTmp))
            control_.TextBoxKeyWentDown(keyCode, shift);
        else if (Is(child, control_.cboTmp))
            control_.ComboKeyWentDown(keyCode, shift);
    }
    // Key presses in the text editor share the grid's handler, although its key-down events have
    // one of their own; only the combo differs here.
    void ChildKeyPress(IChildWindow& child, short& keyAscii) override {
        if (Is(child, control_.CPivot) || Is(child, control_.txtTmp))
            control_.KeyPressed(keyAscii);
        else if (Is(child, control_.cboTmp))
            control_.ComboKeyPressed(keyAscii);
    }
    void ChildKeyUp(IChildWindow& child, short& keyCode, short& shift) override {
        if (Is(child, control_.CPivot) || Is(child, control_.txtTmp) || Is(child, control_.cboTmp))
            control_.KeyWentUp(keyCode, shift);
    }
    void ChildClick(IChildWindow& child) override {
        if (Is(child, control_.fraEdit)) control_.EditFrameClicked();
    }
    // The split bar reports its positions in twips relative to itself.
    void ChildMouseDown(IChildWindow& child, short button, short, float x, float) override {
        if (Is(child, control_.picSplitCol)) control_.SplitBarPressed(button, x);
    }
    // The editor handler gets no position, only the fact that the pointer is there; the split bar
    // needs x alone.
    void ChildMouseMove(IChildWindow& child, short, short, float x, float) override {
        if (Is(child, control_.fraEdit) || Is(child, control_.txtTmp)) control_.PointerOverEditor();
        if (Is(child, control_.picSplitCol)) control_.SplitBarMoved(x);
    }
    void ChildMouseUp(IChildWindow& child, short button, short, float x, float) override {
        if (Is(child, control_.picSplitCol)) control_.SplitBarReleased(button, x);
    }
    void TimerTick(ITimer& timer) override {
        if (&timer == control_.Timer1) control_.TimerTicked();
    }

private:
    // Compares addresses, not contents. After Detach the control's pointers are null, and the
    // address of a reference never is, so a late notification matches no window.
    static bool Is(const IChildWindow& child, const IChildWindow* window) { return &child == window; }

    Tabrix& control_;
};

// The control keeps the address of events_ and the sink a reference to control_, so all three must
// live equally long; as members of one object they do.
TabrixObject::TabrixObject()
    : events_(static_cast<_Tabrix&>(*this), DIID___Tabrix), control_(&events_),
      notifications_(std::make_unique<NotificationSink>(control_)) {}

TabrixObject::~TabrixObject() = default;

// IUnknown is answered through the _Tabrix base alone, so a client that compares IUnknown pointers
// sees one identity whichever interface it asked from.
HRESULT TabrixObject::QueryInterface(const IID& iid, void** object) {
    return QueryOffered(iid, object, Offered<_Tabrix>{this, {IID_IUnknown, IID_IDispatch, IID__Tabrix}},
                        Offered<IConnectionPointContainer>{this, {IID_IConnectionPointContainer}},
                        Offered<IContainedControl>{this, {IID_IContainedControl}});
}

// Zero means no type information is offered; late-bound callers resolve names through
// GetIDsOfNames instead.
HRESULT TabrixObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TabrixObject::GetIDsOfNames(std::span<const std::string> names, std::span<DISPID> dispids) {
    return TabrixDispatcher().GetIDsOfNames(names, dispids);
}

HRESULT TabrixObject::Invoke(DISPID dispid, WORD flags, const DISPPARAMS& params, Variant* result,
                             EXCEPINFO* excepinfo) {
    // The object stays alive through the call even if a handler inside releases the host's
    // last reference.
    ComPtr<_Tabrix> self(this);
    // One dispatcher serves every instance, so the control to act on is passed with each call.
    return TabrixDispatcher().Invoke(control_, dispid, flags, params, result, excepinfo);
}

// The output is cleared before the interface is checked, so a refused request leaves null in it.
HRESULT TabrixObject::FindConnectionPoint(const IID& iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (iid != DIID___Tabrix) return CONNECT_E_NOCONNECTION;
    *point = &events_;
    // This reference belongs to the caller, who must release it.
    events_.AddRef();
    return S_OK;
}

// Null detaches, and does so harmlessly when nothing is attached. A second container is refused
// until then, even if it is the same one, because Attach would create another set of child
// windows. Terminate must run before the detach, since it still uses Timer1.
HRESULT TabrixObject::SetContainer(IContainer* container) {
    if (!container) {
        control_.Detach();
        return S_OK;
    }
    if (control_.Attached()) return E_UNEXPECTED;
    return Guard([&] { control_.Attach(*container); });
}

// The pointer is borrowed: the sink dies with this object.
IControlNotifications* TabrixObject::Notifications() {
    return notifications_.get();
}

} // namespace tabrix
