// The ambient font: a new standard font object from the container's setting.
#include "tabrix/automation/font.h"
#include "tabrix/platform/headless_container.h"

#include <cmath>

namespace tabrix {

ComPtr<IFont> HeadlessContainer::AmbientFont() const {
    FontDesc desc;
    desc.Name = options_.AmbientFontName;
    desc.Size = CY{std::llround(options_.AmbientFontSize * 10000.0)};
    return CreateStdFont(desc);
}

} // namespace tabrix
