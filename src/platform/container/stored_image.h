// The image child control: a windowless holder of a picture, the same in every container.
#pragma once

#include "tabrix/platform/child_controls.h"

#include <string>

namespace tabrix {

class StoredImage final : public IImage {
public:
    explicit StoredImage(const std::string& name) : name_(name) {}
    ChildKind Kind() const override { return ChildKind::Image; }
    const std::string& Name() const override { return name_; }
    ComPtr<IPicture> Picture() const override { return picture_; }
    void SetPicture(IPicture* picture) override { picture_ = ComPtr<IPicture>(picture); }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }

private:
    std::string name_;
    ComPtr<IPicture> picture_;
    bool visible_ = false;
};

} // namespace tabrix
