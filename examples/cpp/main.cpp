// A host of the control: it creates the control through the library's class factory, hosts it
// in the in-memory container, fills cells through the early-bound interface and by name through
// IDispatch, listens to its events on its connection point, clicks a cell and writes what the
// control drew to a PNG file.
#include "tabrix/automation/connection_point.h"
#include "tabrix/entry_points.h"
#include "tabrix/platform/headless_container.h"
#include "tabrix/tabrix_interface.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace tabrix;

namespace {

// Prints the events the control raises. The control holds it while it is advised.
class EventPrinter final : public IDispatch {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != DIID___Tabrix) return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override { return --refs_; }
    HRESULT GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT GetIDsOfNames(std::span<const std::string>, std::span<DISPID>) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, WORD, const DISPPARAMS& params, Variant*, EXCEPINFO*) override {
        const char* name = id == TabrixEventId::CellClick   ? "CellClick"
                           : id == TabrixEventId::Click     ? "Click"
                           : id == TabrixEventId::MouseDown ? "MouseDown"
                           : id == TabrixEventId::MouseUp   ? "MouseUp"
                                                            : nullptr;
        if (!name) return S_OK;
        std::string args;
        for (const Variant& arg : params.Args)
            args += (args.empty() ? "" : ", ") + arg.Deref().ToString();
        std::printf("event %s(%s)\n", name, args.c_str());
        return S_OK;
    }

private:
    ULONG refs_ = 1;
};

bool Check(HRESULT hr, const char* what) {
    if (Succeeded(hr)) return true;
    std::fprintf(stderr, "%s failed: 0x%08X\n", what, static_cast<unsigned>(hr));
    return false;
}

// A property put by name: IDispatch::GetIDsOfNames, then Invoke with the value last.
bool PutByName(IDispatch& object, const std::string& name, std::vector<Variant> args) {
    DISPID id = DISPID_UNKNOWN;
    std::string names[] = {name};
    if (!Check(object.GetIDsOfNames(names, std::span<DISPID>(&id, 1)), name.c_str())) return false;
    EXCEPINFO error;
    HRESULT hr = object.Invoke(id, DISPATCH_PROPERTYPUT, DISPPARAMS{args}, nullptr, &error);
    if (hr == DISP_E_EXCEPTION) std::fprintf(stderr, "%s: %s\n", name.c_str(), error.Description.c_str());
    return Check(hr, name.c_str());
}

int Run(const char* png) {
    void* out = nullptr;
    if (!Check(DllGetClassObject(&CLSID_Tabrix, &IID_IClassFactory, &out), "DllGetClassObject")) return 1;
    auto factory = ComPtr<IClassFactory>::Adopt(static_cast<IClassFactory*>(out));
    if (!Check(factory->CreateInstance(nullptr, IID__Tabrix, &out), "CreateInstance")) return 1;
    auto grid = ComPtr<_Tabrix>::Adopt(static_cast<_Tabrix*>(out));

    // Hosting: the container, then the control's life notifications in the container's order.
    HeadlessOptions options;
    options.Width = 360;
    options.Height = 140;
    HeadlessContainer container(options);
    auto contained = grid.As<IContainedControl>(IID_IContainedControl);
    auto points = grid.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    IConnectionPoint* point = nullptr;
    if (!contained || !points ||
        !Check(points->FindConnectionPoint(DIID___Tabrix, &point), "FindConnectionPoint"))
        return 1;
    EventPrinter printer;
    DWORD cookie = 0;
    if (!Check(point->Advise(&printer, &cookie), "Advise")) return 1;
    if (!Check(contained->SetContainer(&container), "SetContainer")) return 1;
    container.Attach(contained->Notifications());
    container.Initialize();
    container.InitProperties();
    container.Resize(options.Width, options.Height);
    container.Show();

    // Early-bound: the vtable of _Tabrix.
    grid->put_Rows(4);
    grid->put_Cols(3);
    const char* items[] = {"Paper", "Ink", "Stamps", "Tape"};
    for (short row = 0; row < 4; ++row) {
        grid->put_Text(row, 0, items[row]);
        grid->put_Text(row, 1, std::to_string((row + 1) * 12));
    }
    // Late-bound: by name, as a script host would.
    bool late =
        PutByName(*grid, "Text", {Variant::I2(0), Variant::I2(2), Variant::String("in stock")}) &&
        PutByName(*grid, "CellBackColor", {Variant::I2(0), Variant::I2(2), Variant::I4(0x00C0FFC0)}) &&
        PutByName(*grid, "ColWidth", {Variant::I2(2), Variant::I2(120)});
    if (!late) return 1;

    // The user clicks a point of the grid: the pointer comes, presses, releases.
    const short x = 40, y = 30;
    short row = 0, col = 0;
    grid->GetCellAtPos(x, y, &row, &col);
    std::printf("the cell at (%d, %d) is (%d, %d)\n", x, y, row, col);
    container.MouseMove(0, 0, x, y);
    container.MouseDown(1, 0, x, y);
    container.MouseUp(1, 0, x, y);
    container.Click();

    bool saved = container.SaveSnapshot(png);
    if (saved) std::printf("wrote %s\n", png);

    container.Terminate();
    container.Attach(nullptr);
    contained->SetContainer(nullptr);
    point->Unadvise(cookie);
    point->Release();
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return Run(argc > 1 ? argv[1] : "tabrix_host.png");
}
