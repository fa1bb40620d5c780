/*
 * Loads the control library through its component entry points and runs one control from it inside
 * a headless container. ControlLibrary opens the file, finds the class factory entry point and
 * reads the type library text; its Create then supplies the object that HostedControl connects to
 * an event sink and a container. After construction one of StartNew or StartFrom brings the
 * control to life, and the destructor takes the links apart again. The control and the container
 * refer to each other, so the order of these steps matters.
 */
#include "control_host.h"

#include "tabrix/automation/class_factory.h"
#include "tabrix/automation/connection_point.h"
#include "tabrix/platform/gdi.h"
#include "tabrix/platform/window.h"
#include "tabrix/tabrix_interface.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>

namespace tabrix::tc {

ControlLibrary::ControlLibrary(const std::string& path) {
    // RTLD_NOW resolves the library's functions at once, so a missing one fails here with a
    // message and not in the middle of a script. RTLD_LOCAL keeps its symbols from serving
    // libraries loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("cannot load the control library: ") + dlerror());
    getClassObject_ = dlsym(handle_, "DllGetClassObject");
    if (!getClassObject_) {
        dlclose(handle_);
        throw std::runtime_error("the control library " + path + " exports no DllGetClassObject");
    }
    // The type library text lies beside the file actually loaded, wherever the path pointed.
    Dl_info info{};
    // A bare name such as "libtabrix.so" is found by the loader's search and tells no folder.
    // dladdr names the file that holds the entry point; the given path serves if it cannot.
    path_ = dladdr(getClassObject_, &info) != 0 && info.dli_fname ? info.dli_fname : path;
    try {
        types_ = TypeLibrary::Load((std::filesystem::path(path_).parent_path() / "TabrixLib.idl").string());
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here.
        dlclose(handle_);
        throw;
    }
}

ControlLibrary::~ControlLibrary() {
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle_, "DllCanUnloadNow"));
    // A library with live objects stays loaded: their code is in it.
    if (canUnload && canUnload() == S_OK) dlclose(handle_);
}

std::string ControlLibrary::DefaultPath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Both calls report through error instead of throwing, so an unreadable link just leads on to
    // the next place. The bare name at the end leaves the search to dlopen.
    if (!error && std::filesystem::exists(self.parent_path() / "libtabrix.so", error))
        return (self.parent_path() / "libtabrix.so").string();
    // Installed, the programs stand in bin/ and the libraries together in lib/: the control
    // library lies beside the shared runtime this code is linked with.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CreateCompatibleDC), &info) != 0 && info.dli_fname)
        return (std::filesystem::path(info.dli_fname).parent_path() / "libtabrix.so").string();
    return "libtabrix.so";
}

// Each call returns a pointer that already carries a reference, which Adopt takes over. The
// factory is released on return, the control passes to the caller.
ComPtr<IDispatch> ControlLibrary::Create() const {
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(getClassObject_);
    void* out = nullptr;
    HRESULT hr = getClassObject(&CLSID_Tabrix, &IID_IClassFactory, &out);
    if (Failed(hr) || !out) throw std::runtime_error("the control library hands out no class factory");
    auto factory = ComPtr<IClassFactory>::Adopt(static_cast<IClassFactory*>(out));
    out = nullptr;
    hr = factory->CreateInstance(nullptr, IID_IDispatch, &out);
    if (Failed(hr) || !out) throw std::runtime_error("the class factory creates no control");
    return ComPtr<IDispatch>::Adopt(static_cast<IDispatch*>(out));
}

std::string SurfaceLimits() {
    return "a surface can be at most " + std::to_string(HeadlessContainer::MaxSurfaceSide) +
           " pixels wide or high and " + std::to_string(HeadlessContainer::MaxSurfacePixels) +
           " pixels in all";
}

HostedControl::HostedControl(const ControlLibrary& library, int width, int height, IDispatch* sink)
    : width_(width), height_(height) {
    HeadlessOptions options;
    options.Width = width;
    options.Height = height;
    container_ = std::make_unique<HeadlessContainer>(options);
    object_ = library.Create();
    contained_ = object_.As<IContainedControl>(IID_IContainedControl);
    auto points = object_.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    if (!contained_ || !points) throw std::runtime_error("the control cannot be hosted");
    IConnectionPoint* point = nullptr;
    // The sink is advised before the control gets its container, so events raised from then on can
    // reach it. With no sink, or no such connection point, point_ stays null and the control runs
    // without events.
    if (sink && Succeeded(points->FindConnectionPoint(DIID___Tabrix, &point)) && point) {
        point_ = ComPtr<IConnectionPoint>::Adopt(point);
        point_->Advise(sink, &cookie_);
    }
    if (Failed(contained_->SetContainer(container_.get())))
        throw std::runtime_error("the control refuses its container");
    // Notifications start last, when the control already knows its container.
    container_->Attach(contained_->Notifications());
}

HostedControl::~HostedControl() {
    // The control is told to terminate while container, sink and host windows still exist. After
    // that neither side keeps a pointer to the other, and the references are dropped. The host
    // windows go after the control's references, and the container, the parent that HostWindow may
    // have given them, goes last.
    if (!terminated_) container_->Terminate();
    container_->Attach(nullptr);
    contained_->SetContainer(nullptr);
    if (point_) point_->Unadvise(cookie_);
    point_ = nullptr;
    contained_ = nullptr;
    object_ = nullptr;
    for (HWND window : hostWindows_)
        DestroyWindow(window);
    container_.reset();
}

void HostedControl::StartNew() {
    container_->Initialize();
    container_->InitProperties();
    container_->Resize(width_, height_);
    container_->Show();
}

void HostedControl::StartFrom(IPropertyStore& store) {
    container_->Initialize();
    // The error is held back so that Resize and Show still run after a failed load, then raised
    // unchanged for the caller.
    std::exception_ptr loadError;
    try {
        container_->ReadProperties(store);
    } catch (...) {
        loadError = std::current_exception();
    }
    container_->Resize(width_, height_);
    container_->Show();
    if (loadError) std::rethrow_exception(loadError);
}

// The new size is recorded only once the container accepted it, so Width and Height keep matching
// the surface after a refusal.
bool HostedControl::Resize(int width, int height) {
    if (!container_->Resize(width, height)) return false;
    width_ = width;
    height_ = height;
    return true;
}

} // namespace tabrix::tc
