// The child windows the control creates in its container, with their initial states. CPivot
// comes first: the container gives the focus to the first child that takes it.
#include "control/core/tabrix.h"
#include "tabrix/platform/pointer_shapes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tabrix {

namespace {

// An 8 x 8 checkerboard as the bytes of a BMP file: white where x + y is even, black where it
// is odd, the top-left pixel white. The painter dims selected pictures with it.
std::vector<std::uint8_t> CheckerboardBmp() {
    constexpr int side = 8;
    std::array<std::uint32_t, side * side> pixels{};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[static_cast<std::size_t>(y * side + x)] = (x + y) % 2 == 0 ? 0xFFFFFF : 0x000000;
    return EncodeBmp(side, side, pixels, true);
}

} // namespace

void Tabrix::CreateChildWindows() {
    IContainer& c = *container_;
    CPivot = c.CreatePictureBox("CPivot", nullptr);
    CPivot->SetVisible(true);

    fraEdit = c.CreateFrame("fraEdit", nullptr);
    txtTmp = c.CreateTextBox("txtTmp", fraEdit);
    cboTmp = c.CreateComboBox("cboTmp", fraEdit);

    picSplitMove = c.CreatePictureBox("picSplitMove", nullptr);
    picSplitMove->SetBackColor(0x000000);
    picSplitMove->Move(0, 0, 2, 0);

    picSplitCol = c.CreatePictureBox("picSplitCol", nullptr);
    picSplitCol->Move(0, 0, 5, 0);
    picSplitCol->SetMousePointer(MousePointerCustom);
    picSplitCol->SetMouseIcon(PointerPicture(PointerShape::SplitBar).Get());

    picSizerH = c.CreatePictureBox("picSizerH", nullptr);
    picSizerH->SetBackColor(0x000000);
    picSizerH->Move(0, 0, 0, 2);
    picSizerH->SetMousePointer(MousePointerCustom);
    picSizerH->SetMouseIcon(PointerPicture(PointerShape::SizeRow).Get());
    picSizerV = c.CreatePictureBox("picSizerV", nullptr);
    picSizerV->SetBackColor(0x000000);
    picSizerV->Move(0, 0, 2, 0);
    picSizerV->SetMousePointer(MousePointerCustom);
    picSizerV->SetMouseIcon(PointerPicture(PointerShape::SizeColumn).Get());

    scrV = c.CreateScrollBar("scrV", true, nullptr);
    scrH = c.CreateScrollBar("scrH", false, nullptr);

    Timer1 = c.CreateTimer("Timer1");
    Timer1->SetEnabled(false);

    picFond = c.CreatePictureBox("picFond", nullptr);
    picFond->SetBackColor(0xE0E0E0);
    picFond->SetPointerScale(ScaleMode::Pixels);

    imgPattern1 = c.CreateImage("imgPattern1", nullptr);
    std::vector<std::uint8_t> pattern = CheckerboardBmp();
    imgPattern1->SetPicture(LoadPictureFromBytes(pattern).Get());
}

} // namespace tabrix
