// A hosted control driven through the container's user input, with its events written down as
// the test container prints them ("CellOver(0, 1)", "CellChange(2, 3, False)") and handlers
// that may answer them (set by-reference arguments, change the grid).
#pragma once

#include "control/render/paint_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tabrix::testing {

class InputHost : public HostedControl {
public:
    using Handler = std::function<void(std::span<const Variant> args)>;

    explicit InputHost(int width = 400, int height = 300) : HostedControl(width, height) {
        Container().AddEventObserver([this](DISPID id, std::span<const Variant> args) { Observe(id, args); });
        Container().TakeEvents();
    }

    // From now on only events of these names are written down (all when empty); what was
    // written before is dropped.
    void Watch(std::vector<std::string> names) {
        watched_ = std::move(names);
        log_.clear();
    }
    // A null handler removes the event's handler.
    void On(const std::string& event, Handler handler) {
        if (handler)
            handlers_[event] = std::move(handler);
        else
            handlers_.erase(event);
    }
    // The events since the last call, one line each.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    // The user: a move to the point, then a press and a release there (and the click).
    void MoveTo(float x, float y, short button = 0) { Container().MouseMove(button, 0, x, y); }
    void ClickAt(float x, float y, short shift = 0) {
        MoveTo(x, y);
        Container().MouseDown(1, shift, x, y);
        Container().MouseUp(1, shift, x, y);
        Container().Click();
    }
    // A key on whatever holds the focus: down and up, with the character of the space bar.
    void Key(short keyCode, short shift = 0) {
        Container().KeyDown(keyCode, shift);
        if (keyCode == 32) Container().KeyPress(keyCode);
        Container().KeyUp(keyCode, shift);
    }

private:
    static std::string Text(const Variant& v) {
        if ((v.Vt() & ~VT_BYREF) == VT_BOOL) return v.ToBool() ? "True" : "False";
        return v.ToString();
    }
    void Observe(DISPID id, std::span<const Variant> args) {
        std::string name;
        for (const MemberInfo& e : TabrixEventTable())
            if (e.Id == id) name = e.Name;
        // Written as the control raised it, before a handler answers.
        if (watched_.empty() || std::find(watched_.begin(), watched_.end(), name) != watched_.end()) {
            std::string line = name + "(";
            for (std::size_t i = 0; i < args.size(); ++i) {
                if (i) line += ", ";
                line += Text(args[i]);
            }
            log_.push_back(line + ")");
        }
        if (auto h = handlers_.find(name); h != handlers_.end()) h->second(args);
    }

    std::vector<std::string> watched_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// One header row and column, 8 x 5 scrolling cells of 60 x 21 pixels: columns start at x = 0
// (header), 60, 120, 180, 240, 300 and end at 360; rows at y = 0 (header), 21, 42, 63 ... 189.
inline void HeaderedGrid(Tabrix& t) {
    t.put_Rows(8);
    t.put_Cols(5);
    t.put_FixedRows(Variant::I2(1));
    t.put_FixedCols(1);
}

// A merged block with parent (row, col) over rows x cols cells, as the span fields describe it.
inline void Merge(Tabrix& t, short row, short col, short rows, short cols) {
    t.CellAt(row, col).SetRowSpan(rows);
    t.CellAt(row, col).SetColSpan(cols);
    for (short r = row; r < row + rows; ++r)
        for (short c = col; c < col + cols; ++c) {
            if (r == row && c == col) continue;
            GridCell& cell = t.CellAt(r, c);
            cell.SetParentRowOffset(static_cast<short>(row - r));
            cell.SetParentColOffset(static_cast<short>(col - c));
            cell.SetCovered(VARIANT_TRUE);
        }
}

// The shape the control's pointer shows: "colsize", "rowsize" or "default" ("custom" for
// another image).
inline std::string PointerShown(Tabrix& t) {
    IContainer& c = t.Container();
    if (c.MousePointer() != MousePointerCustom) return "default";
    const ComPtr<IPicture> icon = c.MouseIcon();
    if (icon && icon == t.picSizerV->MouseIcon()) return "colsize";
    if (icon && icon == t.picSizerH->MouseIcon()) return "rowsize";
    return "custom";
}

} // namespace tabrix::testing
