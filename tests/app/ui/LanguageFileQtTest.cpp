// The language-file reader against Qt's INI settings reader, through which these files were read
// before: on many generated texts, every value of a plain name must be the same.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <random>

#include "app/LanguageFile.h"

using namespace qv;

namespace {

// A name QSettings can look up as written (it tidies the slashes of the names it is asked for).
bool plainName(const std::string& k) {
    return !k.empty() && k.front() != '/' && k.back() != '/' && k.find("//") == std::string::npos;
}

std::map<std::string, std::string> qtValues(const QString& path) {
    QSettings ini(path, QSettings::IniFormat);
    std::map<std::string, std::string> out;
    for (const QString& key : ini.allKeys())
        if (plainName(key.toStdString())) out[key.toStdString()] = ini.value(key).toString().toStdString();
    return out;
}

std::map<std::string, std::string> coreValues(const std::string& text) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : parseIniText(text)) {
        // Compared after the same UTF-8 round trip as the Qt side.
        const std::string k = QString::fromStdString(key).toStdString();
        if (plainName(k)) out[k] = QString::fromStdString(value).toStdString();
    }
    return out;
}

}  // namespace

TEST(LanguageFileQt, SameValuesAsQtSettings) {
    // Pieces of INI syntax, names and values. Left out: "@Variant(" (a serialised Qt value) and
    // escapes of lone UTF-16 surrogates, which no caption carries.
    const char* const pieces[] = {"[",
                                  "]",
                                  "=",
                                  ";",
                                  "\"",
                                  "\\",
                                  ",",
                                  "\n",
                                  "\r",
                                  "\r\n",
                                  "\t",
                                  " ",
                                  " ",
                                  "a",
                                  "B",
                                  "%",
                                  "%41",
                                  "%U00e9",
                                  "% a",
                                  "@",
                                  "@@",
                                  "(",
                                  ")",
                                  "0x",
                                  "+",
                                  "7",
                                  "f",
                                  "\xC3\xA9",
                                  "\xFF",
                                  "/",
                                  "#",
                                  "[DLG Type]\n",
                                  "[Button Names]\n",
                                  "[general]\n",
                                  "[%General]\n",
                                  "Yes=",
                                  "DlgWarning=",
                                  "\\x41",
                                  "\\xe9",
                                  "\\n",
                                  "\\0",
                                  "\\777",
                                  "\\\n",
                                  "\\\r\n",
                                  "\\q",
                                  "@ByteArray(",
                                  "@String(",
                                  "@Rect(1 2 3 4)",
                                  "@Point(1 2)",
                                  "@Size(",
                                  "@Invalid()",
                                  "\xEF\xBB\xBF"};
    std::mt19937 random(20261213);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int n = 0; n < 1500; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
        // A file name of its own each time: QSettings keeps what it read of a file.
        const QString path = dir.filePath(QString("%1.lng").arg(n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        ASSERT_EQ(coreValues(text), qtValues(path)) << "text: " << ::testing::PrintToString(text);
    }
}
