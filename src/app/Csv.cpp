/*
 * Writes CSV fields and rows: a field is quoted, with its quotes doubled, only when it holds the
 * separator, a quote or a line end, and a row joins its fields and ends with "\r\n".
 */
#include "app/Csv.h"

namespace qv {

std::string csvField(const std::string& text, char separator) {
    if (text.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        // Doubling keeps a quote inside the quoted field: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string csvRow(const std::vector<std::string>& fields, char separator) {
    std::string r;
    for (std::size_t i = 0; i < fields.size(); ++i)
        r += (i ? std::string(1, separator) : "") + csvField(fields[i], separator);
    return r + "\r\n";
}

}  // namespace qv
