// The about box frmAbout: the library's title, version and description in a fixed dialog that
// the container shows modally. Its texts are filled each time it is shown.
#include "control/core/tabrix.h"
#include "control/persist/about_logo.h"
#include "tabrix/version.h"

#include <string>

namespace tabrix {

namespace {

// Kind is not set here, so a label keeps the kind a new DialogPart starts with; the picture, rule
// and button parts set theirs.
DialogPart Label(std::string name, RECT bounds, std::string text, bool wrap = false) {
    DialogPart part;
    part.Name = std::move(name);
    part.Bounds = bounds;
    part.Text = std::move(text);
    part.WordWrap = wrap;
    return part;
}

std::string VersionLine() {
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionPatch);
}

// The chain starts from a std::string so that each + appends to it; two plain literals cannot be
// added.
std::string Description() {
    return std::string(kTitle) +
           " is free of charge: you may use it in your own applications without paying for it. "
           "Contact: " +
           kContact +
           ".\r\n\r\n"
           "Questions and requests for help are welcome through the same contact. Please say which "
           "version you use and where you obtained it.";
}

// Laid out for the 8-point ambient font, in pixels of the client area.
ModalDialog AboutDialog() {
    ModalDialog dialog;
    dialog.Caption = std::string("About ") + kTitle;
    // Parts end at x = 368 at the furthest, which leaves a right margin of 12 pixels, equal to the
    // left one.
    dialog.Width = 380;
    dialog.Height = 262;

    DialogPart logo;
    logo.Kind = DialogPartKind::Picture;
    logo.Name = "Picture1";
    // Bounds are edges, not a size: 12 + 48 puts the right edge at 60, 12 pixels before the text
    // column at 72. A larger AboutLogoSize needs that column moved.
    logo.Bounds = {12, 12, 12 + AboutLogoSize, 12 + AboutLogoSize};
    logo.Picture = MakeAboutLogo();
    dialog.Parts.push_back(std::move(logo));

    dialog.Parts.push_back(Label("lblTitle", {72, 12, 368, 42},
                                 std::string(kProductName) + "\r\n" + kLegalCopyright + " " + kCompanyName));
    dialog.Parts.push_back(Label("lblVersion", {72, 46, 368, 62}, VersionLine()));
    // Held in a variable because Label takes no border argument; it must be set before the part is
    // moved into the list.
    DialogPart description = Label("lblDescription", {72, 68, 368, 186}, Description(), true);
    description.Border = true;
    dialog.Parts.push_back(std::move(description));

    DialogPart rule;
    rule.Kind = DialogPartKind::Rule;
    rule.Bounds = {12, 196, 368, 198};
    dialog.Parts.push_back(std::move(rule));

    // Wraps within 260 pixels and ends at 272, 12 short of the button's left edge at 284.
    dialog.Parts.push_back(Label("lblDisclaimer", {12, 206, 272, 252},
                                 "Warning: this program is protected by copyright. Copying or "
                                 "distributing it, or any part of it, without permission is not allowed.",
                                 true));
    DialogPart ok;
    ok.Kind = DialogPartKind::Button;
    ok.Name = "cmdOK";
    ok.Bounds = {284, 216, 368, 240};
    ok.Text = "OK";
    ok.Default = ok.Cancel = true; // Enter and Escape both press it
    dialog.Parts.push_back(std::move(ok));
    return dialog;
}

} // namespace

void Tabrix::ShowAbout() {
    // The dialog and its logo are built before ShowModal is entered, so an error while building
    // them shows nothing.
    container_->ShowModal(AboutDialog());
}

} // namespace tabrix
