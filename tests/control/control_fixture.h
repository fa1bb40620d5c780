// A control created through its automation object and hosted in the headless container, with
// the container's order of notifications already run: Initialize, InitProperties (or
// ReadProperties from a store), the first resize, Show.
#pragma once

#include "control/core/tabrix_object.h"
#include "error_of.h"
#include "tabrix/platform/headless_container.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tabrix::testing {

// Owns both the container and the control, and drives them from construction to teardown, so a
// test starts with a control that is already shown. Tests reach it directly through Control or
// late-bound through Call, Get and Put.
class HostedControl {
public:
    explicit HostedControl(int width = 400, int height = 300, IPropertyStore* store = nullptr)
        : container_(Options(width, height)) {
        object_ = ComPtr<_Tabrix>(new TabrixObject());
        contained_ = object_.As<IContainedControl>(IID_IContainedControl);
        contained_->SetContainer(&container_);
        // The control learns its container first, so it can already reach it when the first
        // notification arrives.
        container_.Attach(contained_->Notifications());
        container_.Initialize();
        if (store) {
            try {
                container_.ReadProperties(*store);
            } catch (const AutomationError& e) {
                // A failed load is kept for LoadError, and setup carries on, so a test can examine
                // the control as the failure left it.
                loadError_ = e;
            }
        } else {
            container_.InitProperties();
        }
        container_.Resize(width, height);
        container_.Show();
        // Setup itself causes notifications and refreshes; taking them here leaves a test to count
        // only its own.
        container_.TakeNotified();
        container_.TakeRefreshCount();
    }
    ~HostedControl() {
        // Terminate goes out while the control is still attached. Both links are then cut before
        // the members are destroyed.
        container_.Terminate();
        container_.Attach(nullptr);
        contained_->SetContainer(nullptr);
    }

    // The cast holds because the constructor fills object_ with a TabrixObject and nothing here
    // replaces it.
    Tabrix& Control() { return static_cast<TabrixObject*>(object_.Get())->Control(); }
    _Tabrix& Object() { return *object_; }
    HeadlessContainer& Container() { return container_; }
    // The error a load from a store raised.
    const std::optional<AutomationError>& LoadError() const { return loadError_; }

    // A late-bound call by name; raises the member's error as an AutomationError.
    Variant Call(const std::string& name, WORD flags, std::vector<Variant> args = {}) {
        std::string names[] = {name};
        DISPID id = DISPID_UNKNOWN;
        HRESULT hr = object_->GetIDsOfNames(names, std::span<DISPID>(&id, 1));
        if (Failed(hr)) throw AutomationError::FromHResult(hr, "Unknown name");
        Variant result;
        EXCEPINFO info;
        hr = object_->Invoke(id, flags, DISPPARAMS{args}, &result, &info);
        // When the member raised an error, hr says only that much, and the code and text are in
        // info. Other failures carry their code in hr itself.
        if (hr == DISP_E_EXCEPTION) throw AutomationError::FromHResult(info.Scode, info.Description);
        if (Failed(hr)) throw AutomationError::FromHResult(hr, "Invoke failed");
        return result;
    }
    Variant Get(const std::string& name, std::vector<Variant> args = {}) {
        return Call(name, DISPATCH_PROPERTYGET, std::move(args));
    }
    // The new value goes last in args, after any row and column.
    void Put(const std::string& name, std::vector<Variant> args) {
        Call(name, DISPATCH_PROPERTYPUT, std::move(args));
    }

private:
    static HeadlessOptions Options(int width, int height) {
        HeadlessOptions options;
        options.Width = width;
        options.Height = height;
        return options;
    }

    // Declared first and so destroyed last, after the references to the control that was given its
    // address.
    HeadlessContainer container_;
    ComPtr<_Tabrix> object_;
    ComPtr<IContainedControl> contained_;
    std::optional<AutomationError> loadError_;
};

} // namespace tabrix::testing
