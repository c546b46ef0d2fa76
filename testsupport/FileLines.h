// A small text file's lines as a test takes a settings file apart to damage it, and puts it
// back together; and its bytes read or written whole.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace FileLines
{
// The lines without their ends (LF or CR LF); a last line end makes no empty line.
inline QList<QByteArray> Split(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// Each line followed by `end`.
inline QByteArray Join(const QList<QByteArray>& lines, const char* end = "\r\n")
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + end;
    return out;
}

// The bytes with their lines changed by `edit` (given the lines of Split), joined again.
template <class Edit> QByteArray Edited(const QByteArray& bytes, Edit edit)
{
    QList<QByteArray> lines = Split(bytes);
    edit(lines);
    return Join(lines);
}

// The whole of the file at that Linux path; empty when it cannot be read.
inline QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file at that Linux path made anew with the bytes; false when it cannot be written.
inline bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// `text` (Windows-1252 with CR LF line ends, as a program writes a file anew) in the encoding
// and with the line ends of the file `like`, as the program writes a file back: with the mark of
// UTF-8 or UTF-16 when `like` has one, as it is otherwise, and each CR LF as `like`'s first line
// end. The mark alone says the encoding here: UTF-8 without a mark holding more than ASCII is no
// case of a golden file.
inline QByteArray InEncodingOf(const QByteArray& like, const QByteArray& text)
{
    QString letters = QStringDecoder("windows-1252")(text);
    QString likeLetters = QStringDecoder(like.startsWith("\xFE\xFF")   ? QStringDecoder::Utf16BE
                                         : like.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                       : QStringDecoder::Latin1)(like);
    const qsizetype end = likeLetters.indexOf(QRegularExpression("[\r\n]"));
    if (end >= 0)
        letters.replace("\r\n", likeLetters.mid(end, 2) == "\r\n" ? QString("\r\n") : likeLetters.mid(end, 1));
    if (like.startsWith("\xEF\xBB\xBF"))
        return "\xEF\xBB\xBF" + letters.toUtf8();
    if (like.startsWith("\xFF\xFE"))
        return "\xFF\xFE" + QStringEncoder(QStringEncoder::Utf16LE)(letters);
    if (like.startsWith("\xFE\xFF"))
        return "\xFE\xFF" + QStringEncoder(QStringEncoder::Utf16BE)(letters);
    QByteArray bytes = text;
    if (end >= 0)
        bytes.replace("\r\n", likeLetters.mid(end, 2) == "\r\n" ? QByteArray("\r\n") : likeLetters.mid(end, 1).toLatin1());
    return bytes;
}
} // namespace FileLines
