/*
 * Loads the reference figures, parsed once and then shared, and the reference images, decoded anew
 * on each call into ink levels.
 */
#include "platform/text/text_fixture.h"

#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace tabrix::text::testing {

const nlohmann::json& ReferenceFigures() {
    static const nlohmann::json figures = [] {
        std::ifstream in(std::string(TABRIX_TEST_DATA) + "/text-reference/figures.json");
        // With exceptions off, a missing or malformed file yields a discarded value, which
        // is_object() rejects.
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return figures;
}

std::vector<int> ReferenceInk(const std::string& file, int& width, int& height) {
    const std::string path = std::string(TABRIX_TEST_DATA) + "/text-reference/" + file;
    int channels = 0;
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (rgb == nullptr) return {};
    std::vector<int> ink(static_cast<std::size_t>(width * height));
    // The red channel alone counts: white 255 becomes ink 0, black 0 becomes 255.
    for (std::size_t i = 0; i < ink.size(); ++i) ink[i] = 255 - rgb[3 * i];
    stbi_image_free(rgb);
    return ink;
}

} // namespace tabrix::text::testing
