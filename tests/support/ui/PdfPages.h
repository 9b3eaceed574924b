#pragma once
// Reads back what the tests need from a PDF written by the program: its pages and their sizes.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <vector>

namespace qv::test {

// Page sizes in millimetres, in file order, from the page objects' media boxes.
inline std::vector<QSizeF> pdfPageSizes(const QString& path) {
    QFile f(path);
    std::vector<QSizeF> sizes;
    if (!f.open(QIODevice::ReadOnly)) return sizes;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(
        QStringLiteral(R"(/Type\s*/Page\b(?!s)[^>]*?/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const double w = m.captured(3).toDouble() - m.captured(1).toDouble();
        const double h = m.captured(4).toDouble() - m.captured(2).toDouble();
        sizes.emplace_back(w * 25.4 / 72.0, h * 25.4 / 72.0);
    }
    return sizes;
}

}  // namespace qv::test
