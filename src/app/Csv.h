#pragma once
// The CSV files the program writes for spreadsheets: UTF-8 with a byte order mark, rows ending "\r\n",
// fields separated by ';' in the French edition and by ',' in the English ones, as the spreadsheets of
// those languages expect.
#include <string>
#include <vector>

namespace qv {

// The separator of the edition's spreadsheets.
inline char csvSeparator(bool french) {
    return french ? ';' : ',';
}

// A field quoted when it holds the separator, a quote or a line end.
std::string csvField(const std::string& text, char separator);

// One row, with its "\r\n".
std::string csvRow(const std::vector<std::string>& fields, char separator);

// The byte order mark a CSV file starts with.
inline constexpr const char* kCsvStart = "\xEF\xBB\xBF";

}  // namespace qv
