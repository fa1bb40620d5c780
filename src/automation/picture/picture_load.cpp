// Creating pictures from files and bytes, and giving the bytes back.
#include "automation/picture/picture_decoder.h"
#include "automation/picture/picture_handles.h"
#include "automation/picture/picture_object.h"
#include "tabrix/automation/error.h"
#include "tabrix/automation/picture.h"

#include <filesystem>
#include <fstream>

namespace tabrix {

ComPtr<IPicture> LoadPictureFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return picture::CreatePictureObject({});
    picture::DecodedImage image;
    if (picture::DecodePicture(bytes, image) != picture::DecodeStatus::Ok) Raise(Err::InvalidPicture);

    picture::PictureData data;
    const bool icon = image.Format == picture::ImageFormat::Ico;
    data.Type = icon ? PICTYPE_ICON : PICTYPE_BITMAP;
    data.Handle = icon ? picture::CreatePictureIcon(image) : picture::CreatePictureBitmap(image);
    if (!data.Handle) Raise(Err::OutOfMemory); // the drawing layer has no room for another object
    data.WidthPixels = image.Width;
    data.HeightPixels = image.Height;
    data.Bytes.assign(bytes.begin(), bytes.end());
    return picture::CreatePictureObject(std::move(data));
}

ComPtr<IPicture> LoadPicture(const std::string& path) {
    if (path.empty()) return picture::CreatePictureObject({});
    const std::filesystem::path file(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) throw AutomationError(Err::FileNotFound);
    if (!std::filesystem::is_regular_file(status))
        throw AutomationError(Err::PathFileAccess);
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw AutomationError(Err::PathFileAccess);
    // Larger than any picture we decode: no need to read it to know.
    if (size > picture::MaxFileBytes) Raise(Err::InvalidPicture);

    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw AutomationError(Err::PathFileAccess);
    // An empty file is no picture, although no bytes at all make an empty one.
    if (bytes.empty()) Raise(Err::InvalidPicture);
    return LoadPictureFromBytes(bytes);
}

std::vector<std::uint8_t> SavePictureBytes(IUnknown* object) {
    if (!object) return {};
    void* out = nullptr;
    if (Failed(object->QueryInterface(IID_IPicture, &out))) Raise(Err::InvalidPicture);
    ComPtr<IPicture> picture = ComPtr<IPicture>::Adopt(static_cast<IPicture*>(out));
    std::vector<std::uint8_t> bytes;
    picture->SaveAsBytes(&bytes);
    return bytes;
}

} // namespace tabrix
