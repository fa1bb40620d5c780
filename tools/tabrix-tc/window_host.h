// tabrix-tc --window: the control in a Qt window (TabrixWidget). Only the program links it, so
// that the test container's library and its tests stay free of a windowing toolkit.
#pragma once

#include "runner.h"

namespace tabrix::tc {

class QtWindowHost final : public WindowHost {
public:
    std::unique_ptr<ScriptWindow> Open(const ControlLibrary& library, int width, int height, IDispatch& sink,
                                       bool unattended) override;
    bool Screenshot(ScriptWindow& window, const std::string& path) override;
    void Exec(ScriptWindow& window) override;
};

} // namespace tabrix::tc
