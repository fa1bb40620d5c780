// The container directives: the control's life, the user's input, and what the container
// observes.
#include "directive_parser.h"
#include "host_text.h"
#include "interpreter.h"
#include "platform/headless/headless_dialog.h"
#include "script_errors.h"
#include "tabrix/automation/strings.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/json_property_store.h"
#include "tabrix/platform/window.h"
#include "value_format.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace tabrix::tc {

namespace {

// An absolute path, or a call with no folder, leaves the path as it was written; otherwise the
// script's folder goes in front. With folder "tests", "out.json" becomes "out.json" inside
// "tests", whatever the current directory of the process is.
std::string Resolve(const std::string& path, const std::string& folder) {
    if (std::filesystem::path(path).is_absolute() || folder.empty()) return path;
    return (std::filesystem::path(folder) / path).string();
}

// Refuses, before anything changes, a size the container cannot hold. The directive's numbers
// are whole and within 32 bits.
void CheckSurfaceSize(double width, double height) {
    if (HeadlessContainer::SurfaceSizeAllowed(static_cast<std::int64_t>(width),
                                              static_cast<std::int64_t>(height)))
        return;
    // The allowed limits are added to the standard description, so the message itself tells the
    // script's author which sizes would do.
    throw AutomationError(Err::InvalidProcedureCall,
                          std::string(ErrorDescription(Err::InvalidProcedureCall)) + ": " + SurfaceLimits());
}

// Clamps before the cast, because a double outside the range of short has no defined conversion:
// 40000 becomes 32767 and -40000 becomes -32768. A fraction is cut toward zero.
short AsShort(double value) {
    return static_cast<short>(std::clamp(value, -32768.0, 32767.0));
}
float AsFloat(double value) {
    return static_cast<float>(value);
}

// T and kind must name the same sort of child, since the caller's pairing is all that ties them
// together. A missing child and a child of another kind raise the same error.
template <class T>
T& Child(HeadlessContainer& container, std::string_view name, ChildKind kind) {
    IChildControl* child = container.FindChild(name);
    if (!child || child->Kind() != kind) throw AutomationError(Err::InvalidProcedureCall);
    // static_cast checks nothing at run time; the Kind test above is what makes this cast valid.
    return *static_cast<T*>(child);
}

// The window-bearing child of that name, or null (timers and images have no window).
IChildWindow* ChildWindow(HeadlessContainer& container, std::string_view name) {
    IChildControl* child = container.FindChild(name);
    // These two kinds have to be turned away before the cast below, which would otherwise treat an
    // object without a window as an IChildWindow.
    if (!child || child->Kind() == ChildKind::Timer || child->Kind() == ChildKind::Image) return nullptr;
    return static_cast<IChildWindow*>(child);
}

std::string Rectangle(const IChildWindow& w) {
    return std::to_string(w.Left()) + " " + std::to_string(w.Top()) + " " + std::to_string(w.Width()) + " " +
           std::to_string(w.Height());
}

// Serves text boxes and combo boxes alike through the interface they share, so both print their
// text and selection in the same form.
std::string EditText(const IEditField& field) {
    return "text=" + Quoted(field.Text()) + " selstart=" + std::to_string(field.SelStart()) +
           " sellength=" + std::to_string(field.SelLength());
}

// Decodes one UTF-8 character at text[i], advancing i.
std::int32_t NextCodePoint(const std::string& text, std::size_t& i) {
    // Needs i to be inside the text. The two bytes C3 A9 show the steps: the lead C3 asks for one
    // more byte, its mask 1F leaves 3, and 3 * 64 + 29 (hex) gives E9, which is 233. A byte below
    // C0 counts as a character by itself.
    const auto lead = static_cast<unsigned char>(text[i++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The longer the sequence, the fewer bits the lead byte carries: the mask is 1F for one extra
    // byte, 0F for two and 07 for three.
    std::int32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    // The size test ends a character that is cut off at the end of the text early, with the bits
    // read so far, in place of reading past the string.
    for (; extra > 0 && i < text.size(); --extra)
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return code;
}

// A key name with modifiers, as .key takes it: "Shift+Ctrl+Down".
short NamedKeyWithShift(std::string_view key, short& shift) {
    shift = 0;
    // Takes one modifier off the front in each round. For "Shift+Ctrl+Down" shift becomes 1, then
    // 1 | 2 = 3, and "Down" is left for the lookup. A word other than shift and ctrl sets bit 4.
    for (std::size_t plus; (plus = key.find('+')) != std::string_view::npos; key.remove_prefix(plus + 1)) {
        const std::string modifier = LowerCase(key.substr(0, plus));
        shift = static_cast<short>(shift | (modifier == "shift" ? 1 : modifier == "ctrl" ? 2 : 4));
    }
    return NamedKeyCode(key);
}

// A RECT holds its right and bottom edges, while the output gives width and height: 72, 46, 368,
// 62 prints as "72 46 296 16".
std::string Bounds(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
           " " + std::to_string(r.bottom - r.top);
}

// Each line of a text as a quoted string of its own.
std::string QuotedLines(const std::string& text) {
    // Every piece brings its own leading space, so callers append the result directly after the
    // previous word. An empty text still gives one quoted empty string, and a text that ends in a
    // line break gives an empty last one.
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        out += " " + Quoted(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return out;
        // Steps over both characters of the break. A lone line feed does not split the text and
        // stays inside its piece.
        start = end + 2;
    }
}

// The open dialog, a line for it and one for each part:
//   modal "About Tabrix" 380x262
//   label lblVersion 72 46 296 16 "Version 1.0.0"
//   button cmdOK 284 216 84 24 default cancel "OK"
void ReportDialog(std::ostream& out, const ModalDialog& dialog) {
    out << "modal " << Quoted(dialog.Caption) << ' ' << dialog.Width << 'x' << dialog.Height << '\n';
    // Parts are printed in the order in which the dialog lists them, so a change of that order
    // shows in the output too.
    for (const DialogPart& part : dialog.Parts) {
        switch (part.Kind) {
        case DialogPartKind::Picture:
            out << "picture " << part.Name << ' ' << Bounds(part.Bounds) << '\n';
            break;
        case DialogPartKind::Label:
            out << "label " << part.Name << ' ' << Bounds(part.Bounds) << (part.Border ? " border" : "")
                << (part.WordWrap ? " wrap" : "") << QuotedLines(part.Text) << '\n';
            break;
        case DialogPartKind::Rule:
            out << "rule " << Bounds(part.Bounds) << '\n';
            break;
        case DialogPartKind::Button:
            out << "button " << part.Name << ' ' << Bounds(part.Bounds) << (part.Default ? " default" : "")
                << (part.Cancel ? " cancel" : "") << QuotedLines(part.Text) << '\n';
            break;
        }
    }
}

} // namespace

// Takes the place of RunDirective while a dialog is open; ExecuteUnguarded makes the choice. The
// few directives handled here act on the dialog and not on the control, even where the name is the
// same, as with key and snapshot.
void Interpreter::RunModalDirective(HeadlessDialog& dialog, const Directive& d, const std::string& folder) {
    const std::string& name = d.Name;
    if (name == "echo") {
        out_ << d.Text << '\n';
    } else if (name == "modal") {
        ReportDialog(out_, dialog.Dialog());
    } else if (name == "key") {
        // The dialog takes a key code alone, so the modifiers are split off to find the key's name
        // and go no further.
        short shift = 0;
        dialog.Key(NamedKeyWithShift(d.Words[0], shift));
    } else if (name == "keydown") {
        dialog.Key(AsShort(d.Numbers[0]));
    } else if (name == "leftclick") {
        dialog.Click(static_cast<int>(d.Numbers[0]), static_cast<int>(d.Numbers[1]));
    } else if (name == "snapshot") {
        if (!dialog.SaveSnapshot(Resolve(d.Text, folder))) throw AutomationError(Err::PathFileAccess);
    } else {
        // Whatever would reach the control is refused while its call is still waiting for the
        // dialog. The caption tells the script's author which dialog has to be closed first.
        throw AutomationError(Err::InvalidProcedureCall,
                              std::string(ErrorDescription(Err::InvalidProcedureCall)) + ": the dialog " +
                                  Quoted(dialog.Dialog().Caption) + " is open");
    }
}

void Interpreter::RunDirective(const Directive& d, const std::string& folder) {
    // This reference belongs to the present host. NewControl destroys that host, so the branches
    // for new and load must not touch c once they have called it.
    HeadlessContainer& c = host_->Container();
    const std::string& name = d.Name;
    // In a window the user's input is the user's own, and the control is the window's.
    if (window_ && name != "echo" && name != "events" && name != "on" && name != "snapshot" &&
        name != "members" && name != "help")
        throw AutomationError(Err::InvalidProcedureCall,
                              "." + name + " drives the in-memory container, not a window");
    if (name == "echo") {
        out_ << d.Text << '\n';
    } else if (name == "help") {
        out_ << DirectiveHelp();
    } else if (name == "new" || name == "load") {
        // The control cannot be replaced from inside one of its own events.
        if (!frames_.empty()) throw AutomationError(Err::InvalidProcedureCall);
        // Without two numbers the new control takes over the size of the present one.
        const int width = d.Numbers.size() == 2 ? static_cast<int>(d.Numbers[0]) : host_->Width();
        const int height = d.Numbers.size() == 2 ? static_cast<int>(d.Numbers[1]) : host_->Height();
        // Has to come before NewControl, which destroys the old control first: a refused size then
        // leaves the script with the control it had.
        CheckSurfaceSize(width, height);
        if (name == "new") {
            NewControl(width, height);
        } else {
            // A file that is no property store still replaces the control: with a new one.
            std::optional<JsonPropertyStore> store;
            // Only the reading of the file is guarded. An error from the control while it starts
            // from the store passes straight out, without a second replacement.
            try {
                store = JsonPropertyStore::FromFile(Resolve(d.Text, folder));
            } catch (const AutomationError&) {
                NewControl(width, height);
                // The error still goes on to the caller, so the script hears that the file failed
                // although a fresh control is already in place.
                throw;
            }
            NewControl(width, height, &*store);
        }
    } else if (name == "save") {
        // The control writes into a store in memory first. If that raises an error, SaveFile is
        // not reached and the target file is not touched by this directive.
        JsonPropertyStore store;
        c.WriteProperties(store);
        store.SaveFile(Resolve(d.Text, folder));
    } else if (name == "resize") {
        // Checked separately from the Resize call, so that a size beyond the limits and a lack of
        // resources give different errors.
        CheckSurfaceSize(d.Numbers[0], d.Numbers[1]);
        // Within the limits, only a back-buffer that cannot be made (no memory, no free drawing
        // object) is refused.
        if (!host_->Resize(static_cast<int>(d.Numbers[0]), static_cast<int>(d.Numbers[1])))
            throw AutomationError(Err::OutOfMemory);
    } else if (name == "events") {
        // A word other than "on" turns the printing off. Handlers are not affected, because
        // OnEvent looks them up whether or not it prints.
        printEvents_ = LowerCase(d.Words[0]) == "on";
    } else if (name == "on") {
        // The key is lower case because OnEvent looks names up that way. The first use of a name
        // creates its empty list.
        auto& list = handlers_[LowerCase(d.Words[0])];
        if (d.Handler) {
            // Handlers add up and run in the order they were added. The pointer is not an owner:
            // the statement belongs to its program, which Run and RunModal keep in programs_. The
            // source goes with it, so that relative paths and error places are those of the script
            // that set the handler.
            list.push_back({d.Handler.get(), place_.Source});
        } else {
            // Without a handler the directive removes all those of the event. A round already
            // under way in OnEvent works on a copy and still finishes.
            list.clear();
        }
    } else if (name == "modal") {
        out_ << "modal none\n"; // a dialog that is open takes the directive itself
    } else if (name == "snapshot") {
        const std::string path = Resolve(d.Text, folder);
        // In a window the picture comes from the window itself, since the in-memory container is
        // not what the user sees there.
        if (!(window_ ? window_->SaveSnapshot(path) : c.SaveSnapshot(path)))
            throw AutomationError(Err::PathFileAccess);
    } else {
        // Names not matched here pass on to RunInputDirective and from there to RunQueryDirective.
        // The last one has no branch for an unknown name, so the chain relies on ParseDirective to
        // refuse those.
        RunInputDirective(d);
    }
}

void Interpreter::RunInputDirective(const Directive& d) {
    HeadlessContainer& c = host_->Container();
    const std::string& name = d.Name;
    const auto& n = d.Numbers;
    if (name == "mousedown") {
        // The script's order is button, shift, x, y. The first two are clamped to short, and the
        // position keeps its fraction.
        c.MouseDown(AsShort(n[0]), AsShort(n[1]), AsFloat(n[2]), AsFloat(n[3]));
    } else if (name == "mousemove") {
        c.MouseMove(AsShort(n[0]), AsShort(n[1]), AsFloat(n[2]), AsFloat(n[3]));
    } else if (name == "mouseup") {
        c.MouseUp(AsShort(n[0]), AsShort(n[1]), AsFloat(n[2]), AsFloat(n[3]));
    } else if (name == "click") {
        c.Click();
    } else if (name == "dblclick") {
        c.DblClick();
    } else if (name == "leftclick" || name == "dblleftclick") {
        const float x = AsFloat(n[0]), y = AsFloat(n[1]);
        // Moves with no button down first, so the control has seen the pointer at the place before
        // the press arrives.
        c.MouseMove(0, 0, x, y);
        c.MouseDown(1, 0, x, y);
        c.MouseUp(1, 0, x, y);
        c.Click();
        if (name == "dblleftclick") {
            // The second press arrives as DblClick in place of another MouseDown, as Windows
            // replaces the second button-down message; only its release follows.
            c.DblClick();
            c.MouseUp(1, 0, x, y);
        }
    } else if (name == "keydown") {
        c.KeyDown(AsShort(n[0]), AsShort(n[1]));
    } else if (name == "keypress") {
        c.KeyPress(AsShort(n[0]));
    } else if (name == "keyup") {
        c.KeyUp(AsShort(n[0]), AsShort(n[1]));
    } else if (name == "key") {
        short shift = 0;
        const short code = NamedKeyWithShift(d.Words[0], shift);
        // KeyPress has to fall between KeyDown and KeyUp, the order in which a real keyboard
        // delivers them.
        c.KeyDown(code, shift);
        // The keys that produce a character: space, carriage return, escape, backspace.
        if (code == 32 || code == 13 || code == 27 || code == 8) c.KeyPress(code);
        c.KeyUp(code, shift);
    } else if (name == "type") {
        // NextCodePoint moves i on, by one to four bytes, which is why the loop has no step of its
        // own.
        for (std::size_t i = 0; i < d.Text.size();) {
            const std::int32_t character = NextCodePoint(d.Text, i);
            // KeyDown and KeyUp carry a key, KeyPress a character. For "a" the calls are 65, 97,
            // 65 with shift 0; for "A" they are 65, 65, 65 with shift 1 on the key calls.
            // Characters above 7FFF are capped, because the parameters are short.
            short keyCode = static_cast<short>(std::min(character, 0x7FFF));
            short shift = 0;
            if (character >= 'a' && character <= 'z') keyCode = static_cast<short>(character - 'a' + 'A');
            if (character >= 'A' && character <= 'Z') shift = 1;
            c.KeyDown(keyCode, shift);
            c.KeyPress(static_cast<short>(std::min(character, 0x7FFF)));
            c.KeyUp(keyCode, shift);
        }
    } else if (name == "tick") {
        const int times = n.empty() ? 1 : static_cast<int>(n[0]);
        // The work is done by Tick in the condition. The count is tested first, so a count of 0
        // ticks nothing, and a false result from Tick ends the loop early.
        for (int i = 0; i < times && c.Tick(); ++i) {
        }
    } else if (name == "wait") {
        if (n[0] < 0) throw AutomationError(Err::InvalidProcedureCall);
        c.Wait(static_cast<std::int64_t>(n[0]));
    } else if (name == "scroll") {
        const bool vertical = LowerCase(d.Words[0]) == "v";
        auto& bar = Child<IScrollBar>(c, vertical ? "scrV" : "scrH",
                                      vertical ? ChildKind::VScrollBar : ChildKind::HScrollBar);
        const std::string action = LowerCase(d.Words[1]);
        // Words other than the six listed here become Release. Text is compared in lower case, so
        // the script may write it either way.
        const ScrollAction kind = action == "line+"   ? ScrollAction::LineDown
                                  : action == "line-" ? ScrollAction::LineUp
                                  : action == "page+" ? ScrollAction::PageDown
                                  : action == "page-" ? ScrollAction::PageUp
                                  : action == "to"    ? ScrollAction::To
                                  : action == "track" ? ScrollAction::Track
                                                      : ScrollAction::Release;
        // Actions without a number pass 0.
        c.Scroll(bar, kind, n.empty() ? 0 : static_cast<int>(n[0]));
    } else if (name == "pick") {
        c.Pick(Child<IComboBox>(c, "cboTmp", ChildKind::ComboBox), static_cast<int>(n[0]));
    } else if (name == "splitbar") {
        auto& bar = Child<IPictureBox>(c, "picSplitCol", ChildKind::PictureBox);
        const std::string action = LowerCase(d.Words[0]);
        const PointerEvent event = action == "down"   ? PointerEvent::Down
                                   : action == "move" ? PointerEvent::Move
                                                      : PointerEvent::Up;
        // Halfway down the bar, where a user would grab it.
        const float y = static_cast<float>(bar.Top()) + static_cast<float>(bar.Height()) / 2;
        // The numbers are button and x; shift is fixed at 0. With a bar at top 20 and height 25
        // the pointer is at y 32.5, as the half is taken in floating point.
        c.ChildPointer(bar, event, AsShort(n[0]), 0, AsFloat(n[1]), y);
    } else if (name == "focus") {
        c.Focus();
    } else if (name == "blur") {
        c.Blur();
    } else if (name == "cursor") {
        if (n.empty()) {
            c.MoveCursorOutside();
        } else {
            c.MoveCursor(static_cast<int>(n[0]), static_cast<int>(n[1]));
        }
    } else {
        RunQueryDirective(d);
    }
}

void Interpreter::RunQueryDirective(const Directive& d) {
    HeadlessContainer& c = host_->Container();
    const std::string& name = d.Name;
    if (name == "pixel") {
        const COLORREF colour =
            GetPixel(c.hDC(), static_cast<int>(d.Numbers[0]), static_cast<int>(d.Numbers[1]));
        // GetPixel answers CLR_INVALID for a point outside the clipping region. That is no colour,
        // so it becomes an error and is not printed as one.
        if (colour == CLR_INVALID) throw AutomationError(Err::InvalidProcedureCall);
        out_ << ColourText(colour) << '\n';
    } else if (name == "window") {
        IChildWindow* w = ChildWindow(c, d.Words[0]);
        if (!w) throw AutomationError(Err::InvalidProcedureCall);
        // The part common to all windows comes first; the branches below add fields for scroll
        // bars, text boxes and combo boxes. Other kinds print this part alone.
        std::string line = w->Name() + (w->Visible() ? " visible " : " hidden ") + Rectangle(*w);
        if (w->Kind() == ChildKind::VScrollBar || w->Kind() == ChildKind::HScrollBar) {
            const auto& bar = static_cast<const IScrollBar&>(*w);
            line += " min=" + std::to_string(bar.Min()) + " max=" + std::to_string(bar.Max()) +
                    " value=" + std::to_string(bar.Value()) + " small=" + std::to_string(bar.SmallChange()) +
                    " large=" + std::to_string(bar.LargeChange());
        } else if (w->Kind() == ChildKind::TextBox) {
            line += " " + EditText(static_cast<const ITextBox&>(*w));
        } else if (w->Kind() == ChildKind::ComboBox) {
            const auto& combo = static_cast<const IComboBox&>(*w);
            line += " " + EditText(combo) + " listindex=" + std::to_string(combo.ListIndex()) +
                    " count=" + std::to_string(combo.ListCount());
        }
        out_ << line << '\n';
    } else if (name == "editor") {
        // The frame decides whether an edit is open at all: when it is missing or hidden, the
        // state of the boxes is not looked at.
        IChildWindow* frame = ChildWindow(c, "fraEdit");
        if (!frame || !frame->Visible()) {
            out_ << "editor none\n";
            return;
        }
        std::string kind = "custom", text;
        // Both casts trust the child's name for its type. A null from ChildWindow stays null
        // through the cast, so the tests below cover a missing child.
        auto* textBox = static_cast<ITextBox*>(ChildWindow(c, "txtTmp"));
        auto* combo = static_cast<IComboBox*>(ChildWindow(c, "cboTmp"));
        if (textBox && textBox->Visible()) {
            kind = "text";
            text = textBox->Text();
        } else if (combo && combo->Visible()) {
            kind = "combo";
            text = combo->Text();
        } else {
            for (HWND window : host_->HostWindows()) {
                // Reads the window's own visible style, which says nothing of its parents. The
                // first match wins; with no match the kind stays "custom" and the text empty.
                if (IsWindow(window) && (GetWindowLongA(window, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE))) {
                    text = GetWindowTextA(window);
                    break;
                }
            }
        }
        out_ << "editor " << kind << ' ' << Rectangle(*frame) << ' ' << Quoted(text) << '\n';
    } else if (name == "focused") {
        const HWND focus = GetFocus();
        const auto& custom = host_->HostWindows();
        // The test for 0 keeps a missing focus from counting as the control when the control has
        // no window handle either.
        if (focus != 0 && focus == c.Hwnd()) {
            out_ << "control\n";
        } else if (IChildWindow* child = c.ChildFromHwnd(focus)) {
            out_ << child->Name() << '\n';
        } else if (focus != 0 && std::find(custom.begin(), custom.end(), focus) != custom.end()) {
            out_ << "custom\n";
        } else {
            out_ << "outside\n";
        }
    } else if (name == "pointer") {
        // The pointer of the child under the cursor (or holding the capture) when it has one of
        // its own, else the control's.
        int shape = c.MousePointer();
        ComPtr<IPicture> icon = c.MouseIcon();
        IChildWindow* owner = c.PointerOwner();
        if (owner && owner->Kind() == ChildKind::PictureBox) {
            const auto& box = static_cast<const IPictureBox&>(*owner);
            // Shape and icon are replaced together, so a child's custom shape is not matched with
            // the icon of the control.
            if (box.MousePointer() != MousePointerDefault) {
                shape = box.MousePointer();
                icon = box.MouseIcon();
            }
        }
        std::string pointer = "default";
        if (shape == MousePointerCustom) {
            const auto iconOf = [&](const char* child) {
                auto* box = static_cast<IPictureBox*>(ChildWindow(c, child));
                return box ? box->MouseIcon() : ComPtr<IPicture>();
            };
            // The test of icon comes first because iconOf gives null for a box that does not
            // exist: a null icon would equal that null and be reported as "colsize".
            pointer = icon && iconOf("picSizerV") == icon     ? "colsize"
                      : icon && iconOf("picSizerH") == icon   ? "rowsize"
                      : icon && iconOf("picSplitCol") == icon ? "split"
                                                              : "custom";
        }
        out_ << pointer << '\n';
    } else if (name == "refreshes") {
        out_ << c.TakeRefreshCount() << '\n';
    } else if (name == "blits") {
        out_ << c.TakeBlitCount() << '\n';
    } else if (name == "notified") {
        std::string line;
        // Joins the names with single spaces; when there are none, an empty line is still printed,
        // so the directive has its line of output in either case.
        for (const std::string& n : c.TakeNotified())
            line += (line.empty() ? "" : " ") + n;
        out_ << line << '\n';
    } else if (name == "members") {
        for (const TypeEntry& m : library_.Types().Members())
            out_ << m.Name << ' ' << m.Kind << ' ' << m.Id << ' ' << m.Signature << '\n';
        for (const EventInfo& e : library_.Types().Events())
            out_ << e.Name << " event " << e.Id << ' ' << e.Signature << '\n';
    }
}

} // namespace tabrix::tc
