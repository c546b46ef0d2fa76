/*
 * Decodes fixed-offset fields from a borrowed byte buffer. Every multi-byte integer and the double
 * go through GetUnsigned, which builds the value from the highest offset down, so the result is
 * the same on any host byte order. Text fields are inverted byte by byte and cut at the first NUL.
 */
#include "tidedata/RecordBytes.h"

#include <cassert>
#include <cmath>
#include <cstring>

uint64_t CRecordBytes::GetUnsigned(int offset, int bytes) const
{
    assert(offset >= 0 && offset + bytes <= m_nSize);
    uint64_t value = 0;
    // Going from the last byte down and shifting left puts byte offset+bytes-1 on top; for
    // example, bytes 0x34 0x12 give 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | m_pBytes[offset + i];
    return value;
}

int16_t CRecordBytes::GetInt16(int offset) const
{
    // Narrowing to the unsigned type before the signed one makes a set top bit negative, so 0xFF
    // 0xFF reads as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(GetUnsigned(offset, 2)));
}

int32_t CRecordBytes::GetInt32(int offset) const
{
    return static_cast<int32_t>(static_cast<uint32_t>(GetUnsigned(offset, 4)));
}

int64_t CRecordBytes::GetInt64(int offset) const
{
    return static_cast<int64_t>(GetUnsigned(offset, 8));
}

uint16_t CRecordBytes::GetBigEndianUInt16(int offset) const
{
    assert(offset >= 0 && offset + 2 <= m_nSize);
    return static_cast<uint16_t>((m_pBytes[offset] << 8) | m_pBytes[offset + 1]);
}

uint8_t CRecordBytes::GetByte(int offset) const
{
    assert(offset >= 0 && offset < m_nSize);
    return m_pBytes[offset];
}

void CRecordBytes::CopyBytes(int offset, int count, void* out) const
{
    assert(offset >= 0 && count >= 0 && offset + count <= m_nSize);
    std::memcpy(out, m_pBytes + offset, static_cast<size_t>(count));
}

double CRecordBytes::GetDouble(int offset) const
{
    const uint64_t bits = GetUnsigned(offset, 8);
    double value;
    // The memcpy reinterprets the 64 bits as a double without breaking aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

CString CRecordBytes::GetInvertedText(int offset, int length) const
{
    CString text = GetInvertedChars(offset, length);
    text.TrimRight(' ');
    return text;
}

CString CRecordBytes::GetInvertedChars(int offset, int count, int step) const
{
    assert(offset >= 0 && count >= 0 && step >= 1 && (count == 0 || offset + step * (count - 1) < m_nSize));
    CString text;
    for (int i = 0; i < count; ++i)
    {
        const char c = static_cast<char>(~m_pBytes[offset + step * i]);
        // A stored 0xFF inverts to NUL and ends the text early.
        if (c == '\0')
            break;
        text += c;
    }
    return text;
}

bool CRecordBytes::AreFinite(int offset, int count) const
{
    // Doubles are 8 bytes apart; a count of 0 gives true.
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(GetDouble(offset + 8 * i)))
            return false;
    return true;
}
