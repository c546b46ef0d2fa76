// One table of the ways a text file a user keeps comes to a reader: as the suite writes it, as
// other editors save it (LF or CR line ends, UTF-8 with or without its mark, UTF-16, Windows-1252),
// with the Ctrl-Z an old editor left at its very end, and damaged: a Ctrl-Z with text after it,
// which would end the text early, and a NUL. Each reader of such a file (feature files, list
// imports, almanacs, model files) is tried on every case of the table, built from its own good
// lines: what it reads, or the refusal it tells, which must name the file, the line and why.
#pragma once

#include "platform/core/String.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DamagedText
{
struct Case
{
    std::string what;
    QByteArray bytes;
    // 0: the file reads, every line of it; otherwise the line its refusal names.
    int refusedLine;
    // What the refusal names: "Ctrl-Z" or "NUL" (empty for a file that reads).
    const char* refusedFor;
};

inline QByteArray Joined(const QStringList& lines, const char* end)
{
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + end;
    return text;
}

// The cases, from a good file's lines (at least three; a name beyond ASCII among them, of letters
// Windows-1252 has, shows each encoding read right).
inline std::vector<Case> Cases(const QStringList& lines)
{
    const QByteArray crlf = Joined(lines, "\r\n");
    const QByteArray ctrlZ = Joined(lines.mid(0, 2), "\r\n") + "\x1A" + Joined(lines.mid(2), "\r\n");
    QByteArray nul = crlf;
    // Into the second line, after its first character.
    nul.insert(static_cast<int>(lines[0].toUtf8().size()) + 3, '\0');
    const QByteArray utf16 =
        QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE)(QString::fromUtf8(crlf));
    QByteArray cp1252;
    for (const QString& line : lines)
        cp1252 += QStringToCp1252(line) + "\r\n";
    return {
        {"CR LF, as the suite writes", crlf, 0, ""},
        {"LF line ends, UTF-8 without a mark", Joined(lines, "\n"), 0, ""},
        {"CR line ends", Joined(lines, "\r"), 0, ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + crlf, 0, ""},
        {"UTF-16 with its mark", utf16, 0, ""},
        {"Windows-1252", cp1252, 0, ""},
        {"a Ctrl-Z at the very end, as old editors wrote", crlf + "\x1A", 0, ""},
        {"a Ctrl-Z after line 2 with text after it", ctrlZ, 3, "Ctrl-Z"},
        {"a NUL in line 2", nul, 2, "NUL"},
    };
}

// Whether `message` tells the case's refusal: the file, the line and what it holds.
inline ::testing::AssertionResult TellsRefusal(const CString& message, const CString& path, const Case& c)
{
    const std::string text(message.GetString());
    const std::string line = "line " + std::to_string(c.refusedLine);
    if (text.find(path.GetString()) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << text << "\" does not name " << path.GetString();
    const size_t at = text.find(line);
    if (at == std::string::npos || (at + line.size() < text.size() && isdigit(text[at + line.size()])))
        return ::testing::AssertionFailure() << "\"" << text << "\" does not name " << line;
    if (text.find(c.refusedFor) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << text << "\" does not name " << c.refusedFor;
    return ::testing::AssertionSuccess();
}
} // namespace DamagedText
