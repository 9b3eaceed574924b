#pragma once
// A QR code of a short text (the players' page address), as a square of dark and light modules.
#include <string>
#include <vector>

namespace qv::draw {

struct QrCode {
    int size = 0;            // modules per side; 0 when the text could not be encoded
    std::vector<bool> dark;  // row by row, size * size
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// Medium error correction (a phone reads it from a projector across a hall).
QrCode makeQrCode(const std::string& text);

}  // namespace qv::draw
