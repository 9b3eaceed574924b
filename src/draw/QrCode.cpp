/*
 * Encodes the text with libqrencode in 8-bit mode at medium correction, copying each module's low
 * bit (dark) row by row; a failed encoding leaves size 0 and no modules.
 */
#include "draw/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace qv::draw {

QrCode makeQrCode(const std::string& text) {
    QrCode code;
    const std::unique_ptr<QRcode, void (*)(QRcode*)> q(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                       &QRcode_free);
    if (!q || q->width <= 0) return code;
    code.size = q->width;
    code.dark.resize(static_cast<std::size_t>(q->width) * static_cast<std::size_t>(q->width));
    for (std::size_t i = 0; i < code.dark.size(); ++i) code.dark[i] = (q->data[i] & 1) != 0;
    return code;
}

}  // namespace qv::draw
