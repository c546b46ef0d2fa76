// A small text file's lines as a test takes a settings file apart to damage it, and puts it
// back together; and its bytes read or written whole.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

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
} // namespace FileLines
