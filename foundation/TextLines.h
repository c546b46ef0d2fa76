// CTextLines: the lines of a text file a user keeps (a feature file, a list to import, an
// almanac, a magnetic model), one at a time, as the suite's one reader (CTextFileReader) reads
// it: the whole file looked at before the first line is given, so that a NUL or a Ctrl-Z with
// text after it refuses the file, naming its line, instead of ending it where it stands; an
// editor's UTF-8 or UTF-16 decoded; CR LF, LF and CR all ending a line. A Ctrl-Z with nothing
// after it, as old editors wrote, ends the text harmlessly. The lines come as the programs hold
// text (CString), without their line ends; the file is never held whole.
#pragma once

#include "foundation/TextFileReader.h"
#include "platform/core/String.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CTextLines
{
public:
    // Opens the file at the Windows path and checks it whole. False when there is no file
    // (GetRefusal empty) or it was refused: it cannot be opened or read, or it holds what no
    // text file of the suite holds (GetRefusal says why, naming the file and the line, as a
    // sentence).
    bool Open(const char* path);
    // The next line, without its line end; false once the text has ended, or a read failed
    // (Failed).
    bool ReadLine(CString& line);
    // As ReadLine, taking a line of at most `maxChars` bytes: a longer one is passed over to its
    // end and given empty, `tooLong` set, so that a huge line is never held whole.
    bool ReadLine(CString& line, size_t maxChars, bool& tooLong);
    // Whether a read error ended the text early; the lines before it were given.
    bool Failed() const { return m_Reader.Failed(); }
    // The number of the line given last, from 1; 0 before the first.
    int GetLineNumber() const { return m_Line; }
    // Reads the file again from its first line (opening and checking it anew); false as Open.
    bool Rewind();
    // Ends the reading, letting the file go; the line number and the progress stay as they
    // stood.
    void Close();
    // Between an Open that succeeded and Close.
    bool IsOpen() const { return m_bOpen; }

    const CString& GetRefusal() const { return m_Reader.GetRefusal(); }
    // The line the refusal names (from 1); 0 when it names none.
    int GetRefusedLine() const { return m_Reader.GetRefusedLine(); }
    // The Windows path last opened.
    const CString& GetPath() const { return m_Path; }
    // The encoding the file came in and its first line end, which a writer that writes the file
    // back keeps.
    CTextFileReader::ENCODING GetEncoding() const { return m_Reader.GetEncoding(); }
    const char* GetLineEnd() const { return m_Reader.GetLineEnd(); }
    // How much of the file was given, from 0 to 1, for a progress bar.
    double GetProgress() const;

private:
    CTextFileReader m_Reader;
    CString m_Path;
    bool m_bEnded = true;
    bool m_bOpen = false;
    bool m_bAllGiven = false; // the text's end was met while open
    int m_Line = 0;
    uint64_t m_Given = 0; // decoded bytes given, line ends included
};
