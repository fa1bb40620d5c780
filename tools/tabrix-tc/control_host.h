// The control as the test container hosts it: the library loaded through its component entry
// points, one control created by its class factory and reached only through IDispatch, in a
// headless container of its own, with an event sink connected to its connection point.
#pragma once

#include "tabrix/automation/connection_point.h"
#include "tabrix/automation/dispatch.h"
#include "tabrix/platform/container.h"
#include "tabrix/platform/headless_container.h"
#include "type_library.h"

#include <memory>
#include <string>
#include <vector>

namespace tabrix::tc {

// The control library, loaded once and kept loaded while controls live.
class ControlLibrary {
public:
    // Raises std::runtime_error when the library cannot be loaded, lacks DllGetClassObject, or
    // has no type library text beside it.
    explicit ControlLibrary(const std::string& path);
    ~ControlLibrary();
    ControlLibrary(const ControlLibrary&) = delete;
    ControlLibrary& operator=(const ControlLibrary&) = delete;

    // libtabrix.so in the folder of the running program, else in the folder of the shared
    // runtime libtabrixrt.so (an installed prefix, bin/ beside lib/).
    static std::string DefaultPath();

    // A new control through the class factory; raises std::runtime_error on failure.
    ComPtr<IDispatch> Create() const;
    const TypeLibrary& Types() const { return types_; }
    const std::string& Path() const { return path_; }

private:
    void* handle_ = nullptr;
    std::string path_; // the file that was loaded
    void* getClassObject_ = nullptr;
    TypeLibrary types_;
};

// The sizes the container holds, for messages: "a surface can be at most ... pixels wide or
// high and ... pixels in all".
std::string SurfaceLimits();

// One control in its container, with the container's sequence of life notifications.
class HostedControl {
public:
    // Creates the control, connects sink to its events and hands it the container.
    HostedControl(const ControlLibrary& library, int width, int height, IDispatch* sink);
    // Terminate, then every link undone in reverse order.
    ~HostedControl();
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    // Initialize, InitProperties, the first resize, Show.
    void StartNew();
    // Initialize, ReadProperties, the first resize, Show. The load's error is raised after the
    // control was resized and shown, so that the container always holds a working control.
    void StartFrom(IPropertyStore& store);

    // False, with the size kept, when the container cannot hold the new one.
    bool Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    HeadlessContainer& Container() { return *container_; }
    IDispatch& Object() { return *object_.Get(); }
    // Windows that scripts created for custom editors (HostWindow()).
    std::vector<HWND>& HostWindows() { return hostWindows_; }

private:
    int width_;
    int height_;
    std::unique_ptr<HeadlessContainer> container_;
    ComPtr<IDispatch> object_;
    ComPtr<IContainedControl> contained_;
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
    bool terminated_ = false;
    std::vector<HWND> hostWindows_;
};

} // namespace tabrix::tc
